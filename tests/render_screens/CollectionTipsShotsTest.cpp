// The new-animal card and the key counter in the real game window, at a
// phone's and a tablet's size and in a long language: a player on level 9
// with coins to spare and two keys skips the level, which unlocks the
// level's animal, and the card comes up over the play screen. Pictures go
// to Testing/render-output/collection-tips-*.png for a person to look at;
// the checks read the regions the layout puts things in, scaled as the
// canvas scales (720 x 1280 reference, matched half by width, half by
// height).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/image/Png.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SavedPrefs.h"
#include "tests/support/UiDump.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Look {
    const char* name;
    int width, height;
    int language;  // the save store's GameLanguage: 10 English, 15 German
};
void PrintTo(const Look& look, std::ostream* os) {
    *os << look.name << " " << look.width << "x" << look.height;
}

struct Colour {
    int r, g, b;
};
using Test = std::function<bool(Colour)>;

const Test kPale = [](Colour c) {
    return std::min({c.r, c.g, c.b}) >= 190 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 70;
};
const Test kGreen = [](Colour c) { return c.g >= c.r + 40 && c.g >= c.b + 40; };
// The card's brown lettering (#6B4226) and its anti-aliased edges.
const Test kBrown = [](Colour c) { return c.r < 150 && c.r > c.g + 20 && c.g > c.b && c.b < 90; };
const Test kGold = [](Colour c) { return c.r >= 180 && c.g >= 120 && c.b < c.g - 50 && c.r >= c.g; };

// A picture and where canvas units land on it.
class Shot {
  public:
    Shot(engine::ImageRgba image) : img_(std::move(image)) {
        scale_ = std::sqrt(img_.width / 720.0 * (img_.height / 1280.0));
    }
    // The share of pixels passing `test` in the box of w x h canvas units
    // centred (cx, cy) units from the window's centre, y up, on a body
    // scaled by `body` about that centre.
    double FromCentre(double cx, double cy, double w, double h, const Test& test, double body = 1) const {
        return Box(img_.width / 2.0 + cx * body * scale_, img_.height / 2.0 - cy * body * scale_, w * body,
                   h * body, test);
    }
    // The same for a box `down` units below the top edge, centred across.
    double FromTop(double cx, double down, double w, double h, const Test& test) const {
        return Box(img_.width / 2.0 + cx * scale_, down * scale_, w, h, test);
    }
    // Mean brightness of the top strip, 20 units high across the middle third.
    double TopBrightness() const {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < int(20 * scale_); ++y)
            for (int x = img_.width / 3; x < 2 * img_.width / 3; ++x, ++n) {
                const uint8_t* p = img_.At(x, y);
                sum += (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000.0;
            }
        return n ? sum / n : 0;
    }

  private:
    double Box(double px, double py, double w, double h, const Test& test) const {
        const int x0 = std::max(0, int(px - w * scale_ / 2)),
                  x1 = std::min(img_.width, int(px + w * scale_ / 2));
        const int y0 = std::max(0, int(py - h * scale_ / 2)),
                  y1 = std::min(img_.height, int(py + h * scale_ / 2));
        int hit = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                const uint8_t* p = img_.At(x, y);
                hit += test({p[0], p[1], p[2]});
            }
        return n ? double(hit) / n : 0;
    }
    engine::ImageRgba img_;
    double scale_ = 1;
};

class CollectionTipsShots : public pawtrove::test::GameRunTest, public ::testing::WithParamInterface<Look> {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no display to open a window on; scripts/test runs these under Xvfb";
        ASSERT_NO_FATAL_FAILURE(GameRunTest::SetUp());
    }
    std::string Picture(const std::string& moment) const {
        const std::string folder = std::string(PAWTROVE_BINARY_DIR) + "/Testing/render-output";
        fs::create_directories(folder);
        return folder + "/collection-tips-" + GetParam().name + "-" + moment + ".png";
    }
};

TEST_P(CollectionTipsShots, TheCardAfterASkipAndTheKeysOnThePlayScreen) {
    const Look look = GetParam();
    fs::create_directories(dir + "/data");
    pawtrove::test::SeedPrefs(
        dir + "/data/prefs.sqlite",
        {{"CurrentLevel", 9}, {"PlayerCoin", 900}, {"GoldKeyCount", 2}, {"GameLanguage", look.language}});
    const std::vector<std::string> moments = {"play", "card"};
    const double at[] = {6.8, 8.6};
    {
        std::ofstream script(dir + "/script.txt");
        script << "6.8 screenshot " << Picture("play") << "\n6.8 dump " << dir << "/play.json\n";
        script << "7.0 tap SkipBtn\n";
        script << "8.6 screenshot " << Picture("card") << "\n8.6 dump " << dir << "/card.json\n";
    }
    for (const std::string& m : moments) fs::remove(Picture(m));
    const pawtrove::test::ProcessRun run = pawtrove::test::RunGame(
        {"--window", std::to_string(look.width) + "x" + std::to_string(look.height), "--data-dir",
         dir + "/data", "--assets", pawtrove::test::kGameAssets, "--seed", "1", "--clock",
         "2026-12-23T10:00:00", "--seconds", std::to_string(at[1] + 0.2), "--script", dir + "/script.txt"},
        {{{"LIBGL_ALWAYS_SOFTWARE", "1"}}});
    const std::string log = run.output + pawtrove::test::dump::Slurp(dir + "/data/pawtrove.log");
    ASSERT_EQ(run.status, 0) << log;
    std::vector<Shot> shots;
    for (const std::string& m : moments) {
        std::string why;
        auto img = engine::ReadPng(Picture(m), &why);
        ASSERT_TRUE(img) << m << ": " << why;
        ASSERT_EQ(img->width, look.width);
        ASSERT_EQ(img->height, look.height);
        std::printf("render output: %s\n", Picture(m).c_str());
        shots.emplace_back(std::move(*img));
    }
    const json play = pawtrove::test::dump::Read(dir + "/play.json");
    const json card = pawtrove::test::dump::Read(dir + "/card.json");
    ASSERT_EQ(pawtrove::test::dump::Top(play), "UIPlay") << log;
    ASSERT_EQ(pawtrove::test::dump::Top(card), "UIUnlockTip") << log;

    // Two keys held: the first two slots under the level ribbon hold gold
    // keys, the third is an empty grey well.
    const Shot& p = shots[0];
    for (int slot : {0, 1})
        EXPECT_GT(p.FromTop((slot - 1) * 54, 202, 30, 30, kGold), 0.25) << "slot " << slot;
    EXPECT_LT(p.FromTop(54, 202, 30, 30, kGold), 0.05) << "the empty slot";

    // The card: the play screen dimmed behind it, the pale card, the green
    // claim button, and the animal's colourful icon in its frame.
    const Shot& c = shots[1];
    // The card is scaled down where the canvas is short.
    const json* body =
        pawtrove::test::dump::FindByName(pawtrove::test::dump::Screen(card, "UIUnlockTip"), "Root");
    ASSERT_TRUE(body);
    const double k = body->contains("scale") ? (*body)["scale"][0].get<double>() : 1.0;
    EXPECT_EQ(k<1, look.width> look.height) << "scale " << k;
    EXPECT_LT(c.TopBrightness(), p.TopBrightness() - 40) << "the backdrop dims the play screen";
    EXPECT_GT(c.FromCentre(-275, 0, 20, 160, kPale, k), 0.8) << "the card's left side";
    EXPECT_GT(c.FromCentre(275, 0, 20, 160, kPale, k), 0.8) << "the card's right side";
    EXPECT_GT(c.FromCentre(0, -313, 220, 8, kGreen, k), 0.8) << "the claim button, below its word";
    EXPECT_LT(c.FromCentre(0, 50, 160, 160, kPale, k), 0.5) << "no animal on the card";
    // Its name under the icon for an English reader; the catalogue has no other.
    const double name = c.FromCentre(0, -160, 140, 36, kBrown, k);
    if (look.language == 10)
        EXPECT_GT(name, 0.08) << "no name under the icon";
    else
        EXPECT_LT(name, 0.01) << "an English name on a German card";
}

// With no key the collection's random buy brings up the lack-of-key tip
// over the collection: a pale card with the green button back to the game.
TEST_P(CollectionTipsShots, TheLackOfKeyTipOverTheCollection) {
    const Look look = GetParam();
    fs::create_directories(dir + "/data");
    pawtrove::test::SeedPrefs(
        dir + "/data/prefs.sqlite",
        {{"CurrentLevel", 12}, {"PlayerCoin", 900}, {"GoldKeyCount", 0}, {"GameLanguage", look.language}});
    {
        std::ofstream script(dir + "/script.txt");
        script << "6.5 tap AnimalsUnlockBtn\n7.2 screenshot " << Picture("collection") << "\n";
        script << "7.4 tap RandomUnlock\n8.2 screenshot " << Picture("lack-key") << "\n8.2 dump " << dir
               << "/lack.json\n";
    }
    for (const char* m : {"collection", "lack-key"}) fs::remove(Picture(m));
    const pawtrove::test::ProcessRun run = pawtrove::test::RunGame(
        {"--window", std::to_string(look.width) + "x" + std::to_string(look.height), "--data-dir",
         dir + "/data", "--assets", pawtrove::test::kGameAssets, "--seed", "1", "--clock",
         "2026-12-23T10:00:00", "--seconds", "8.4", "--script", dir + "/script.txt"},
        {{{"LIBGL_ALWAYS_SOFTWARE", "1"}}});
    const std::string log = run.output + pawtrove::test::dump::Slurp(dir + "/data/pawtrove.log");
    ASSERT_EQ(run.status, 0) << log;
    const json lack = pawtrove::test::dump::Read(dir + "/lack.json");
    ASSERT_EQ(pawtrove::test::dump::Top(lack), "UILackKey") << log;
    EXPECT_TRUE(pawtrove::test::dump::OnStack(lack, "UIUnlock"));
    EXPECT_EQ(lack["prefs"]["PlayerCoin"], 900) << "the tip charged the player";
    std::string why;
    auto before = engine::ReadPng(Picture("collection"), &why);
    ASSERT_TRUE(before) << why;
    auto img = engine::ReadPng(Picture("lack-key"), &why);
    ASSERT_TRUE(img) << why;
    std::printf("render output: %s\n", Picture("lack-key").c_str());
    const Shot collection(std::move(*before)), tip(std::move(*img));
    const json* body =
        pawtrove::test::dump::FindByName(pawtrove::test::dump::Screen(lack, "UILackKey"), "Root");
    ASSERT_TRUE(body);
    const double k = body->contains("scale") ? (*body)["scale"][0].get<double>() : 1.0;
    // The grey key well, drawn where the collection showed its pale panel.
    const std::function<bool(Colour)> slate = [](Colour c) {
        return c.b >= c.r + 25 && c.b >= 60 && c.b <= 170;
    };
    EXPECT_GT(tip.FromCentre(0, 100, 80, 80, slate, k), 0.4) << "no key on the tip";
    EXPECT_GT(tip.FromCentre(-280, 0, 16, 120, kPale, k), 0.8) << "the tip's left side";
    EXPECT_GT(tip.FromCentre(280, 0, 16, 120, kPale, k), 0.8) << "the tip's right side";
    EXPECT_GT(tip.FromCentre(0, -220, 220, 8, kGreen, k), 0.8) << "the button back to the game";
    EXPECT_LT(collection.FromCentre(0, -220, 220, 8, kGreen, k), 0.2) << "the collection had no such button";
}

INSTANTIATE_TEST_SUITE_P(Looks, CollectionTipsShots,
                         ::testing::Values(Look{"phone", 450, 800, 10}, Look{"tablet", 768, 1024, 10},
                                           Look{"phone-german", 450, 800, 15},
                                           Look{"landscape-tablet-german", 1024, 768, 15}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
