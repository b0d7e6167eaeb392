// The main screens as a player reaches them in the real game window (taps
// from a script, saved progress seeded into the store): each run writes
// its pictures to Testing/render-output/ for a person to look at, and the
// pictures are checked for what must show on that screen. The state dump
// taken at the same moment says which screen is on top, so a picture is
// never judged as the wrong screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/image/Png.h"
#include "game/puzzle/rules/Level.h"
#include "tests/render_screens/WindowShots.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SavedPrefs.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/UiDump.h"
#include "tools/levels/LevelSolver.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using namespace pawtrove::test::shots;

// The strip of the play screen's blue header above the level ribbon, clear
// of the settings button and of the coin counter that pop-ups put top left.
const PixelRect kHeaderStrip{170, 2, 370, 18};

// --- Levels and the dump -------------------------------------------------

GameLevel::CellPos CellOf(const GameLevel::Level& level, int groupId) {
    const GameLevel::PosGroup& group = pawtrove::test::GroupOf(level, groupId);
    return group.Groups.empty() ? GameLevel::CellPos{} : group.Groups.front();
}

std::string TapCell(double t, GameLevel::CellPos c) {
    return std::to_string(t) + " tap-cell " + std::to_string(c.x) + " " + std::to_string(c.y);
}

// One tap on every group, in rounds 3 s apart: whatever is claimable then
// is claimed, the board ignores the rest.
std::vector<std::string> TapRounds(const GameLevel::Level& level, double from, double to) {
    std::vector<std::string> lines;
    for (double t = from; t < to; t += 3.0)
        for (size_t i = 0; i < level.LevelGroups.size(); ++i)
            lines.push_back(TapCell(t + 0.02 * double(i), level.LevelGroups[i].Groups.front()));
    return lines;
}

}  // namespace

// A pop-up's backdrop dims what is behind it: the play screen's header is
// clearly darker than on the play screen a moment before.
void ExpectDimmedHeader(const engine::ImageRgba& play, const engine::ImageRgba& popUp,
                        const std::string& what) {
    const Rgb before = Mean(play, kHeaderStrip), after = Mean(popUp, kHeaderStrip);
    EXPECT_GT(before.Luma(), 100) << "the play screen's header is bright: " << before;
    EXPECT_LT(after.Luma(), before.Luma() - 40)
        << what << ": the header behind is " << after << ", on the play screen " << before;
}

TEST_F(ScreenShots, LoadingScreenShowsTheLogoThenTheBarFilling) {
    // The logo alone until 1.5 s, then a cover fades in and the panel with
    // the bar replaces it; the bar fills for 3 s (half way at 4 s).
    ASSERT_TRUE(Run({}, {{"loading-logo", 1.0}, {"loading-bar", 4.0}}, 4.2)) << Output();
    const engine::ImageRgba& logo = images["loading-logo"];
    const engine::ImageRgba& bar = images["loading-bar"];
    for (const char* name : {"loading-logo", "loading-bar"})
        EXPECT_EQ(Top(dumps[name]), "UIFirstLoad") << name;

    // Sky blue behind everything.
    for (const engine::ImageRgba* img : {&logo, &bar}) {
        const Rgb sky = Mean(*img, {0, 0, 40, 40});
        EXPECT_GT(sky.b, sky.r + 40) << sky;
    }
    // The logo's gold paw coin in the upper middle, in full colour (not
    // still under the cover).
    EXPECT_GT(Share(logo, {195, 275, 255, 335}, Gold), 0.4);
    // The bar's view: a pale panel with the coin and the name, and below it
    // the bar, green on its left half and still empty at its right end.
    EXPECT_GT(Share(bar, {60, 225, 390, 245}, Pale), 0.9);
    EXPECT_GT(Share(bar, {60, 380, 390, 410}, Pale), 0.8);
    EXPECT_GT(Share(bar, {200, 255, 250, 305}, Gold), 0.4);
    EXPECT_GT(Share(bar, {70, 655, 200, 670}, Green), 0.8);
    EXPECT_LT(Share(bar, {330, 655, 385, 670}, Green), 0.2);
}

TEST_F(ScreenShots, PlayScreenMidLevelShowsTheBoardAndTheShareBar) {
    Seed({{"CurrentLevel", 5}});
    const GameLevel::Level level = pawtrove::test::ShippedLevel(5);
    const int opening = pawtrove::test::Opening(level, true);
    ASSERT_NE(opening, 0);
    ASSERT_TRUE(Run({TapCell(6.0, CellOf(level, opening))}, {{"play-mid-level", 9.0}}, 9.2)) << Output();
    const json& dump = dumps["play-mid-level"];
    ASSERT_EQ(Top(dump), "UIPlay");
    int cells = 0;
    for (const auto& g : level.LevelGroups) cells += int(g.Groups.size());
    const int animals = Owned(dump, "animals"), plants = Owned(dump, "plants");
    EXPECT_GT(animals, 0);
    EXPECT_GT(plants, 0);
    EXPECT_LT(animals + plants, cells) << "the level is still being played";

    const engine::ImageRgba& img = images["play-mid-level"];
    // The blue header, and the board's pale tiles filling the middle.
    const Rgb header = Mean(img, kHeaderStrip);
    EXPECT_GT(header.b, header.r + 40) << header;
    EXPECT_GT(Share(img, {70, 270, 380, 590}, Pale), 0.2);
    // The share bar: the player's green from the left, the computer's gold
    // from the right.
    EXPECT_GT(Share(img, {108, 152, 180, 164}, Green), 0.8);
    EXPECT_GT(Share(img, {290, 152, 342, 164}, [](Rgb c) { return c.r >= 200 && c.g >= 150 && c.b < 100; }),
              0.8);
    // Level 5 shows the advert banner along the bottom edge; the hint button
    // and its dark price label stand above it instead of under it.
    ASSERT_TRUE(dump["ads"].value("banner_visible", false)) << dump["ads"].dump();
    EXPECT_GT(Share(img, {0, 770, kWidth, 800}, Pale), 0.7) << "the banner strip";
    EXPECT_GT(Share(img, {38, 648, 50, 664}, Green), 0.6) << "the hint button's rim";
    const Rgb price = Mean(img, {100, 703, 112, 717});
    EXPECT_LT(price.Luma(), 120) << "the hint's price label: " << price;
}

TEST_F(ScreenShots, CompletionScreenShowsItsPanelOverADimmedBoard) {
    const GameLevel::Level level = pawtrove::test::ShippedLevel(1);
    const auto best = pawtrove::LevelSolver::Solve(level);
    ASSERT_FALSE(best.bestLine.empty());
    ASSERT_TRUE(Run({TapCell(6.0, CellOf(level, best.bestLine[0]))},
                    {{"completed-play", 5.8}, {"completed", 14.5}}, 14.7))
        << Output();
    ASSERT_EQ(Top(dumps["completed"]), "UICompleted") << Output();
    const engine::ImageRgba& img = images["completed"];
    ExpectDimmedHeader(images["completed-play"], img, "completed");
    // The pale panel down to "No, thanks", the beaming gold face and the
    // reward's gold coin.
    EXPECT_GT(Share(img, {50, 600, 400, 690}, Pale), 0.8);
    EXPECT_GT(Share(img, {190, 195, 260, 215}, Gold), 0.6);
    EXPECT_GT(Share(img, {280, 360, 306, 386}, Gold), 0.5);
}

TEST_F(ScreenShots, FailureScreenShowsItsPanelOverADimmedBoard) {
    Seed({{"CurrentLevel", 5}});
    const GameLevel::Level level = pawtrove::test::ShippedLevel(5);
    const int losing = pawtrove::test::Opening(level, false);
    ASSERT_NE(losing, 0) << "level 5 has no losing opening any more";
    std::vector<std::string> taps = TapRounds(level, 9, 13);
    taps.push_back(TapCell(6.0, CellOf(level, losing)));
    ASSERT_TRUE(Run(taps, {{"failed-play", 5.8}, {"failed", 15.0}}, 15.2)) << Output();
    ASSERT_EQ(Top(dumps["failed"]), "UIFailed") << Output();
    const engine::ImageRgba& img = images["failed"];
    ExpectDimmedHeader(images["failed-play"], img, "failed");
    EXPECT_GT(Share(img, {60, 200, 390, 230}, Pale), 0.8);
    EXPECT_GT(Share(img, {60, 535, 390, 552}, Pale), 0.8);
    EXPECT_GT(Share(img, {180, 330, 270, 355}, Gold), 0.6);  // the sad face's cheeks and chin
    // The two buttons: the green video skip above the blue retry.
    EXPECT_GT(Share(img, {110, 470, 340, 485}, Green), 0.6);
    EXPECT_GT(Share(img, {110, 600, 340, 615}, [](Rgb c) { return c.b >= c.r + 60; }), 0.6);
}

TEST_F(ScreenShots, CoinShopFromTheHintWithoutCoins) {
    // A new player's first tap only dismisses the guide on level 1; the
    // second reaches the hint (or, if the first did, lands on the shop's
    // backdrop, which keeps it open).
    ASSERT_TRUE(Run({"7.0 tap HintBtn", "7.3 tap HintBtn"}, {{"shop-play", 6.8}, {"coin-shop", 8.5}}, 8.7))
        << Output();
    ASSERT_EQ(Top(dumps["coin-shop"]), "UICoinShop") << Output();
    const engine::ImageRgba& img = images["coin-shop"];
    ExpectDimmedHeader(images["shop-play"], img, "coin shop");
    // The balance's gold coin top left, the offer's coin, the pale panel.
    EXPECT_GT(Share(img, {14, 28, 40, 54}, Gold), 0.6);
    EXPECT_GT(Share(img, {100, 390, 136, 426}, Gold), 0.6);
    EXPECT_GT(Share(img, {45, 560, 405, 660}, Pale), 0.75);
}

TEST_F(ScreenShots, SettingsFromThePlayScreen) {
    // A returning player (no guide on level 2) taps the gear.
    Seed({{"CurrentLevel", 2}});
    ASSERT_TRUE(Run({"7.0 tap SetBtn"}, {{"settings-play", 6.8}, {"settings", 8.5}}, 8.7)) << Output();
    ASSERT_EQ(Top(dumps["settings"]), "UISetting") << Output();
    const engine::ImageRgba& img = images["settings"];
    ExpectDimmedHeader(images["settings-play"], img, "settings");
    EXPECT_GT(Share(img, {60, 252, 340, 272}, Pale), 0.8);
    // The round music, sound and vibration switches, then "Rate us" (blue)
    // and "Language" (green), and the panel's edge close under the last.
    auto blue = [](Rgb c) { return c.b >= c.r + 60; };
    for (int x : {112, 225, 337})
        EXPECT_GT(Share(img, {x - 30, 296, x - 12, 340}, blue), 0.7) << "switch at x " << x;
    EXPECT_GT(Share(img, {110, 468, 340, 481}, blue), 0.7);
    EXPECT_GT(Share(img, {110, 552, 340, 564}, Green), 0.7);
    EXPECT_LT(Mean(img, {60, 600, 390, 620}).Luma(), 150) << "the dimmed board below the panel";
}

TEST_F(ScreenShots, RatingPopUpOverTheCompletionScreen) {
    // The game asks for a rating when a level is won at least 90 s after
    // start; level 1 is won with one claim at 91 s.
    const GameLevel::Level level = pawtrove::test::ShippedLevel(1);
    const auto best = pawtrove::LevelSolver::Solve(level);
    ASSERT_FALSE(best.bestLine.empty());
    ASSERT_TRUE(
        Run({TapCell(91.0, CellOf(level, best.bestLine[0]))}, {{"rate-play", 90.8}, {"rate", 100}}, 100.2))
        << Output();
    const json& dump = dumps["rate"];
    ASSERT_EQ(Top(dump), "UIRate") << Output();
    ASSERT_GE(dump["ui_stack"].size(), 2u);
    EXPECT_EQ(dump["ui_stack"][1], "UICompleted");
    const engine::ImageRgba& img = images["rate"];
    ExpectDimmedHeader(images["rate-play"], img, "rating");
    // Its own pale panel with five grey stars, none chosen yet...
    EXPECT_GT(Share(img, {60, 390, 390, 430}, Pale), 0.8);
    for (int x : {87, 156, 225, 294, 362}) {
        const Rgb star = Mean(img, {x - 6, 326, x + 6, 338});
        EXPECT_LT(star.Chroma(), 60) << "star at x " << x << ": " << star;
        EXPECT_LT(star.Luma(), 230) << "star at x " << x << ": " << star;
    }
    // ...and the completion panel below it dimmed: its pale bottom is grey.
    const Rgb below = Mean(img, {50, 620, 400, 690});
    EXPECT_LT(below.Luma(), 160) << below;
}

TEST_F(ScreenShots, NicknameDialogLeftByItsXOrTheBackKeyLeavesThePlayScreenClear) {
    // The dialog comes up over the rank screen on a first visit; leaving it
    // without a name takes both away, the play screen shows undimmed and
    // its gear takes the next tap.
    Seed({{"CurrentLevel", 2}});
    ASSERT_TRUE(Run({"7.0 tap RankBtn", "8.2 tap HomeBtn", "9.2 tap RankBtn", "10.2 back", "11.2 tap SetBtn"},
                    {{"nick-play", 6.8},
                     {"nick-open", 8.0},
                     {"nick-left-x", 9.0},
                     {"nick-left-back", 11.0},
                     {"nick-settings", 12.3}},
                    12.5))
        << Output();
    ASSERT_EQ(Top(dumps["nick-open"]), "UINickname") << Output();
    const PixelRect submit{150, 470, 300, 515};
    EXPECT_GT(Share(images["nick-open"], submit, Green), 0.6) << "the dialog's Submit button";
    for (const char* left : {"nick-left-x", "nick-left-back"}) {
        SCOPED_TRACE(left);
        const json& dump = dumps[left];
        EXPECT_EQ(dump["ui_stack"], json::array({"UIPlay"}));
        EXPECT_FALSE(dump["screens"]["UINickname"]["active"]);
        const engine::ImageRgba& img = images[left];
        EXPECT_LT(Share(img, submit, Green), 0.1) << "the dialog is still drawn";
        const Rgb before = Mean(images["nick-play"], kHeaderStrip), after = Mean(img, kHeaderStrip);
        EXPECT_LT(std::abs(after.Luma() - before.Luma()), 20)
            << "the header is " << after << ", before " << before;
    }
    EXPECT_EQ(Top(dumps["nick-settings"]), "UISetting") << Output();
}

TEST_F(ScreenShots, OfflineNoticeAtLaunchCoversThePlayScreenAndItsGuide) {
    // Offline from the start: the play screen comes up behind the notice at
    // 5.5 s; the notice stays in front, bright, with the play screen and the
    // level 1 guide's hand dimmed under its backdrop. Once the connection is
    // back the play screen takes taps (the first one dismisses the guide).
    ASSERT_TRUE(Run({"0 network off", "7.5 network on", "8.7 tap SetBtn", "9.0 tap SetBtn"},
                    {{"offline-covered", 7.0}, {"offline-gone", 8.5}, {"offline-settings", 10.0}}, 10.2))
        << Output();
    const json& covered = dumps["offline-covered"];
    ASSERT_FALSE(covered["ui_stack"].empty());
    EXPECT_EQ(Top(covered), "UINoNetwork") << covered["ui_stack"].dump();
    EXPECT_TRUE(covered["screens"]["UIPlay"]["active"]) << "the play screen is up behind it";
    const engine::ImageRgba& img = images["offline-covered"];
    ExpectDimmedHeader(images["offline-gone"], img, "offline notice");
    // The notice's pale panel between its two lines, not greyed by a shade
    // or crossed by the guide's hand.
    EXPECT_GT(Share(img, {60, 380, 390, 410}, Pale), 0.9);
    EXPECT_GT(Share(img, {200, 460, 320, 520}, Pale), 0.9);

    EXPECT_EQ(Top(dumps["offline-gone"]), "UIPlay");
    EXPECT_EQ(Top(dumps["offline-settings"]), "UISetting") << Output();
}
