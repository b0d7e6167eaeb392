// The sinks between the hubs and the services: how each keeps what is sent
// before its service or component is up, the advert impression reports, the
// social SDK's start-up and the hooks that accept calls and do nothing.
#include "AnalyticsFixture.h"
#include "game/analytics/AppMetricaEventMgr.h"
#include "game/analytics/FaceBookAppLink.h"
#include "game/analytics/FaceBookEventMgr.h"
#include "game/analytics/FirebaseEventMgr.h"
#include "game/analytics/MyTrackerEventMgr.h"
#include "game/analytics/TenjinMgr.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove::test {
namespace {

using Tokens = std::vector<std::string>;

class SinksTest : public AnalyticsFixture {
  protected:
    // The text fields all differ, so a report that puts one in another's place is noticed.
    AdImpressionData Impression(double revenue) {
        AdImpressionData d;
        d.networkName = "NetA";
        d.dspName = "DspB";
        d.waterfallName = "Default Waterfall";
        d.waterfallTestName = "Test W";
        d.adUnitIdentifier = "unit-123";
        d.adFormat = "INTER";
        d.placement = "level_end";
        d.revenuePrecision = "exact";
        d.revenue = revenue;
        return d;
    }
};

// A fresh install reports its first level long before the analytics platform
// has answered; those events wait and reach the service in the order sent,
// ahead of the service's own login event.
TEST_F(SinksTest, EventServiceKeepsEarlyEventsInOrderUntilItIsUp) {
    ASSERT_FALSE(AnalyticsManager::FirebaseInitialized);
    NewNode("Analytics")->AddComponent<AnalyticsManager>();
    FirebaseEventMgr::LogValue("fb_ads_rewF", 0.5);  // nothing waits yet: straight to the service
    FirebaseEventMgr::LogFirebaseAnalytics("fb_level_1stPlay", "default", "001");
    FirebaseEventMgr::LogValue("fb_ads_popR", 0.25);  // behind the waiting event, not ahead of it
    FirebaseEventMgr::LogFirebaseAnalytics("fb_rrDay");
    // With an empty queue the value event passed straight through. The next one was held behind a
    // plain event, which keeps the order of sending.
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_ads_rewF value=0.5"}));

    Run(0.3);  // the platform answers at 0.25 s
    ASSERT_TRUE(AnalyticsManager::FirebaseInitialized);
    FirebaseEventMgr::LogFirebaseAnalytics("fb_finish");
    // The queue is emptied before the service logs its own login. fb_finish is sent once the
    // platform is up, so it comes after both.
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_level_1stPlay default=001", "fb fb_ads_popR value=0.25",
                                  "fb fb_rrDay", "fb login", "fb fb_finish"}));
}

// The wait is bounded: past it the oldest events go, and one line counts them.
TEST_F(SinksTest, EarlyEventsPastTheBoundDropTheOldestWithOneLine) {
    engine::LogCapture log;
    NewNode("Analytics")->AddComponent<AnalyticsManager>();
    // 44 more than the queue holds, so e0 to e43 are lost and e44 is the first to arrive. Taking
    // the size from the constant keeps the test true if the bound changes.
    const int sent = int(FirebaseEventMgr::kMaxWaitingEvents) + 44;
    for (int i = 0; i < sent; ++i) FirebaseEventMgr::LogFirebaseAnalytics("e" + std::to_string(i));
    Run(0.3);
    Tokens want;
    for (int i = 44; i < sent; ++i) want.push_back("fb e" + std::to_string(i));
    want.push_back("fb login");
    EXPECT_EQ(TakeSent(), want);
    EXPECT_EQ(log.Count("44 events"), 1);
    // The waiting notice must appear once for the whole queue and not once per event, so 2 is the
    // full number of lines naming the sink.
    EXPECT_EQ(log.Count("FirebaseEventMgr"), 2) << "one line for the wait, one for the loss";
}

// A platform that turns out unavailable sends no plain event of this launch;
// value events keep going to the service as they always did.
TEST_F(SinksTest, UnavailablePlatformDropsWaitingPlainEventsWithOneLine) {
    Configure({{"dependency_status", 3}});
    engine::LogCapture log;
    NewNode("Analytics")->AddComponent<AnalyticsManager>();
    FirebaseEventMgr::LogFirebaseAnalytics("fb_level_1stPlay", "default", "001");
    FirebaseEventMgr::LogValue("fb_ads_popR", 0.25);
    FirebaseEventMgr::LogFirebaseAnalytics("fb_rrDay");
    Run(0.3);
    // This value event had been queued behind a plain one. When the platform turns out unavailable
    // it is still delivered, while its plain neighbours are discarded.
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_ads_popR value=0.25"}));
    // The count takes in the two plain events and leaves out the value event, which was not lost.
    EXPECT_EQ(log.Count("2 waiting events dropped"), 1);
    FirebaseEventMgr::LogFirebaseAnalytics("fb_finish");
    FirebaseEventMgr::LogValue("fb_ads_rewF", 0.5);
    // More time changes nothing for fb_finish: after the unavailable answer a plain event does not
    // come through later either.
    Run(0.5);
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_ads_rewF value=0.5"}));
}

TEST_F(SinksTest, ImpressionWithoutRevenueStillSendsBothEvents) {
    FirebaseEventMgr::OnAdRevenuePaidEvent("unit-other", Impression(0));
    auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    for (const char* name : {"ad_impression", "ad_impression2"}) {
        SCOPED_TRACE(name);
        // The records are in sending order, so index 0 is ad_impression and index 1
        // ad_impression2.
        const auto& r = records[name == std::string("ad_impression") ? 0 : 1];
        EXPECT_EQ(r["event"], name);
        std::vector<std::string> keys;
        for (auto& [k, v] : r["params"].items()) keys.push_back(k);
        // Compared as a sequence, so the order in which the parameters are written is fixed too,
        // not just their presence.
        EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                                  "value", "currency"}));
        EXPECT_TRUE(r["params"]["value"].is_number());
        // Zero revenue is written as a number; the value parameter is neither left out nor turned
        // into text.
        EXPECT_EQ(r["params"]["value"], 0.0);
        EXPECT_EQ(r["params"]["ad_unit_name"], "unit-123") << "the impression's own unit, not the argument";
    }
}

TEST_F(SinksTest, PaidImpressionReportsInOrderPerFormat) {
    auto* sink = NewNode("Analytics")->AddComponent<AppMetricaEventMgr>();
    (void)sink;
    AnalyticsManager::FirebaseInitialized = true;
    // One closed window ends the first day, so no in24 event is added and the count of seven below
    // holds.
    PlayerPrefsManager::SetLoginDays24Hours(1);
    struct Case {
        AdRevenueFormat format;
        // The number expected in the ad_type field. It does not follow the order of the rows:
        // rewarded is 2 and interstitial 3.
        int adType;
        Tokens valueEvents;
    } cases[] = {
        {AdRevenueFormat::Banner, 1, {"fb fb_ads_ban_click value=0.125"}},
        {AdRevenueFormat::Interstitial, 3, {"fb fb_ads_popR value=0.125"}},
        {AdRevenueFormat::Rewarded, 2, {"fb fb_ads_rewF value=0.125"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adType);
        ClearRecords();
        FlurryMgr::ReportAdRevenuePaid(c.format, Impression(0.125));
        auto records = Records();
        ASSERT_FALSE(records.empty());
        // The revenue report has to come before the events. It is a record but not an event, so it
        // is missing from Sent and not part of the seven.
        const auto& revenue = records.front();
        EXPECT_EQ(revenue["call"], "ReportAdRevenue");
        // The unit identifier fills both the id and the name of the ad unit. The placement goes
        // into ad_placement_id and the ad format into ad_placement_name.
        EXPECT_EQ(revenue["params"], (nlohmann::ordered_json{{"revenue", 0.125},
                                                             {"currency", "USD"},
                                                             {"ad_type", c.adType},
                                                             {"ad_network", "NetA"},
                                                             {"ad_unit_id", "unit-123"},
                                                             {"ad_unit_name", "unit-123"},
                                                             {"ad_placement_id", "level_end"},
                                                             {"ad_placement_name", "INTER"},
                                                             {"precision", "exact"}}));
        Tokens want = {"fb fb_ads_revenue_network default=NetA", "fb fb_ads_revenue_dspName default=DspB",
                       "fb fb_ads_revenue_waterfall defaul=Default Waterfall",
                       "fb fb_ads_revenue_waterfall_test default=Test W"};
        Tokens sent = Sent();
        // Four source events, two impression events and one value event for the format. The assert
        // also protects the index and iterator arithmetic that follows.
        ASSERT_EQ(sent.size(), 7u);
        EXPECT_EQ(Tokens(sent.begin(), sent.begin() + 4), want);
        // The space after the name keeps ad_impression2 from passing as ad_impression.
        EXPECT_TRUE(sent[4].starts_with("fb ad_impression "));
        EXPECT_TRUE(sent[5].starts_with("fb ad_impression2 "));
        EXPECT_EQ(Tokens(sent.begin() + 6, sent.end()), c.valueEvents);
    }
    ClearRecords();
    FlurryMgr::ReportBannerClick();
    EXPECT_EQ(Sent(), (Tokens{"fb fb_ads_ban_click"}));
}

// Hub reports made before the sink's component exists, and reports that reach
// the service before it is activated, wait for the activation and arrive in
// order, behind it.
TEST_F(SinksTest, AppMetricsReportsBeforeTheSinkOrActivationWaitForIt) {
    // A recognisable key, so that the end of the test can search the record and the log for it.
    Configure({{"appmetrica_key", "secret-key-123"}});
    engine::LogCapture log;
    ASSERT_EQ(AppMetricaEventMgr::Current(), nullptr);
    AppMetricaEventMgr::StaticLogEvent("am_login");
    AppMetricaEventMgr::StaticLogEvent("am_level_1stPlay", "default", "001");
    AppMetricaEventMgr::LogEvent("am_1st_open");
    AppMetricaEventMgr::SendEventBuff();
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(log.Count("AppMetricaEventMgr not inited!"), 1) << "said once, not per report";

    engine::Node* node = NewNode("Analytics");
    // Creating the component activates the service and then hands over the queue, with no frame
    // run in between.
    auto* sink = node->AddComponent<AppMetricaEventMgr>();
    EXPECT_EQ(AppMetricaEventMgr::Current(), sink);
    EXPECT_TRUE(services::AppMetrics::IsActivated());
    AppMetricaEventMgr::StaticLogEvent("am_finish");
    std::vector<std::string> calls;
    for (const auto& r : Records())
        calls.push_back(r["call"].get<std::string>() + " " + r["event"].get<std::string>());
    // The static and the plain call share one queue, and the upload request keeps its place in it:
    // behind the three reports made before it and ahead of am_finish.
    ASSERT_EQ(calls, (std::vector<std::string>{"Activate ", "ReportEvent am_login",
                                               "ReportEvent am_level_1stPlay", "ReportEvent am_1st_open",
                                               "SendEventsBuffer ", "ReportEvent am_finish"}));
    EXPECT_EQ(Sent()[1], "am am_level_1stPlay default=001");
    ClearRecords();

    // Once the component is gone its reports still reach the running service.
    node->Destroy();
    // A frame is run after Destroy before the component is expected to be gone.
    Eng().Frame(1.0f / 60);
    EXPECT_EQ(AppMetricaEventMgr::Current(), nullptr);
    AppMetricaEventMgr::StaticLogEvent("am_late");
    EXPECT_EQ(TakeSent(), (Tokens{"am am_late"}));

    // The key never reaches the record or the log.
    EXPECT_EQ(ReadFile(DataFile("analytics.jsonl")).find("secret-key-123"), std::string::npos);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("secret-key-123"), std::string::npos) << line;
}

TEST_F(SinksTest, SocialLinkInitialisesThenReportsActivationAndAsksForAppLink) {
    NewNode("Social")->AddComponent<FaceBookAppLink>();
    // Keeps the social calls alone, in order, because a record may also hold calls to other
    // services.
    auto calls = [this] {
        std::vector<std::string> out;
        for (const auto& r : Records())
            if (r["service"] == "social") out.push_back(r["call"]);
        return out;
    };
    // At 0.1 s the SDK has been asked to start but has not answered, so neither activation nor the
    // link request may have gone out.
    Run(0.1);
    EXPECT_EQ(calls(), std::vector<std::string>{"Init"});
    Run(0.3);
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"Init", "InitDone", "ActivateApp", "FetchDeferredAppLinkData",
                                        "FetchDeferredAppLinkDataDone"}));
    EXPECT_EQ(FaceBookAppLink::Current(), nullptr);

    // A second link in a process whose SDK is already up only reports activation.
    ClearRecords();
    NewNode("Social2")->AddComponent<FaceBookAppLink>();
    Run(0.5);
    // The SDK's state belongs to the process and not to the component, so there is no second Init
    // and no second request for the app link.
    EXPECT_EQ(calls(), std::vector<std::string>{"ActivateApp"});
}

TEST_F(SinksTest, SocialEventsWaitForTheSdkAndArriveInOrder) {
    FaceBookEventMgr::LogEvent("fb_custom", 2.5f);
    FaceBookEventMgr::LogEvent("fb_plain");
    EXPECT_TRUE(Records().empty());
    NewNode("Social")->AddComponent<FaceBookAppLink>();
    Run(0.5);
    std::vector<std::string> calls;
    for (const auto& r : Records())
        if (r["service"] == "social")
            calls.push_back(r["call"].get<std::string>() + " " + r["event"].get<std::string>());
    // Waiting events go out as soon as the SDK is up, ahead of the activation report, in the order
    // they were logged.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "Init ", "InitDone ", "LogAppEvent fb_custom", "LogAppEvent fb_plain",
                         "ActivateApp ", "FetchDeferredAppLinkData ", "FetchDeferredAppLinkDataDone "}));
    auto records = Records();
    // Positions 2 and 3 are the two events, after Init and InitDone. The amount travels as
    // _valueToSum, and an event logged without one carries no parameters.
    EXPECT_EQ(records[2]["params"]["_valueToSum"], 2.5);
    EXPECT_TRUE(records[3]["params"].empty());
    ClearRecords();
    FaceBookEventMgr::LogEvent("fb_after");
    // No time has passed since the call, so an event logged with the SDK running is sent at once
    // and not queued.
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0]["event"], "fb_after");
}

TEST_F(SinksTest, InertHooksHaveNoEffect) {
    // The services are brought up first. Were they down, a hook that did send something might
    // merely be waiting, and the empty record would prove nothing.
    services::AppMetrics::Activate("k");
    services::SocialSdk::Init({});
    Run(0.5);
    AnalyticsManager::FirebaseInitialized = true;
    ClearRecords();
    auto* tenjin = NewNode("Tenjin")->AddComponent<TenjinMgr>();
    EXPECT_EQ(TenjinMgr::Current(), tenjin);
    tenjin->TenjinConnect();
    tenjin->LogEvent("e");
    tenjin->LogEvent("e", 3);
    NewNode("Tracker")->AddComponent<MyTrackerEventMgr>();
    MyTrackerEventMgr::LogEvent("e");
    MyTrackerEventMgr::LogEvent("e", "p", "v");
    MyTrackerEventMgr::StaticLogEvent("e");
    MyTrackerEventMgr::StaticLogEvent("e", "p", "v");
    MyTrackerEventMgr::SendEventBuff();
    GAEvent::UnlockAnimals();
    GAEvent::ChargeSource("video");
    GAEvent::CoinSpend("hint");
    GAEvent::ShopRewardCompleted();
    // Gives a hook that sends late, from a frame update or a timer, the chance to be caught.
    Run(0.5);
    EXPECT_TRUE(Records().empty());
}

}  // namespace
}  // namespace pawtrove::test
