// The five-star pop-up: how it opens, what each number of stars leads to,
// that the stars take one choice only, when "Close" comes back, and what
// the buttons after the choice do to the saved "rated" flag.
#include "NoticeBed.h"
#include "engine/core/Math.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/screens/RateMgr.h"
#include "game/screens/UIRate.h"
#include "game/ui/ScaleLoopAni.h"

namespace pawtrove::test {
namespace {

class RateScreen : public NoticeBed {
  protected:
    void Open() { OpenFullSize(UITagType::UIRate); }
    static UIRate* Screen() { return dynamic_cast<UIRate*>(UIManager::GetUI(UITagType::UIRate)); }
    // How many stars show their filled look; -1 when the filled ones are not
    // the first ones.
    static int Filled() {
        int count = 0;
        bool gap = false;
        for (int i = 1; i <= 5; ++i) {
            const bool on = Visible(UITagType::UIRate, "Root/Star_" + std::to_string(i) + "/Filled");
            if (on && gap) return -1;
            if (on) ++count;
            gap = gap || !on;
        }
        return count;
    }
    // Which of the three panels show: "click", "rate", "continue", joined.
    static std::string Panels() {
        std::string out;
        for (auto [path, name] : {std::pair{"Root/ClickRoot", "click"},
                                  {"Root/RateRoot", "rate"},
                                  {"Root/ContinueRoot", "continue"}})
            if (Visible(UITagType::UIRate, path)) out += (out.empty() ? "" : "+") + std::string(name);
        return out;
    }
    static engine::Node* Close() { return Node(UITagType::UIRate, "Root/Close"); }
    static bool Pulsing() {
        engine::Node* fifth = Node(UITagType::UIRate, "Root/Star_5");
        auto* pulse = fifth ? fifth->GetComponent<ScaleLoopAni>() : nullptr;
        return pulse && pulse->IsPulsing();
    }
};

TEST_F(RateScreen, OpensWithNoStarAPulseAndCloseAfterThreeSeconds) {
    UIManager::ShowUI(UITagType::UIRate);
    ASSERT_TRUE(Screen());
    EXPECT_EQ(UIManager::TopUI(), UITagType::UIRate);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(Panels(), "click");
    EXPECT_TRUE(Screen()->EnableClick);
    EXPECT_TRUE(Pulsing());
    EXPECT_FALSE(Visible(UITagType::UIRate, "Root/Close"));
    EXPECT_EQ(TakeSounds(), (Names{"show"}));
    Run(2.95);
    EXPECT_FALSE(Visible(UITagType::UIRate, "Root/Close"));
    Run(0.1);
    EXPECT_TRUE(Visible(UITagType::UIRate, "Root/Close"));
    EXPECT_EQ(Close()->localScale, engine::Vec3(1, 1, 1));
    Tap("Close");
    EXPECT_FALSE(Shown(UITagType::UIRate));
    EXPECT_EQ(TakeSounds(), (Names{"click"}));
}

TEST_F(RateScreen, StarsLeadToTheReviewOrToTheThanksAndTakeOneChoiceOnly) {
    struct Case {
        int stars;
        const char* panel;
    };
    const Case cases[] = {{1, "continue"}, {3, "continue"}, {4, "rate"}, {5, "rate"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars");
        Open();  // each opening starts from no star
        ASSERT_EQ(Filled(), 0);
        TakeSounds();
        Tap("Star_" + std::to_string(c.stars));
        EXPECT_EQ(Filled(), c.stars);
        EXPECT_EQ(Panels(), c.panel);
        EXPECT_FALSE(Screen()->EnableClick);
        EXPECT_FALSE(Pulsing());
        EXPECT_EQ(Node(UITagType::UIRate, "Root/Star_5")->localScale, engine::Vec3(1, 1, 1));
        EXPECT_EQ(TakeSounds(), (Names{"showstar"}));

        // A second choice is ignored, whichever star.
        for (int other : {1, 5}) {
            std::string why;
            UIManager::TapByName("Star_" + std::to_string(other), why);
            Frame();
            EXPECT_EQ(Filled(), c.stars);
            EXPECT_EQ(Panels(), c.panel);
        }
        EXPECT_EQ(TakeSounds(), Names{});
        UIManager::HideUI(UITagType::UIRate);
    }
}

TEST_F(RateScreen, ChoosingHidesCloseAndBringsItBackGrowingThreeSecondsLater) {
    Open();
    Run(0.5);  // 1 s after opening: the opening's own delay is still waiting
    Tap("Star_2");
    ASSERT_TRUE(Close());
    EXPECT_EQ(Close()->localScale, engine::Vec3(0, 0, 0));
    Run(2.5);  // past the opening's 3 s: that delay must not bring it back
    EXPECT_FALSE(Visible(UITagType::UIRate, "Root/Close") && Close()->localScale.x > 0);
    Run(0.55);  // 3 s after the choice
    EXPECT_TRUE(Visible(UITagType::UIRate, "Root/Close"));
    EXPECT_LT(Close()->localScale.x, 1.0f);
    Run(0.3);
    EXPECT_EQ(Close()->localScale, engine::Vec3(1, 1, 1));
}

TEST_F(RateScreen, ReopeningDoesNotInheritTheEarlierOpeningsCloseDelay) {
    Open();
    Run(1.5);  // 2 s after the first opening
    UIManager::HideUI(UITagType::UIRate);
    Open();    // the second opening's 3 s run from here
    Run(1.5);  // the first opening's delay would have ended by now
    EXPECT_FALSE(Visible(UITagType::UIRate, "Root/Close"));
    Run(1.05);
    EXPECT_TRUE(Visible(UITagType::UIRate, "Root/Close"));
}

TEST_F(RateScreen, ButtonsAfterTheChoiceHideThePopUpAndOnlyRateUsAsksTheStore) {
    struct Case {
        int stars;
        const char* button;
        int rated;  // once the review flow has had time to run
    };
    const Case cases[] = {
        {5, "RateUs", 1},
        {4, "MaybeLater", 0},
        {2, "ContinuePlay", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PlayerPrefsManager::SetPlayerRated(0);
        services::InAppReview::Reset();
        Open();
        Tap("Star_" + std::to_string(c.stars));
        TakeSounds();
        Tap(c.button);
        EXPECT_FALSE(Shown(UITagType::UIRate));
        EXPECT_EQ(TakeSounds(), (Names{"click"}));
        EXPECT_EQ(PlayerPrefsManager::PlayerRated(), 0) << "nothing is decided before the store answers";
        Run(1);
        EXPECT_EQ(PlayerPrefsManager::PlayerRated(), c.rated);
        EXPECT_EQ(services::InAppReview::CompletedReviews(), c.rated);
    }
}

TEST_F(RateScreen, AFailedReviewLeavesThePlayerToBeAskedAgain) {
    PlayerPrefsManager::SetCurrentLevel(4);
    services::InAppReview::InjectErrors(0, 7);
    Run(RateMgr::kInterval);
    RateMgr::Current()->Rate();
    ASSERT_TRUE(Shown(UITagType::UIRate));
    Run(0.5);
    Tap("Star_4");
    Tap("RateUs");
    Run(1);
    EXPECT_EQ(PlayerPrefsManager::PlayerRated(), 0);
    Run(RateMgr::kInterval);
    EXPECT_TRUE(RateMgr::Current()->EnableRate());
}

}  // namespace
}  // namespace pawtrove::test
