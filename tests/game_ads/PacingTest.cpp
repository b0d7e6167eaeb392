// Interstitial pacing, the first-show and banner gates, ad removal and the
// app-open advert on return from the background.
#include "AdsFixture.h"
#include "game/ads/AppLovinOpenAdMgr.h"
#include "game/ads/AppOpenManager.h"
#include "game/analytics/RemoteConfigMgr.h"

namespace pawtrove::test {
namespace {

using services::AdMediation;

class PacingTest : public AdsFixture {
  protected:
    // Read from the preferences, which Restart keeps, so the count runs on across relaunches until
    // the store is cleared.
    static int Opportunities() { return engine::PlayerPrefs::GetInt("FlurryEvent_PopAdsRequestCount"); }
};

// Both thresholds must be met at once: with the fallbacks, 2 minutes and 5 levels fail on time, 3
// minutes and 4 levels fail on levels.
TEST_F(PacingTest, FirstShowGateWithRegisteredDefaultsAndWithFallbacks) {
    // Registered defaults: 0 minutes and 4 levels; fallbacks: 3 minutes and 5 levels.
    const struct {
        bool remoteUp;
        int minutes, finished;
        bool passes;
    } cases[] = {
        {true, 0, 3, false},  {true, 0, 4, true},  {false, 2, 5, false},
        {false, 3, 4, false}, {false, 3, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "remote " << c.remoteUp << ", " << c.minutes << " min, " << c.finished << " levels");
        // The preference store outlives Restart, so without this the request count and progress of
        // one case would leak into the next.
        engine::PlayerPrefs::DeleteAll();
        Restart();
        // Has to exist before Launch, whose 3 s cover the 0.25 s dependency check and the 1 s
        // fetch.
        if (c.remoteUp) NewNode("RemoteConfig")->AddComponent<AnalyticsManager>();
        AdsShowManager* m = Launch(3.0);
        ASSERT_EQ(RemoteConfigMgr::ads_1stPop_finishN(), c.remoteUp ? 4 : 5);
        AppState::SetRecordedMinutes(c.minutes);
        PlayerPrefsManager::SetPlayerFinishedTimes(c.finished);
        // Both clocks are put far past their pacing limits, so only the first-show gate can refuse
        // the requests below.
        m->WaitedTime = m->FakePopAdWaitedTime = 100;
        m->ShowInterstitial();
        m->ShowInterstitialDirectly();
        EXPECT_EQ(AdMediation::IsShowing(), c.passes);
        // Both calls count once the gate is open, though only one advert can be on screen; a
        // closed gate counts neither.
        EXPECT_EQ(Opportunities(), c.passes ? 2 : 0);
    }
}

TEST_F(PacingTest, PacedRequestsTenAndFortySecondsAfterADisplay) {
    PassFirstShowGate();
    AdsShowManager* m = Launch();
    m->ShowInterstitialDirectly();
    Run(1.0 / 60);
    ASSERT_EQ(AdValue(), 2);
    Run(10.0);  // shown 5 s, the next one loaded by 6 s
    // Proves an advert is loaded, so the refusal that follows comes from the clock: about 10 s
    // have passed, and 30 more bring it to 40.
    ASSERT_TRUE(AdMediation::IsInterstitialReady(AppLovinAdMgr::Instance().PopAdUnitId));
    m->ShowInterstitial();
    EXPECT_FALSE(AdMediation::IsShowing());
    Run(30.0);
    m->ShowInterstitial();
    EXPECT_TRUE(AdMediation::IsShowing());
}

TEST_F(PacingTest, RequestWithoutALoadedAdStartsALoadAndKeepsTheClock) {
    PassFirstShowGate();
    // The 100 s load outlasts the 2 s launch plus the 40 s wait, so the first load is still
    // pending when the request comes.
    ConfigureAds({{"fill_rate", 0.0}, {"load_delay", 100.0}});
    Restart();
    AdsShowManager* m = Launch();
    Run(40.0);
    float waited = m->WaitedTime;
    m->ShowInterstitial();
    EXPECT_FALSE(AdMediation::IsShowing());
    // No frame runs between the two readings, so exact equality holds unless the request itself
    // resets the clock.
    EXPECT_EQ(m->WaitedTime, waited);
    EXPECT_EQ(Opportunities(), 1);
    // The SDK is still loading the first one: it keeps one load per unit.
    EXPECT_EQ(AdCalls("Load", "INTER"), 1);
}

// 30 drops by 25 to 5, 20 stops at 0 instead of going negative, and 100 lands on 10, not 75, so a
// long wait is not carried over in full.
TEST_F(PacingTest, RewardedVideoPushesTheNextInterstitialBack) {
    AdsShowManager* m = Launch(0.1);
    for (auto [before, after] : {std::pair{100.0f, 10.0f}, {20.0f, 0.0f}, {30.0f, 5.0f}}) {
        m->WaitedTime = before;
        m->ReduceWaitingTimeOnRewarded();
        EXPECT_FLOAT_EQ(m->WaitedTime, after) << before;
    }
}

TEST_F(PacingTest, BannerGate) {
    // Level 3 with 10 minutes is the passing case; each refused case misses on one condition
    // alone.
    const struct {
        int level, minutes, adsFree;
        bool shown;
    } cases[] = {{1, 10, 0, false}, {2, 10, 0, false}, {3, 10, 0, true}, {3, 2, 0, false}, {9, 10, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << ", " << c.minutes << " min, AdsFree " << c.adsFree);
        Restart();
        AdsShowManager* m = Launch();
        PlayerPrefsManager::SetCurrentLevel(c.level);
        AppState::SetRecordedMinutes(c.minutes);
        PlayerPrefsManager::SetAdsFree(c.adsFree);
        m->StartBanner();
        EXPECT_EQ(AdMediation::BannerVisible(), c.shown);
        engine::Node* strip = AdMediation::BannerStrip();
        // A strip that was never created and one that exists but is inactive both count as hidden.
        EXPECT_EQ(strip != nullptr && strip->ActiveSelf(), c.shown);
    }
}

TEST_F(PacingTest, AppOpenAdvertAfterLongAbsenceOnly) {
    const struct {
        float awaySeconds;
        int adsFree;
        bool pausedFirst;
        bool shown;
    } cases[] = {{299, 0, true, false}, {300, 0, true, true}, {900, 1, true, false}, {900, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.awaySeconds << " s away, AdsFree " << c.adsFree);
        Restart();
        // Written in every case because the preference persists: the third case sets 1, and the
        // fourth must not inherit it.
        PlayerPrefsManager::SetAdsFree(c.adsFree);
        auto* watcher = NewNode("OpenAd")->AddComponent<AppLovinOpenAdMgr>();
        Launch();
        // Holds even with AdsFree set, so a missing advert cannot explain a case that shows
        // nothing.
        ASSERT_TRUE(AdMediation::IsAppOpenAdReady(AppOpenManager::Instance().AppOpenAdUnitId));
        if (c.pausedFirst) Eng().SendApplicationPause(true);
        // One long frame stands for the whole absence; 300 s is just enough, 299 s is not.
        Eng().Frame(c.awaySeconds);
        Eng().SendApplicationPause(false);
        EXPECT_EQ(AdMediation::IsShowing(), c.shown);
        // The return clears the stored time whether or not an advert was shown, so a later return
        // needs a new pause first.
        EXPECT_FALSE(watcher->LostFocusTime.has_value());
        if (c.shown) {
            Run(1.0 / 60);
            EXPECT_EQ(AdValue(), 2);
        }
    }
}

TEST_F(PacingTest, AdsFreeSuppressesInterstitialsBannerAndAppOpen) {
    // Progress, level and clocks all satisfy the other gates, leaving AdsFree as the only reason
    // to refuse.
    PassFirstShowGate();
    PlayerPrefsManager::SetCurrentLevel(5);
    PlayerPrefsManager::SetAdsFree(1);
    AdsShowManager* m = Launch();
    m->WaitedTime = m->FakePopAdWaitedTime = 100;
    m->ShowInterstitial();
    m->ShowInterstitialDirectly();
    m->StartBanner();
    AppOpenManager::Instance().ShowAdIfReady();
    Run(1.0);
    EXPECT_FALSE(AdMediation::IsShowing());
    EXPECT_FALSE(AdMediation::BannerVisible());
    EXPECT_EQ(AdCalls("Show"), 0);
    EXPECT_EQ(AdValue(), 0);
}

}  // namespace
}  // namespace pawtrove::test
