// The chest room in the real game window: a player with three keys starts
// a level and the room slides in over the play screen; the pictures show it
// closed, a chest bursting open, and three chests open with "Close" and the
// video button, on a phone, on a tablet and in German.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/render_screens/WindowShots.h"

namespace {

using namespace pawtrove::test::shots;

constexpr int kGerman = 15;

class ChestRoomShots : public ScreenShots {
  protected:
    // The room's moments in a window of w x h: closed as it has slid in,
    // chest 1 opening, chest 1 open, and all three keys used.
    bool Visit(int w, int h, const std::string& tag, int language = -1) {
        width = w;
        height = h;
        std::map<std::string, int> prefs = {{"CurrentLevel", 2}, {"GoldKeyCount", 3}};
        if (language >= 0) prefs["GameLanguage"] = language;
        Seed(prefs);
        prefix = "chest-room-" + tag;
        // The second chest holds an animal in this seeded room: its card
        // comes up over the room and is claimed before the third chest.
        return Run({"6.5 tap ChestBox_1", "7.5 tap ChestBox_2", "8.3 tap ClaimBtn", "9.0 tap ChestBox_3"},
                   {{prefix + "-closed", 6.3},
                    {prefix + "-opening", 6.56},
                    {prefix + "-open", 7.3},
                    {prefix + "-card", 8.2},
                    {prefix + "-spent", 9.9}},
                   10.1);
    }
    const engine::ImageRgba& Image(const char* moment) { return images[prefix + "-" + moment]; }
    const json& State(const char* moment) { return dumps[prefix + "-" + moment]; }

    // The room's layout is 720 x 1280 units around the window's middle, at
    // the canvas's scale, shrunk as a whole on a window wider than a phone.
    PixelRect At(float x, float y, float halfW, float halfH) const {
        const float canvas = std::sqrt((float(width) / 720.0f) * (float(height) / 1280.0f));
        const float s = canvas * std::min(float(height) / float(width) / 1.6666666f, 1.0f);
        const float cx = float(width) / 2 + x * s, cy = float(height) / 2 - y * s;
        return {int(cx - halfW * s), int(cy - halfH * s), int(cx + halfW * s), int(cy + halfH * s)};
    }

    // What every size and language must show.
    void ExpectTheVisit() {
        for (const char* moment : {"closed", "opening", "open", "spent"})
            ASSERT_EQ(Top(State(moment)), "UISixRandomChest") << moment << "\n" << Output();
        ASSERT_EQ(Top(State("card")), "UIUnlockTip") << "the animal's card over the room";
        const json& room = State("spent")["screens"]["UISixRandomChest"];
        EXPECT_TRUE(pawtrove::test::dump::ActiveByName(room, "Close"));
        EXPECT_TRUE(pawtrove::test::dump::ActiveByName(room, "AddKeyBtn"));

        // The cream panel behind the chests.
        EXPECT_GT(Share(Image("closed"), At(0, -330, 300, 8), Pale), 0.7) << "the panel under the chests";
        // Chest 1 before, while and after it opens: its box gives way to the
        // open chest with a prize above it, which the closed one does not
        // have; the other chests stay as they were (but for their hands,
        // gone once a chest was ever opened).
        const PixelRect chest1 = At(-225, 40, 90, 90), chest5 = At(-20, -170, 60, 40);
        const PixelRect above1 = At(-225, 90, 50, 40);
        const double goldClosed = Share(Image("closed"), above1, Gold);
        const double goldOpen = Share(Image("open"), above1, Gold);
        EXPECT_GT(goldOpen, goldClosed + 0.1) << "the coins or the frame of the prize over chest 1";
        EXPECT_GT(Difference(Image("closed"), Image("opening"), chest1), 12)
            << "nothing moves as chest 1 opens";
        EXPECT_LT(Difference(Image("closed"), Image("open"), chest5), 4) << "chest 5 changed";
        // The three full key slots become the orange video button.
        const PixelRect keys = At(0, -462, 160, 50);
        EXPECT_GT(Share(Image("closed"), keys, Gold), 0.1) << "the gold keys";
        EXPECT_GT(Share(Image("spent"), keys, Orange), 0.4) << "the video button";
        // The close button top right once the keys are used.
        EXPECT_GT(Difference(Image("open"), Image("spent"), At(300, 540, 40, 40)), 30) << "no close button";
    }

    // Mean difference of the two pictures' pixels in r, 0..255.
    static double Difference(const engine::ImageRgba& a, const engine::ImageRgba& b, PixelRect r) {
        long sum = 0, n = 0;
        for (int y = std::max(0, r.y0); y < std::min(a.height, r.y1); ++y)
            for (int x = std::max(0, r.x0); x < std::min(a.width, r.x1); ++x) {
                const Rgb p = PixelAt(a, x, y), q = PixelAt(b, x, y);
                sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
                ++n;
            }
        return n ? double(sum) / double(3 * n) : 0.0;
    }
    static bool Orange(Rgb c) { return c.r >= 200 && c.g >= 90 && c.g <= 190 && c.b < 90; }

    std::string prefix;
};

TEST_F(ChestRoomShots, OnAPhone) {
    ASSERT_TRUE(Visit(kWidth, kHeight, "phone")) << Output();
    ExpectTheVisit();
}

TEST_F(ChestRoomShots, OnALandscapeTablet) {
    ASSERT_TRUE(Visit(1024, 768, "tablet")) << Output();
    ExpectTheVisit();
}

TEST_F(ChestRoomShots, InGermanOnAPortraitTablet) {
    ASSERT_TRUE(Visit(768, 1024, "german", kGerman)) << Output();
    ExpectTheVisit();
    // The labels are the German ones.
    const json& room = State("closed")["screens"]["UISixRandomChest"];
    EXPECT_NE(pawtrove::test::dump::TextByName(room, "TitleText"), "Lucky chests");
    EXPECT_NE(pawtrove::test::dump::TextByName(room, "TapTip"), "Tap a chest to open it");
}

}  // namespace
