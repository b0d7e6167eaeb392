// The analytics hubs: counters, gates, milestones and window events, read
// from what reached the services.
#include <functional>
#include <set>

#include "AnalyticsFixture.h"
#include "game/analytics/AppMetricaEventMgr.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove::test {
namespace {

using engine::PlayerPrefs;
using Tokens = std::vector<std::string>;

// Both live sinks up, as in a launch whose analytics came up.
class EventHubTest : public AnalyticsFixture {
  protected:
    // The base set-up runs first and the records are cleared last. Creating the sink component
    // makes an Activate call on the service, which would otherwise stand at the head of what a
    // test reads.
    void SetUp() override {
        AnalyticsFixture::SetUp();
        NewNode("Analytics")->AddComponent<AppMetricaEventMgr>();
        // Set by hand in place of the platform's own answer, so that plain events go straight to
        // the service instead of waiting for it.
        AnalyticsManager::FirebaseInitialized = true;
        ClearRecords();
    }
};

// Three games are followed through the hub: level 1 won, level 31 lost, level 31 won. TakeSent
// hands over what was sent and empties the list, so each comparison covers just the calls since
// the one before it.
TEST_F(EventHubTest, FirstPlaysAndFirstPlayWins) {
    FlurryMgr::StartGame(1);
    EXPECT_EQ(TakeSent(), (Tokens{"am am_level_1stPlay default=001", "fb fb_level_1stPlay default=001"}));
    // The level now being played for the first time. FinishGame reports the first-play win while
    // this holds the level being won.
    EXPECT_EQ(FlurryMgr::Instance().CurPlayLv_1st, 1);
    FlurryMgr::FinishGame(1, true);
    EXPECT_EQ(TakeSent(),
              (Tokens{"fb fb_level_1stPlay&win default=001", "am am_finish", "fb fb_finish_total default=001",
                      "fb fb_finish", "fb fb_finish_total_1", "am <flush>"}));

    // Level 31: first play is reported to the event service only.
    FlurryMgr::StartGame(31);
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_level_1stPlay default=031"}));
    FlurryMgr::FinishGame(31, false);
    // A lost game still raises the finish total, here to 002. Two is not one of the numbered
    // finishes, so no fb_finish_total_2 follows, whereas totals 1 and 3 each bring one.
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_level_fail default=031", "am am_finish",
                                  "fb fb_finish_total default=002", "fb fb_finish", "am <flush>"}));
    // Replaying it is no first play, and winning it now is no first-play win.
    FlurryMgr::StartGame(31);
    // -1 means that no first play is under way. That is why the win below brings no
    // fb_level_1stPlay&win.
    EXPECT_EQ(FlurryMgr::Instance().CurPlayLv_1st, -1);
    FlurryMgr::FinishGame(31, true);
    EXPECT_EQ(TakeSent(), (Tokens{"am am_finish", "fb fb_finish_total default=003", "fb fb_finish",
                                  "fb fb_finish_total_3", "am <flush>"}));

    // Levels 1, 31 and 31 again make three starts, and the replay counts as a start like the
    // others. The finish total takes in the two wins and the loss alike.
    EXPECT_EQ(PlayerPrefs::GetInt("FlurryEvent_StartTotal"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("FlurryEvent_StartedMaxLv"), 31);
    EXPECT_EQ(PlayerPrefs::GetInt("FlurryEvent_FinishTotal"), 3);

    // Counting only: skips and rewarded-video starts send nothing.
    FlurryMgr::Skip_1st(7);
    // A lower level after a higher one must leave the stored maximum alone: 7, then 4, still reads
    // 7 below.
    FlurryMgr::Skip_1st(4);
    FlurryMgr::Ads_Rew_Total_Show();
    FlurryMgr::Ads_Rew_Total_Show();
    FlurryMgr::TapContinue(2);
    FlurryMgr::TapReturn(2);
    FlurryMgr::AddEvent("id", "param", "value");
    EXPECT_EQ(PlayerPrefs::GetInt("FlurryEvent_SkipedMaxLv"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("FlurryEvent_RewAdsShowCount"), 2);
    // Sent is compared with nothing since the last TakeSent, so this also covers the two taps and
    // AddEvent, which have no counter checked here.
    EXPECT_TRUE(Sent().empty());
}

// Each numbered event fires exactly once, on the call that reaches its number.
TEST_F(EventHubTest, MilestonesFireOnceAtTheirCount) {
    // One counted report and the numbers at which it adds a numbered event. Where the call ignores
    // i, the hub counts the calls itself. Where it passes i on, as for minutes and ad value, the
    // argument is the number that must match.
    struct Row {
        const char* name;
        std::function<void(int)> call;  // the i-th call, i from 1
        // Starts of the tokens to look for, in the order sent. The closing underscore matters: "fb
        // fb_finish_total_" takes in fb_finish_total_3 but passes over "fb fb_finish_total
        // default=003", which is sent on the same call.
        std::vector<std::string> prefixes;
        std::set<int> milestones;
    } rows[] = {
        {"finished levels",
         [](int) { FlurryMgr::FinishGame(3, false); },
         {"fb fb_finish_total_"},
         {1, 3, 4, 5, 10, 15, 20}},
        {"minutes played",
         [](int i) { FlurryMgr::PlayerPlayedTime(i); },
         {"fb fb_playTime_mn_total_"},
         {1, 2, 3, 4, 5, 10, 15, 20}},
        {"interstitials shown",
         [](int) { FlurryMgr::Ads_Pop_Total_Real(); },
         {"am am_ads_popR_total_", "fb fb_ads_popR_total_"},
         {1, 2, 5, 10}},
        {"rewarded videos finished",
         [](int) { FlurryMgr::Ads_Rew_Total_Finish(); },
         {"fb fb_ads_rewF_total_"},
         {1, 2, 3, 4, 5, 10, 15, 20}},
        {"ad value",
         [](int i) { FlurryMgr::ReportAdValue(i); },
         {"fb fb_ads_value_total_"},
         {10, 20, 30, 40}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The counters live in the saved preferences, so a row that did not wipe them would begin
        // at the count an earlier row or test left behind.
        PlayerPrefs::DeleteAll();
        PlayerPrefsManager::SetLoginDays24Hours(20);  // no window events in the way
        ClearRecords();
        // 45 calls go past the highest milestone in the table, 40, so an event that fired again or
        // at an unlisted number would show up as an unexpected token.
        for (int i = 1; i <= 45; ++i) {
            row.call(i);
            Tokens got;
            for (const auto& t : TakeSent())
                for (const auto& p : row.prefixes)
                    if (t.starts_with(p)) got.push_back(t);
            Tokens want;
            // At a milestone there is one token per prefix; at other numbers the list stays empty.
            // For interstitials, call 5 wants am_ads_popR_total_5 and then fb_ads_popR_total_5,
            // and call 6 wants nothing.
            if (row.milestones.count(i))
                for (const auto& p : row.prefixes) want.push_back(p + std::to_string(i));
            EXPECT_EQ(got, want) << "call " << i;
        }
    }
}

// Compares whole lists, so the order of total, plain and numbered events is part of the check.
// Totals are padded to three digits, as in 001 or 025.
TEST_F(EventHubTest, CountedReportsCarryTheirTotals) {
    // Twenty closed windows lie past the last reporting window, so no first-day or window event
    // joins the exact lists below.
    PlayerPrefsManager::SetLoginDays24Hours(20);
    FlurryMgr::Ads_Pop_Total();
    FlurryMgr::Ads_Pop_Total();
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_pop_total default=001", "fb fb_ads_pop", "am am_ads_pop",
                                  "fb fb_pop_total default=002", "fb fb_ads_pop", "am am_ads_pop"}));
    FlurryMgr::Ads_Pop_Total_Real();
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_ads_popR_total default=001", "fb fb_ads_popR", "am am_ads_popR",
                                  "am am_ads_popR_total_1", "fb fb_ads_popR_total_1", "am <flush>"}));
    FlurryMgr::Ads_Rew_Total_Finish();
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_ads_rewF_total default=001", "fb fb_ads_rewF", "am am_ads_rewF",
                                  "fb fb_ads_rewF_total_1"}));
    // 25 is no milestone for minutes, so the total and the two plain events go out with no
    // numbered one after them.
    FlurryMgr::PlayerPlayedTime(25);
    EXPECT_EQ(TakeSent(),
              (Tokens{"fb fb_playTime_mn_total default=025", "am am_playTime_mn", "fb fb_playTime_mn"}));

    // The ad value's total is reported up to 30 only.
    FlurryMgr::ReportAdValue(30);
    EXPECT_EQ(TakeSent(),
              (Tokens{"fb fb_ads_value_total default=030", "fb fb_ads_value", "fb fb_ads_value_total_30"}));
    FlurryMgr::ReportAdValue(40);
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_ads_value", "fb fb_ads_value_total_40"}));
    // The save store's ad value reports through the hub, in whole points.
    PlayerPrefsManager::SetPlayerAdValue(5.9f);
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_ads_value_total default=005", "fb fb_ads_value"}));
}

// The days sit on the edges of three ranges. The plain event goes out on every day tried, the
// total for 1 to 30 but not for 0 or 31, and the numbered event up to day 8 but not on 9. Day 1
// alone also reaches the metrics service.
TEST_F(EventHubTest, ReturnDayReports) {
    struct Case {
        int day;
        Tokens want;
    } rrDay[] = {
        {0, {"fb fb_rrDay"}},
        {1, {"fb fb_rrDay_total default=001", "am am_rrDay1", "fb fb_rrDay1", "fb fb_rrDay"}},
        {8, {"fb fb_rrDay_total default=008", "fb fb_rrDay8", "fb fb_rrDay"}},
        {9, {"fb fb_rrDay_total default=009", "fb fb_rrDay"}},
        {30, {"fb fb_rrDay_total default=030", "fb fb_rrDay"}},
        {31, {"fb fb_rrDay"}},
    };
    for (const auto& c : rrDay) {
        SCOPED_TRACE(c.day);
        FlurryMgr::RRDay(c.day);
        EXPECT_EQ(TakeSent(), c.want);
    }
    // The 24-hour variant sends its plain event before the numbered one, the reverse of RRDay, and
    // nothing to the metrics service, not even on day 1.
    Case rr24[] = {
        {1, {"fb fb_rrDay_24h_total default=001", "fb fb_rrDay_24h", "fb fb_rrDay1_24h"}},
        {8, {"fb fb_rrDay_24h_total default=008", "fb fb_rrDay_24h", "fb fb_rrDay8_24h"}},
        {9, {"fb fb_rrDay_24h_total default=009", "fb fb_rrDay_24h"}},
    };
    for (const auto& c : rr24) {
        SCOPED_TRACE(c.day);
        FlurryMgr::RRDay_24h(c.day);
        EXPECT_EQ(TakeSent(), c.want);
    }
}

TEST_F(EventHubTest, LoginIsReportedOncePerOpenedGate) {
    FlurryMgr::OnLogin();
    EXPECT_TRUE(TakeSent().empty()) << "gate closed";

    FlurryMgr::Instance().EnableLogLoginEvent = true;
    FlurryMgr::OnLogin();
    FlurryMgr::OnLogin();
    EXPECT_EQ(TakeSent(),
              (Tokens{"fb fb_login_total default=001", "am am_login", "fb fb_login", "am <flush>"}));
    // The first report shut the gate itself, which is why the second OnLogin above added nothing.
    EXPECT_FALSE(FlurryMgr::Instance().EnableLogLoginEvent);

    FlurryMgr::Instance().EnableLogLoginEvent = true;  // the next launch
    FlurryMgr::OnLogin();
    // Opening the gate again does not restart the count: the login total carries on from 001 to
    // 002.
    EXPECT_EQ(TakeSent().front(), "fb fb_login_total default=002");
}

TEST_F(EventHubTest, FirstOpenFlagsReportOnce) {
    FlurryMgr::OnFirstOpenBeforeLoad();
    FlurryMgr::OnFirstOpenBeforeLoad();
    EXPECT_EQ(TakeSent(), (Tokens{"fb fb_1st_open_beforeLoad"}));
    FlurryMgr::OnFirstOpenAfterLoad();
    FlurryMgr::OnFirstOpenAfterLoad();
    // The upload request goes out on every call, the events once.
    EXPECT_EQ(TakeSent(),
              (Tokens{"am am_1st_open_afterLoad", "fb fb_1st_open_afterLoad", "am <flush>", "am <flush>"}));
    // The once-only rule rests on these saved flags, so clearing either key would let its event go
    // out again.
    EXPECT_EQ(PlayerPrefs::GetInt("FlurryEvent_FirstOpenBeforeLoad"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FlurryEvent_FirstOpenAfterLoad"), 1);
}

TEST_F(EventHubTest, WindowEventsAndFirstDayGatesFollowClosedWindows) {
    // Builds the expected tokens from the first window still open up to index 13. Index i stands
    // for 24 * (i + 1) hours, so 0 gives X_in24, 5 gives X_in144 and 13 gives X_in336.
    auto window = [](int from) {
        Tokens t;
        for (int i = from; i <= 13; ++i) t.push_back("fb X_in" + std::to_string(24 * (i + 1)));
        return t;
    };
    // With n windows closed, the events for windows n to 13 are sent. At 14 and beyond nothing is
    // left to send, and a negative count sends nothing rather than all of them.
    struct Case {
        int closedWindows;
        Tokens want;
        bool firstDay;
    } cases[] = {
        {0, window(0), true}, {5, window(5), false}, {13, {"fb X_in336"}, false},
        {14, {}, false},      {40, {}, false},       {-1, {}, false},
    };
    // The helper is checked before it is used, so that a slip in its range cannot quietly agree
    // with the hub.
    ASSERT_EQ(window(0).size(), 14u);
    ASSERT_EQ(window(0).front(), "fb X_in24");
    AdImpressionData impression;
    impression.revenue = 0.25;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closedWindows);
        PlayerPrefsManager::SetLoginDays24Hours(c.closedWindows);
        FlurryMgr::SendWindowEvents("X_in");
        EXPECT_EQ(TakeSent(), c.want);

        // The two reports below send other events as well, so one token is searched for instead of
        // comparing the whole list.
        auto has = [](const Tokens& t, const std::string& s) {
            return std::find(t.begin(), t.end(), s) != t.end();
        };
        // The in24 events belong to the first window: they appear with 0 closed windows and are
        // gone with 5, and also with -1.
        FlurryMgr::PlayerPlayedTime(7);
        EXPECT_EQ(has(TakeSent(), "fb fb_playTime_mn_in24_total default=007"), c.firstDay);
        FlurryMgr::ReportAdRevenuePaid(AdRevenueFormat::Interstitial, impression);
        EXPECT_EQ(has(TakeSent(), "fb fb_ads_popR_in24 value=0.25"), c.firstDay);
    }
}

// Drives the game-analytics play clock from a scene component's Update, as
// the start-up component does.
struct PlayClockDriver : engine::Component {
    const char* TypeName() const override { return "PlayClockDriver"; }
    void Update() override { GAEvent::Update(); }
};

TEST_F(EventHubTest, GameAnalyticsCountsWholeSecondsOfScaledPlay) {
    auto* driver = NewNode("Clock")->AddComponent<PlayClockDriver>();
    (void)driver;
    GAEvent::ResetPlayTime();
    for (int i = 0; i < 8; ++i) Eng().Frame(0.25f);  // 2 s, exact in binary
    EXPECT_EQ(PlayerPrefs::GetInt("GAEventPlayerPlayedTime"), 2);

    // A long frame counts one second and drops the rest.
    Eng().Frame(0.75f);
    // The earlier 0.75 s plus 1.9 s makes 2.65 s, yet the count goes from 2 to 3 and the remaining
    // 1.65 s is thrown away, leaving PassedTime at exactly zero.
    Eng().Frame(1.9f);
    EXPECT_EQ(PlayerPrefs::GetInt("GAEventPlayerPlayedTime"), 3);
    EXPECT_EQ(GAEvent::Instance().PassedTime, 0.0f);

    // Paused game: nothing counts.
    Eng().SetTimeScale(0);
    // At normal speed these frames would add 5 s. With the time scale at zero the count must stay
    // at 3.
    for (int i = 0; i < 20; ++i) Eng().Frame(0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("GAEventPlayerPlayedTime"), 3);
    Eng().SetTimeScale(1);

    // Minutes are the played seconds over 60, rounded up.
    struct Case {
        int seconds, minutes;
    } minutes[] = {{0, 0}, {1, 1}, {60, 1}, {61, 2}, {120, 2}, {121, 3}};
    for (const auto& c : minutes) {
        PlayerPrefs::SetInt("GAEventPlayerPlayedTime", c.seconds);
        EXPECT_EQ(GAEvent::CurrentMinuteCount(), c.minutes) << c.seconds;
    }
    PlayerPrefs::SetInt("GAEventPlayerPlayedTime", 59);
    // The reset keeps the stored seconds and works out the minute from them again: 59 s gives
    // minute 1. Two more seconds make 61, which rounds up to minute 2.
    GAEvent::ResetPlayTime();
    EXPECT_EQ(GAEvent::Instance().PreMinutes, 1);
    for (int i = 0; i < 8; ++i) Eng().Frame(0.25f);  // 61 s
    EXPECT_EQ(GAEvent::Instance().PreMinutes, 2);
}

TEST_F(EventHubTest, GameAnalyticsFlagsAndMaxima) {
    struct Step {
        const char* name;
        std::function<void()> call;
        const char* key;
        // The pair tells a flag from a counter: 1 and 1 is a flag that stays set, 1 and 2 a count
        // that grows with each call.
        int afterOnce, afterTwice;
    } steps[] = {
        {"BeforLoad", [] { GAEvent::BeforLoad(); }, "GAEventLogedBeforeLoad", 1, 1},
        {"AfterLoad", [] { GAEvent::AfterLoad(); }, "GAEventLogedAfterLoad", 1, 1},
        {"HomeEvent", [] { GAEvent::HomeEvent(); }, "GAEventInHome", 1, 2},
        {"TapBlockEvent", [] { GAEvent::TapBlockEvent(); }, "GAEventTapedBlock", 1, 1},
        {"IntoShop", [] { GAEvent::IntoShop(); }, "GAEventShowShopTimes", 1, 2},
        {"LevelEventStart", [] { GAEvent::LevelEventStart(6); }, "GAEventPlayerStartGameTimes", 1, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.call();
        EXPECT_EQ(PlayerPrefs::GetInt(s.key), s.afterOnce);
        s.call();
        EXPECT_EQ(PlayerPrefs::GetInt(s.key), s.afterTwice);
    }
    // The table has already started level 6 twice. This third start raises the count to 3, while
    // the lower level leaves the maximum at 6. The failed levels 9 and then 2 show the same rule.
    GAEvent::LevelEventStart(4);
    GAEvent::LevelEventFailed(9);
    GAEvent::LevelEventFailed(2);
    EXPECT_EQ(PlayerPrefs::GetInt("GAEventLevelEnterMaxLv"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("GAEventPlayerStartGameTimes"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("GAEventLevelFailedMaxLv"), 9);
    EXPECT_TRUE(Sent().empty()) << "the game-analytics sink sends nothing";
}

}  // namespace
}  // namespace pawtrove::test
