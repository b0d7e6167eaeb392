/*
 * Turns game milestones into named events for the analytics sinks. Most reports raise a counter in
 * PlayerPrefs, so totals continue across launches, then send the padded total, a plain event and,
 * at chosen counts, an event with the number in its name. Fb feeds the event-analytics sink, Am
 * the app-metrics sink, and Flush asks the latter to upload. Two values live only on the
 * singleton: the level StartGame marks as a first play, which FinishGame reads, and the flag that
 * lets OnLogin report.
 */
#include "game/analytics/FlurryMgr.h"

#include <algorithm>
#include <initializer_list>

#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/AppMetricaEventMgr.h"
#include "game/analytics/FirebaseEventMgr.h"
#include "game/analytics/MyTrackerEventMgr.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

namespace {

using engine::PlayerPrefs;

// These strings are keys in players' saves. Changing one, even its spelling, would make that
// counter, maximum or marker start again from 0.
constexpr const char* kStartTotal = "FlurryEvent_StartTotal";
constexpr const char* kStartedMaxLv = "FlurryEvent_StartedMaxLv";
constexpr const char* kFinishTotal = "FlurryEvent_FinishTotal";
constexpr const char* kSkipedMaxLv = "FlurryEvent_SkipedMaxLv";
constexpr const char* kLoginTotal = "FlurryEvent_LoginTotal";
constexpr const char* kFirstOpenBeforeLoad = "FlurryEvent_FirstOpenBeforeLoad";
constexpr const char* kFirstOpenAfterLoad = "FlurryEvent_FirstOpenAfterLoad";
constexpr const char* kPopAdsRequestCount = "FlurryEvent_PopAdsRequestCount";
constexpr const char* kPopAdsRealShowCount = "FlurryEvent_PopAdsRealShowCount";
constexpr const char* kRewAdsShowCount = "FlurryEvent_RewAdsShowCount";
constexpr const char* kRewAdsFinishCount = "FlurryEvent_RewAdsFinishCount";

// A missing key reads as 0, so the first call stores and returns 1.
int Increment(const char* key) {
    int n = PlayerPrefs::GetInt(key, 0) + 1;
    PlayerPrefs::SetInt(key, n);
    return n;
}

// Raises the stored maximum to lv; true when it rose.
bool Raise(const char* key, int lv) {
    // An equal level is no rise: with 5 stored, 5 returns false and 6 returns true.
    if (PlayerPrefs::GetInt(key, 0) >= lv) return false;
    PlayerPrefs::SetInt(key, lv);
    return true;
}

bool OneOf(int n, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), n) != set.end();
}

void Fb(const std::string& name) {
    FirebaseEventMgr::LogFirebaseAnalytics(name);
}
// The value travels as text under the parameter name "default".
void Fb(const std::string& name, const std::string& value) {
    FirebaseEventMgr::LogFirebaseAnalytics(name, "default", value);
}
void Am(const std::string& name) {
    AppMetricaEventMgr::StaticLogEvent(name);
}
void Flush() {
    AppMetricaEventMgr::SendEventBuff();
}
std::string Fmt(int v) {
    return FlurryMgr::IntToFormatString(v);
}

}  // namespace

std::string FlurryMgr::IntToFormatString(int v) {
    // A number below 10 gets two zeros and a larger one gets one: 7 gives 007, 42 gives 042.
    return (v < 10 ? "00" : "0") + std::to_string(v);
}

void FlurryMgr::SendWindowEvents(const std::string& base) {
    int b = PlayerPrefsManager::LoginDays24Hours();
    // Day 13 is the last one inside the widest window, 24 * 14 = 336 hours.
    if (b < 0 || b > 13) return;
    // Sends one event for each window that still contains day b. Day 0 sends fourteen, with
    // suffixes 24, 48 and so on to 336; day 12 sends 312 and 336; day 13 sends only 336.
    for (int i = b; i <= 13; ++i) Fb(base + std::to_string(24 * (i + 1)));
}

void FlurryMgr::StartGame(int lv) {
    FlurryMgr& self = Instance();
    Increment(kStartTotal);
    // Cleared on every start, so a replay does not inherit the mark of an earlier first play.
    self.CurPlayLv_1st = -1;
    if (Raise(kStartedMaxLv, lv)) {
        self.CurPlayLv_1st = lv;
        // The app-metrics sink gets first plays up to level 30 only; the event-analytics sink gets
        // them all.
        if (lv <= 30) AppMetricaEventMgr::StaticLogEvent("am_level_1stPlay", "default", Fmt(lv));
        Fb("fb_level_1stPlay", Fmt(lv));
    }
}

void FlurryMgr::FinishGame(int lv, bool win) {
    // Losses count too, so n is the number of finished games, not of levels won.
    int n = Increment(kFinishTotal);
    // A first-play win needs the mark from StartGame. If level 5 is lost and started again, the
    // second start finds 5 already stored and leaves the mark at -1, so winning then sends no
    // 1stPlay&win.
    if (!win) {
        Fb("fb_level_fail", Fmt(lv));
    } else if (lv == Instance().CurPlayLv_1st) {
        Fb("fb_level_1stPlay&win", Fmt(lv));
    }
    Am("am_finish");
    Fb("fb_finish_total", Fmt(n));
    Fb("fb_finish");
    // The suffix is not padded: the fifth finish sends fb_finish_total with 005 and also
    // fb_finish_total_5.
    if (OneOf(n, {1, 3, 4, 5, 10, 15, 20})) Fb("fb_finish_total_" + std::to_string(n));
    Flush();
}

void FlurryMgr::Skip_1st(int lv) {
    Raise(kSkipedMaxLv, lv);
}

void FlurryMgr::TapContinue(int /*lv*/) {}
void FlurryMgr::TapReturn(int /*lv*/) {}

void FlurryMgr::PlayerPlayedTime(int m) {
    Fb("fb_playTime_mn_total", Fmt(m));
    // On day 0 this carries the minutes as a value, while the window events on the next line carry
    // none.
    if (PlayerPrefsManager::LoginDays24Hours() == 0) Fb("fb_playTime_mn_in24_total", Fmt(m));
    SendWindowEvents("fb_playTime_mn_in");
    if (OneOf(m, {1, 2, 3, 4, 5, 10, 15, 20})) Fb("fb_playTime_mn_total_" + std::to_string(m));
    Am("am_playTime_mn");
    Fb("fb_playTime_mn");
}

void FlurryMgr::RRDay(int day) {
    // Day 5 sends the total, fb_rrDay5 and the plain event; day 9 drops the numbered one, and day
    // 31 sends the plain event alone.
    if (day >= 1 && day <= 30) Fb("fb_rrDay_total", Fmt(day));
    if (day == 1) Am("am_rrDay1");
    if (day >= 1 && day <= 8) Fb("fb_rrDay" + std::to_string(day));
    Fb("fb_rrDay");
}

void FlurryMgr::RRDay_24h(int n) {
    Fb("fb_rrDay_24h_total", Fmt(n));
    Fb("fb_rrDay_24h");
    if (n >= 1 && n <= 8) Fb("fb_rrDay" + std::to_string(n) + "_24h");
}

void FlurryMgr::OnLogin() {
    FlurryMgr& self = Instance();
    // The flag is cleared below, so repeated calls neither count nor send until it is set again.
    if (!self.EnableLogLoginEvent) return;
    int total = Increment(kLoginTotal);
    self.EnableLogLoginEvent = false;
    Fb("fb_login_total", Fmt(total));
    Am("am_login");
    Fb("fb_login");
    Flush();
}

void FlurryMgr::OnFirstOpenBeforeLoad() {
    // The marker is in the save, so this goes out once per save and not once per launch.
    if (PlayerPrefs::GetInt(kFirstOpenBeforeLoad, 0) != 0) return;
    PlayerPrefs::SetInt(kFirstOpenBeforeLoad, 1);
    Fb("fb_1st_open_beforeLoad");
}

void FlurryMgr::OnFirstOpenAfterLoad() {
    if (PlayerPrefs::GetInt(kFirstOpenAfterLoad, 0) == 0) {
        PlayerPrefs::SetInt(kFirstOpenAfterLoad, 1);
        Am("am_1st_open_afterLoad");
        Fb("fb_1st_open_afterLoad");
    }
    // Outside the test on purpose of order: the upload is asked for on every call, after any
    // first-open event has been reported.
    Flush();
}

void FlurryMgr::Ads_Pop_Total() {
    int n = Increment(kPopAdsRequestCount);
    Fb("fb_pop_total", Fmt(n));
    Fb("fb_ads_pop");
    Am("am_ads_pop");
    SendWindowEvents("fb_ads_pop_in");
}

void FlurryMgr::Ads_Pop_Total_Real() {
    int n = Increment(kPopAdsRealShowCount);
    Fb("fb_ads_popR_total", Fmt(n));
    Fb("fb_ads_popR");
    Am("am_ads_popR");
    // The third showing sends no numbered event; the fifth sends one to each sink, ending in _5.
    if (OneOf(n, {1, 2, 5, 10})) {
        Am("am_ads_popR_total_" + std::to_string(n));
        Fb("fb_ads_popR_total_" + std::to_string(n));
    }
    SendWindowEvents("fb_ads_popR_in");
    Flush();
}

void FlurryMgr::Ads_Rew_Total_Show() {
    // Only the stored count changes; no event is sent.
    Increment(kRewAdsShowCount);
}

void FlurryMgr::Ads_Rew_Total_Finish() {
    int n = Increment(kRewAdsFinishCount);
    Fb("fb_ads_rewF_total", Fmt(n));
    Fb("fb_ads_rewF");
    Am("am_ads_rewF");
    if (OneOf(n, {1, 2, 3, 4, 5, 10, 15, 20})) Fb("fb_ads_rewF_total_" + std::to_string(n));
}

void FlurryMgr::ReportAdValue(int a) {
    // Above 30 the padded total stops, yet 40 still sends fb_ads_value_total_40 below.
    if (a <= 30) Fb("fb_ads_value_total", Fmt(a));
    Fb("fb_ads_value");
    if (OneOf(a, {10, 20, 30, 40})) Fb("fb_ads_value_total_" + std::to_string(a));
    SendWindowEvents("fb_ads_value_in");
}

void FlurryMgr::ReportAdRevenuePaid(AdRevenueFormat format, const AdImpressionData& impression) {
    AppMetricaEventMgr::ReportAdRevenue(format, impression);
    struct Source {
        const char* suffix;
        const char* param;  // the waterfall's is "defaul": the dashboards were built on it
        const std::string* value;
    };
    // Holds pointers into impression rather than copies, which is fine because the table ends with
    // this call.
    const Source sources[] = {{"_ads_revenue_network", "default", &impression.networkName},
                              {"_ads_revenue_dspName", "default", &impression.dspName},
                              {"_ads_revenue_waterfall", "defaul", &impression.waterfallName},
                              {"_ads_revenue_waterfall_test", "default", &impression.waterfallTestName}};
    for (const auto& s : sources)
        FirebaseEventMgr::LogFirebaseAnalytics(std::string("fb") + s.suffix, s.param, *s.value);
    for (const auto& s : sources) AddEvent(std::string("flu") + s.suffix, s.param, *s.value);
    for (const auto& s : sources)
        MyTrackerEventMgr::StaticLogEvent(std::string("mt") + s.suffix, s.param, *s.value);
    if (format == AdRevenueFormat::Other) return;
    FirebaseEventMgr::OnAdRevenuePaidEvent(impression.adUnitIdentifier, impression);
    // These names are also sent as plain events, for example fb_ads_popR from Ads_Pop_Total_Real,
    // so a bare count of one name mixes events with and without a value.
    switch (format) {
        case AdRevenueFormat::Banner:
            FirebaseEventMgr::LogValue("fb_ads_ban_click", impression.revenue);
            break;
        case AdRevenueFormat::Interstitial:
            FirebaseEventMgr::LogValue("fb_ads_popR", impression.revenue);
            // A day-0 interstitial reports its revenue under both names, so the two sums overlap
            // and must not be added.
            if (PlayerPrefsManager::LoginDays24Hours() == 0)
                FirebaseEventMgr::LogValue("fb_ads_popR_in24", impression.revenue);
            break;
        case AdRevenueFormat::Rewarded:
            FirebaseEventMgr::LogValue("fb_ads_rewF", impression.revenue);
            break;
        // Already returned above; the case keeps the switch complete.
        case AdRevenueFormat::Other:
            break;
    }
}

void FlurryMgr::ReportBannerClick() {
    Fb("fb_ads_ban_click");
}

void FlurryMgr::AddEvent(const std::string& /*eventId*/, const std::string& /*eventParam*/,
                         const std::string& /*param*/) {}

}  // namespace pawtrove
