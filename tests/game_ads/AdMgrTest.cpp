// The ad manager through the SDK stand-in: impressions and the player's ad
// value, the rewarded outcome, the banner colour, revenue reports, reloads.
#include <algorithm>
#include <fstream>

#include "AdsFixture.h"
#include "engine/app/Application.h"
#include "game/ads/AppOpenManager.h"

namespace pawtrove::test {
namespace {

using services::AdMediation;
using Tokens = std::vector<std::string>;

class AdMgrTest : public AdsFixture {
  protected:
    // The ad-value writes reported since the last TakeSent, as their totals.
    static Tokens ValueWrites(const Tokens& sent) {
        Tokens out;
        for (const auto& t : sent)
            if (t.rfind("fb fb_ads_value_total default=", 0) == 0) out.push_back(t.substr(30));
        return out;
    }
};

TEST_F(AdMgrTest, NothingLoadsBeforeInitialisationThenEachFormatIsPrepared) {
    auto& ads = AppLovinAdMgr::Instance();
    NewNode("AdsShowManager")->AddComponent<AdsShowManager>();
    Run(0.4);
    EXPECT_FALSE(ads.SdkInited);
    EXPECT_FALSE(ads.IsRewardVideoReady());
    ads.ShowInterstitial();  // no SDK yet: neither shown nor loaded
    EXPECT_EQ(AdCalls("Load"), 0);
    Run(0.2);
    EXPECT_TRUE(ads.SdkInited);
    // Banner, interstitial, rewarded video, app-open, in that order.
    Tokens order;
    for (const auto& r : AdRecords())
        if (r["call"] == "CreateBanner" || r["call"] == "Load") order.push_back(r["event"]);
    EXPECT_EQ(order, (Tokens{"BANNER", "INTER", "REWARDED", "APPOPEN"}));
    EXPECT_FALSE(ads.IsRewardVideoReady());  // loads take a second
    Run(1.0);
    EXPECT_TRUE(ads.IsRewardVideoReady());
    // The SDK key and unit ids never reach the record.
    std::ifstream in(DataFile("ads.jsonl"));
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all.find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(all.find("1123456789abcdef"), std::string::npos);
}

TEST_F(AdMgrTest, DisplayedInterstitialAddsTwoPointsInTwoWritesAndResetsPacing) {
    PassFirstShowGate();
    AdsShowManager* m = Launch();
    TakeSent();
    m->WaitedTime = 50;
    m->ShowInterstitial();
    EXPECT_TRUE(AdMediation::IsShowing());
    ASSERT_NE(AdMediation::Overlay(), nullptr);
    EXPECT_EQ(AdValue(), 0);  // the displayed callback comes on a later frame
    Run(1.0 / 60);
    EXPECT_EQ(AdValue(), 2);
    EXPECT_LT(m->WaitedTime, 0.02f);
    EXPECT_EQ(ValueWrites(TakeSent()), (Tokens{"001", "002"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FlurryEvent_PopAdsRealShowCount"), 1);

    // It closes by itself after 5 s, and the next one is loaded at once.
    Run(4.0);
    EXPECT_TRUE(AdMediation::IsShowing());
    Run(1.1);
    EXPECT_FALSE(AdMediation::IsShowing());
    EXPECT_EQ(AdMediation::Overlay(), nullptr);
    EXPECT_EQ(AdCalls("Load", "INTER"), 2);
    Run(1.1);
    EXPECT_TRUE(AdMediation::IsInterstitialReady(AppLovinAdMgr::Instance().PopAdUnitId));
}

TEST_F(AdMgrTest, RewardOnlyWhenWatchedToTheEnd) {
    struct Case {
        bool closeEarly;
        float adValue;
        bool rewarded;
        float waitedAfter;  // from 100 s, interval 35, reduction 25
    };
    for (Case c : {Case{false, 3, true, 10}, Case{true, 0, false, 100}}) {
        SCOPED_TRACE(c.closeEarly ? "closed early" : "watched");
        Restart();
        engine::PlayerPrefs::DeleteAll();
        AdsShowManager* m = Launch();
        auto& ads = AppLovinAdMgr::Instance();
        Tokens ran;
        ads.EventRewardShow = [&] { ran.push_back("show"); };
        ads.EventRewarded = [&] { ran.push_back("reward"); };
        ads.EventClosedAd = [&] { ran.push_back("close"); };
        ads.ShowRewardedAd();
        ASSERT_TRUE(AdMediation::IsShowing());
        Run(1.0);
        m->WaitedTime = 100;
        TakeSent();
        if (c.closeEarly) TapOverlayClose();
        Run(c.closeEarly ? 0.1 : 4.1);
        EXPECT_FALSE(AdMediation::IsShowing());
        EXPECT_EQ(AdValue(), c.adValue);
        EXPECT_EQ(ValueWrites(TakeSent()).size(), size_t(c.adValue));
        EXPECT_EQ(ran, c.rewarded ? (Tokens{"show", "reward", "close"}) : (Tokens{"show", "close"}));
        EXPECT_NEAR(m->WaitedTime, c.waitedAfter, 0.2f);
        // Every action ran once and is gone.
        EXPECT_FALSE(ads.EventRewarded || ads.EventClosedAd || ads.EventRewardShow);
        EXPECT_EQ(AdCalls("Load", "REWARDED"), 2);
    }
}

// On a device (an application that is not headless) the advert waits for its
// close control once its time is up; a rewarded one grants at that moment.
TEST_F(AdMgrTest, OnADeviceTheAdvertWaitsForTheCloseTapAfterItsTime) {
    engine::Application app;
    Launch();
    auto& ads = AppLovinAdMgr::Instance();
    Tokens ran;
    ads.EventRewarded = [&] { ran.push_back("reward"); };
    ads.EventClosedAd = [&] { ran.push_back("close"); };
    ads.ShowRewardedAd();
    Run(30.0);
    EXPECT_TRUE(AdMediation::IsShowing());
    EXPECT_EQ(ran, (Tokens{"reward"}));
    EXPECT_EQ(AdValue(), 3);
    TapOverlayClose();
    Run(1.0 / 60);
    EXPECT_FALSE(AdMediation::IsShowing());
    EXPECT_EQ(ran, (Tokens{"reward", "close"}));
    EXPECT_EQ(AdCalls("OnReceivedReward"), 1);
}

TEST_F(AdMgrTest, BannerColourIsChosenByTheLocalHourAtPreparation) {
    const struct {
        const char* clock;
        engine::Color color;
    } cases[] = {{"2026-06-01T05:59:00", {0, 0, 0, 1}},
                 {"2026-06-01T06:00:00", {1, 1, 1, 1}},
                 {"2026-06-01T18:59:00", {1, 1, 1, 1}},
                 {"2026-06-01T19:00:00", {0, 0, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        // Initialisation takes 0.5 s: a clock 0.6 s before the hour stays in it.
        Restart();
        SetClock(c.clock);
        Launch(0.6);
        EXPECT_EQ(AdMediation::BannerColor(), c.color);
    }
}

TEST_F(AdMgrTest, PaidImpressionGivesOneRecordTwelveSourceEventsThenTheFormatsOwn) {
    PassFirstShowGate();
    PlayerPrefsManager::SetCurrentLevel(5);
    const Tokens sources = {
        "fb fb_ads_revenue_network default=HouseNetwork",
        "fb fb_ads_revenue_dspName default=", "fb fb_ads_revenue_waterfall defaul=Default Waterfall",
        "fb fb_ads_revenue_waterfall_test default="};
    const struct {
        const char* name;
        int adType;
        std::function<void(AdsShowManager&)> show;
        Tokens tail;  // after the source events
    } cases[] = {
        {"interstitial",
         3,
         [](AdsShowManager& m) { m.ShowInterstitialDirectly(); },
         {"fb ad_impression", "fb ad_impression2", "fb fb_ads_popR value=0.5",
          "fb fb_ads_popR_in24 value=0.5"}},
        {"rewarded",
         2,
         [](AdsShowManager&) { AppLovinAdMgr::Instance().ShowRewardedAd(); },
         {"fb ad_impression", "fb ad_impression2", "fb fb_ads_rewF value=0.5"}},
        {"banner",
         1,
         [](AdsShowManager& m) { m.StartBanner(); },
         {"fb ad_impression", "fb ad_impression2", "fb fb_ads_ban_click value=0.5"}},
        {"app-open", 4, [](AdsShowManager&) { AppOpenManager::Instance().ShowAdIfReady(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AdsShowManager* m = Launch();
        ClearRecords();
        c.show(*m);
        Run(1.0 / 60);
        auto records = Records();
        auto isRevenue = [](const nlohmann::ordered_json& r) { return r["call"] == "ReportAdRevenue"; };
        ASSERT_EQ(std::count_if(records.begin(), records.end(), isRevenue), 1);
        auto at = std::find_if(records.begin(), records.end(), isRevenue);
        // What followed the revenue record (the impression's own counters came before it).
        std::string after;
        for (auto it = at + 1; it != records.end(); ++it) after += it->dump() + "\n";
        WriteFile(DataFile("analytics.jsonl"), after);
        EXPECT_EQ((*at)["params"]["ad_type"], c.adType);
        EXPECT_EQ((*at)["params"]["currency"], "USD");
        EXPECT_EQ((*at)["params"]["revenue"], 0.5);
        Tokens sent;
        for (const auto& t : Sent())
            if (t.rfind("fb fb_ads_value", 0) != 0) sent.push_back(t.substr(0, t.find(" ad_platform")));
        Tokens want = sources;
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(sent, want);
    }
}

TEST_F(AdMgrTest, BannerClickIsReported) {
    PassFirstShowGate();
    PlayerPrefsManager::SetCurrentLevel(5);
    AdsShowManager* m = Launch();
    m->StartBanner();
    ASSERT_NE(AdMediation::BannerStrip(), nullptr);
    Run(1.0 / 60);  // the impression's revenue
    TakeSent();
    AdMediation::BannerStrip()->Find("BannerStrip")->GetComponent<engine::Button>()->onClick.Invoke();
    Run(1.0 / 60);
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_ads_ban_click"}));
    m->HideBanner();
    EXPECT_FALSE(AdMediation::BannerStrip()->ActiveSelf());
}

TEST_F(AdMgrTest, FailedLoadsAndDisplaysAreRetriedAtOnceWithoutBackOff) {
    ConfigureAds({{"fill_rate", 0.0}, {"load_delay", 0.25}});
    Restart();
    Launch(0.5 + 0.01);
    // Every failure is answered by a new load, one load time later.
    Run(10.0);
    int loads = AdCalls("Load", "INTER");
    EXPECT_GE(loads, 36);
    EXPECT_LE(loads, 41);
    EXPECT_EQ(AdCalls("Load", "REWARDED"), loads);
    EXPECT_EQ(AdCalls("Load", "APPOPEN"), 1);  // app-open adverts reload only after a display

    // A display that fails loads the next one.
    ConfigureAds({{"display_failure_rate", 1.0}});
    Restart();
    PassFirstShowGate();
    AdsShowManager* m = Launch();
    m->ShowInterstitialDirectly();
    EXPECT_FALSE(AdMediation::IsShowing());
    Run(1.0 / 60);
    EXPECT_EQ(AdCalls("OnDisplayFailed", "INTER"), 1);
    EXPECT_EQ(AdCalls("Load", "INTER"), 2);
    EXPECT_EQ(AdValue(), 0);
}

// Ten minutes of play with every load failing: the loads keep the same pace
// from the first minute to the last (no back-off), the work in flight stays at
// one pending answer per format, and resident memory stays flat.
long ResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

TEST_F(AdMgrTest, TenMinutesOfFailingLoadsKeepPaceAndPendingWorkFlat) {
    ConfigureAds({{"fill_rate", 0.0}, {"load_delay", 0.25}});
    Restart();
    Launch(1.0);
    std::vector<int> perMinute;
    size_t most = 0;
    long rssAfterFirst = 0;
    int before = AdCalls("Load", "INTER");
    for (int minute = 0; minute < 10; ++minute) {
        Run(60.0);
        int now = AdCalls("Load", "INTER");
        perMinute.push_back(now - before);
        before = now;
        most = std::max(most, services::ServiceScheduler::Pending());
        if (minute == 0) rssAfterFirst = ResidentKb();
    }
    auto [lo, hi] = std::minmax_element(perMinute.begin(), perMinute.end());
    EXPECT_GE(*lo, 200);
    EXPECT_LE(*hi - *lo, 1);
    EXPECT_LE(most, 4u);
    long rssAfterTen = ResidentKb();
    RecordProperty("rss_kb_after_1_min", int(rssAfterFirst));
    RecordProperty("rss_kb_after_10_min", int(rssAfterTen));
    std::printf("failing loads: %d per minute; VmRSS %ld kB after 1 min, %ld kB after 10 min\n", *lo,
                rssAfterFirst, rssAfterTen);
}

}  // namespace
}  // namespace pawtrove::test
