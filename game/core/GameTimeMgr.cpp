/*
 * Updates the saved login counters at launch and queues the matching analytics calls. One moment
 * is read first and serves both the calendar-day check and the 24-hour window, so both work from
 * the same time. The counters are stored at once, while the queued calls run seconds later and
 * read the counters at that point.
 */
#include "game/core/GameTimeMgr.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/analytics/AppMetricaEventMgr.h"
#include "game/analytics/FlurryMgr.h"
#include "game/core/GameTime.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

void GameTimeMgr::LoginGame() {
    using P = PlayerPrefsManager;
    GameTime now;
    std::string today = now.GetGameTimeWithDay();
    // The default "0-0-0" cannot equal a "Y_M_D" text, so a first launch counts as login day 1 and
    // RRDay receives 0.
    if (P::LastLoginDay() != today) {
        P::SetLoginDays(P::LoginDays() + 1);
        P::SetLastLoginDay(today);
        P::SetVideoForCoinChance(5);
        engine::DelayedCall(
            2.0f, [] { FlurryMgr::Instance().RRDay(PlayerPrefsManager::LoginDays() - 1); }, true);
        if (P::LoginDays() == 1)
            engine::DelayedCall(
                1.0f, [] { AppMetricaEventMgr::LogEvent("am_1st_open"); }, true);
    }

    std::string windowStart = P::LastLoginBefore24Hours();
    if (windowStart.empty()) {
        P::SetLastLoginBefore24Hours(now.GetGameTimeFull());
    } else {
        GameTime start = GameTime::Parse(windowStart);
        if (!start.Valid()) {
            // A damaged window start cannot be measured from; open a new
            // window now rather than never closing one again.
            engine::Log::Warning("GameTimeMgr: unreadable LastLoginBefore24Hours '" + windowStart +
                                 "', starting a new window");
            P::SetLastLoginBefore24Hours(now.GetGameTimeFull());
        } else {
            // Start minus now is negative once time has passed: a start 90000 seconds back gives s
            // = -90000, and 90000 >= 86400 closes the window. However long the gap, one launch
            // adds one, and the next window begins at this launch.
            auto s = int64_t(std::trunc(start.GetTimeSpaceSecond(now)));
            if (-s >= 86400) {
                P::SetLoginDays24Hours(P::LoginDays24Hours() + 1);
                engine::DelayedCall(
                    2.0f, [] { FlurryMgr::Instance().RRDay_24h(PlayerPrefsManager::LoginDays24Hours()); },
                    true);
                P::SetLastLoginBefore24Hours(now.GetGameTimeFull());
            }
        }
    }

    P::SetLoginTimes(P::LoginTimes() + 1);
    FlurryMgr::Instance().EnableLogLoginEvent = true;
    engine::DelayedCall(
        5.0f, [] { FlurryMgr::Instance().OnLogin(); }, true);
}

std::string GameTimeMgr::SecondsToHour(int second) {
    // 3725 gives h = 1, m = 2, s = 5, so "01:02:05". 35999 is 9:59:59, the last value whose hour
    // needs a leading zero.
    int h = second / 3600, m = (second % 3600) / 60, s = (second % 3600) % 60;
    std::string hs = (second <= 35999 ? "0" : "") + std::to_string(h);
    std::string ms = (m <= 9 ? "0" : "") + std::to_string(m);
    std::string ss = (s <= 9 ? "0" : "") + std::to_string(s);
    return hs + ":" + ms + ":" + ss;
}

}  // namespace pawtrove
