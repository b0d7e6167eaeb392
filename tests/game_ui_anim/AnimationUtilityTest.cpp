// The pop-up entrance and exit moves and the scale-in / scale-out.
#include <vector>

#include "game/ui/AnimationUtility.h"
#include "tests/game_ui_anim/AnimTestBed.h"

namespace pawtrove::test {
namespace {

using AnimationUtilityTest = AnimTestBed;

TEST_F(AnimationUtilityTest, DropInRisesPastItsPlaceSettlesOnZeroThenCalls) {
    engine::Node* root = CanvasNode("Root", {360, 640});
    root->localPosition = {7, 300, 2};
    std::vector<std::string> calls;
    AnimationUtility::DownUpAnimation(
        root, 0.35f, [&] { calls.push_back("cact:" + std::to_string(root->localPosition.y)); },
        [&] { calls.push_back("sact"); });
    // Below the screen at once, x and z kept.
    EXPECT_EQ(root->localPosition, engine::Vec3(7, -800, 2));
    EXPECT_TRUE(calls.empty());

    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"sact"}));
    float highest = -1000;
    for (int f = 1; f < FramesFor(0.35f * 1.6f) - 1; ++f) {
        Frame();
        highest = std::max(highest, root->localPosition.y);
    }
    EXPECT_NEAR(highest, 45, 1);
    EXPECT_EQ(calls.size(), 1u);
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"sact", "cact:0.000000"}));
    EXPECT_EQ(root->localPosition, engine::Vec3(7, 0, 2));
    RunFor(1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AnimationUtilityTest, DropOutRisesThenFallsBelowTheScreenThenCalls) {
    engine::Node* root = CanvasNode("Root", {360, 640});
    int done = 0;
    AnimationUtility::UpDownAnimation(root, 0.5f, [&] { ++done; });
    RunFor(0.3f);  // 0.5 x 0.6: up at the top
    EXPECT_NEAR(root->localPosition.y, 45, 0.5f);
    EXPECT_EQ(done, 0);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(root->localPosition.y, -800);
    Frame();
    EXPECT_EQ(done, 1);
}

// Scale-in and scale-out keep their pace while the game is paused.
TEST_F(AnimationUtilityTest, ScaleInAndOutRunOnUnscaledTime) {
    struct Case {
        const char* what;
        bool show;
        float from, to;
    };
    eng.SetTimeScale(0);
    for (const Case& c : {Case{"show", true, 0, 1}, Case{"hide", false, 1, 0}}) {
        SCOPED_TRACE(c.what);
        engine::Node* root = CanvasNode("Root", {360, 640});
        root->localScale = {0.5f, 0.5f, 0.5f};
        int done = 0;
        if (c.show)
            AnimationUtility::ScaleShowAnimation(root, [&] { ++done; });
        else
            AnimationUtility::ScaleHideAnimation(root, [&] { ++done; });
        EXPECT_EQ(root->localScale, engine::Vec3(c.from, c.from, c.from));
        RunFor(0.35f - 2 * kDt);
        EXPECT_EQ(done, 0);
        Frames(3);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(root->localScale, engine::Vec3(c.to, c.to, c.to));
    }
    eng.SetTimeScale(1);
}

// A panel destroyed on its way in stops quietly: no callback into a screen
// that is gone; a missing panel still gets its callback on time.
TEST_F(AnimationUtilityTest, DestroyedPanelStopsQuietlyMissingPanelStillCalls) {
    engine::Node* root = CanvasNode("Root", {360, 640});
    int destroyedDone = 0, missingDone = 0;
    AnimationUtility::DownUpAnimation(root, 0.35f, [&] { ++destroyedDone; });
    AnimationUtility::UpDownAnimation(nullptr, 0.35f, [&] { ++missingDone; });
    RunFor(0.2f);
    root->Destroy();
    RunFor(1);
    EXPECT_EQ(destroyedDone, 0);
    EXPECT_EQ(missingDone, 1);
}

}  // namespace
}  // namespace pawtrove::test
