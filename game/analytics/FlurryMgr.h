#pragma once
// The main analytics hub. Game code calls one operation per happening; the
// hub keeps the persisted counters and once-only flags and decides which
// events go to the event-analytics sink ("fb_" names) and the app-metrics sink
// ("am_" names). The operations are static so callers need not hold the hub;
// FlurryMgr::Instance().Op() works as well.
//
// Persisted counters (preference store, integers, default 0):
//   FlurryEvent_StartTotal, FlurryEvent_StartedMaxLv, FlurryEvent_FinishTotal,
//   FlurryEvent_SkipedMaxLv, FlurryEvent_LoginTotal,
//   FlurryEvent_FirstOpenBeforeLoad, FlurryEvent_FirstOpenAfterLoad,
//   FlurryEvent_PopAdsRequestCount, FlurryEvent_PopAdsRealShowCount,
//   FlurryEvent_RewAdsShowCount, FlurryEvent_RewAdsFinishCount
//
// Main thread only.
#include <string>

#include "engine/core/Globals.h"
#include "game/analytics/AdImpressionData.h"

namespace pawtrove {

class FlurryMgr : public engine::Singleton<FlurryMgr> {
  public:
    explicit FlurryMgr(Key key) : Singleton(key) {}

    // The level whose current play is its first ever, or -1. Set by StartGame.
    int CurPlayLv_1st = -1;
    // The login gate: opened once per launch by the login count, closed by OnLogin.
    bool EnableLogLoginEvent = false;

    // A level starts / ends (lost or won) / is skipped.
    static void StartGame(int lv);
    static void FinishGame(int lv, bool win);
    static void Skip_1st(int lv);
    // Taps on the result screens; nothing is reported for them.
    static void TapContinue(int lv);
    static void TapReturn(int lv);
    // Each new whole minute of play, with the total over all launches.
    static void PlayerPlayedTime(int minutes);
    // Retention: the return day (login days - 1) and the count of closed 24-hour windows.
    static void RRDay(int day);
    static void RRDay_24h(int n);
    // The launch's login report, once, while the gate is open.
    static void OnLogin();
    static void OnFirstOpenBeforeLoad();
    static void OnFirstOpenAfterLoad();
    // Interstitial asked for / shown; rewarded video started / rewarded.
    static void Ads_Pop_Total();
    static void Ads_Pop_Total_Real();
    static void Ads_Rew_Total_Show();
    static void Ads_Rew_Total_Finish();

    // A write of the player's ad value, in whole points.
    static void ReportAdValue(int a);
    // One paid advert impression, the one place this sequence lives: the
    // app-metrics revenue record, the four revenue-source events to each of
    // the three event services (fb, flu, mt), then (not for Other) the
    // impression events and the format's value event carrying the revenue.
    static void ReportAdRevenuePaid(AdRevenueFormat format, const AdImpressionData& impression);
    // A tap on the banner.
    static void ReportBannerClick();

    // "00" + digits below 10, else "0" + digits (5 -> "005", 25 -> "025", 120 -> "0120").
    static std::string IntToFormatString(int v);
    // Hook for a further analytics service; none is wired, so it does nothing.
    static void AddEvent(const std::string& eventId, const std::string& eventParam, const std::string& param);

    // For base X and b = LoginDays24Hours in 0..13: the plain events X24,
    // X48, ... from 24 * (b + 1) up to X336; none for any other b.
    static void SendWindowEvents(const std::string& base);
};

}  // namespace pawtrove
