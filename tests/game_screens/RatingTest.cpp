// When the rating pop-up is offered, and what the store's review flow does
// to the saved "rated" flag, through the review stand-in with its delays.
#include "../game_analytics/AnalyticsFixture.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/screens/GoogleRate.h"
#include "game/screens/RateMgr.h"
#include "services/review/InAppReview.h"

namespace pawtrove::test {
namespace {

// Every test starts at level 3 with a new RateMgr, whose clock has not yet run. InAppReview is
// driven through static calls, so it is reset on both sides to keep injected errors and completed
// reviews out of the next test.
class RatingTest : public AnalyticsFixture {
  protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        services::InAppReview::Reset();
        PlayerPrefsManager::SetCurrentLevel(3);
        rate = NewNode("RateMgr")->AddComponent<RateMgr>();
    }
    void TearDown() override {
        services::InAppReview::Reset();
        AnalyticsFixture::TearDown();
    }
    // A won level's completed screen asks; true when the pop-up was shown
    // (showing it restarts the clock).
    bool WinAsks() {
        // Read before Rate(), because showing the pop-up sets PassedTime back to 0.
        const bool enabled = rate->EnableRate();
        rate->Rate();
        // Checks both directions: an offer restarts the clock and a refusal leaves it running.
        // Some time must have passed before the call, or a refusal would also read 0.
        EXPECT_EQ(enabled, rate->PassedTime == 0);
        return enabled;
    }
    RateMgr* rate = nullptr;
};

TEST_F(RatingTest, PopUpWaitsNinetySecondsBetweenOffersAndSkipsTheFirstLevel) {
    Run(89);
    EXPECT_FALSE(WinAsks()) << "less than 90 s after start";
    Run(1);
    EXPECT_TRUE(WinAsks());
    Run(60);
    EXPECT_FALSE(WinAsks()) << "a second win 60 s after the pop-up";
    // The refusal at 60 s must not restart the clock: 60 + 30 reaches 90 only if it kept counting.
    Run(30);
    EXPECT_TRUE(WinAsks()) << "90 s after the last pop-up";

    // The wait is met again, so time cannot be the reason for either refusal below.
    Run(90);
    PlayerPrefsManager::SetCurrentLevel(1);
    EXPECT_FALSE(WinAsks()) << "still on level 1";
    PlayerPrefsManager::SetCurrentLevel(2);
    PlayerPrefsManager::SetPlayerRated(1);
    EXPECT_FALSE(WinAsks()) << "never again once rated";
}

TEST_F(RatingTest, ReviewFlowMarksRatedOnlyWhenItsLaunchSucceeds) {
    auto* google = NewNode("GoogleRate")->AddComponent<GoogleRate>();
    struct Case {
        std::optional<int> requestError, launchError;
        int rated;
        const char* logLine;
    } cases[] = {
        {0, 0, 1, nullptr},
        {-1, 0, 0, "requestFlowOperation:-1"},
        {0, 3, 0, nullptr},
    };
    // One GoogleRate serves all three cases, so each OpenReview has to start a new flow. The
    // request error -1 is logged and leaves the flag at 0; the launch error 3 also leaves it at 0,
    // but without that log line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requestError.value_or(0) * 10 + c.launchError.value_or(0));
        PlayerPrefsManager::SetPlayerRated(0);
        services::InAppReview::InjectErrors(c.requestError, c.launchError);
        engine::LogCapture log;
        google->OpenReview();
        Run(0.2);
        EXPECT_EQ(PlayerPrefsManager::PlayerRated(), 0) << "nothing is decided before the service answers";
        Run(2);
        EXPECT_EQ(PlayerPrefsManager::PlayerRated(), c.rated);
        EXPECT_EQ(log.Count("requestFlowOperation:"), c.logLine ? 1 : 0);
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine));
        }
    }
}

TEST_F(RatingTest, AFlowIsGoodForOneLaunch) {
    std::vector<int> errors;
    services::ReviewFlow granted;
    services::InAppReview::RequestReviewFlow([&](bool, int, services::ReviewFlow f) { granted = f; });
    // The flow arrives through the callback, so granted is filled only once time has run.
    Run(1);
    for (int i = 0; i < 2; ++i)
        services::InAppReview::LaunchReviewFlow(granted, [&](bool, int e) { errors.push_back(e); });
    Run(2);
    // Errors are listed in the order the callbacks came, not the order of the launches.
    EXPECT_EQ(errors, (std::vector<int>{services::InAppReview::kInvalidFlow, 0}))
        << "the second launch of one flow fails at once; the first completes after its delay";
    EXPECT_EQ(services::InAppReview::CompletedReviews(), 1);
}

}  // namespace
}  // namespace pawtrove::test
