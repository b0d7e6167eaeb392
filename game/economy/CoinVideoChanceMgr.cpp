/*
 * Runs the daily refill of coin-shop videos from a per-frame tick. The saved day is extended to
 * its last second and compared with the current local time, which either yields a countdown text
 * or triggers a refill that stores the new day. The allowance is set, not added to, so unused
 * videos and skipped days do not pile up.
 */
#include "game/economy/CoinVideoChanceMgr.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameTime.h"
#include "game/core/GameTimeMgr.h"

namespace pawtrove {

namespace {
constexpr const char* kLeftChanceKey = "CoinVideoLeftChance";
constexpr const char* kLastDayKey = "CoinVideoChanceLastRefleshDay";
}  // namespace

int CoinVideoChanceMgr::CoinVideoLeftChance() {
    return engine::PlayerPrefs::GetInt(kLeftChanceKey, kDailyChances);
}
void CoinVideoChanceMgr::SetCoinVideoLeftChance(int v) {
    engine::PlayerPrefs::SetInt(kLeftChanceKey, v);
}

std::string CoinVideoChanceMgr::CoinVideoChanceLastRefleshDay() {
    // Storing today on the first read gives the countdown a fixed day to run from, so a new
    // player's first refill comes at the next midnight.
    if (!engine::PlayerPrefs::HasKey(kLastDayKey)) {
        std::string today = GameTime().GetGameTimeWithDay();
        engine::PlayerPrefs::SetString(kLastDayKey, today);
        return today;
    }
    return engine::PlayerPrefs::GetString(kLastDayKey, "");
}
void CoinVideoChanceMgr::SetCoinVideoChanceLastRefleshDay(const std::string& v) {
    engine::PlayerPrefs::SetString(kLastDayKey, v);
}

void CoinVideoChanceMgr::RefleshTime() {
    PassedTime += engine::Time::DeltaTime();
    if (PassedTime < 0.5f) return;
    PassedTime = 0;

    GameTime now;
    const std::string lastDay = CoinVideoChanceLastRefleshDay();
    GameTime endOfDay = GameTime::Parse(lastDay + "_23_59_59");
    // Stays 0 when the saved day is unreadable, which leads into the refill branch below.
    int64_t remaining = 0;
    if (endOfDay.Valid()) {
        // The added second moves the target from 23:59:59 to midnight: at 23:59:59 one second
        // remains, and at 00:00:00 the sum is -1 + 1 = 0, which refills.
        remaining = int64_t(std::trunc(endOfDay.GetTimeSpaceSecond(now))) + 1;
    } else {
        // A damaged day cannot be counted down from; refill now, which
        // also stores a readable day again.
        engine::Log::Warning(std::string("CoinVideoChanceMgr: unreadable ") + kLastDayKey + " '" + lastDay +
                             "', refilling now");
    }
    if (remaining <= 0) {
        SetCoinVideoLeftChance(kDailyChances);
        SetCoinVideoChanceLastRefleshDay(now.GetGameTimeWithDay());
        leftTimeStrFormat_ = "00:00:00";
    } else {
        // A saved day far ahead of the clock can give more seconds than an int holds, so the value
        // is capped before it is narrowed.
        leftTimeStrFormat_ = GameTimeMgr::SecondsToHour(int(std::min<int64_t>(remaining, INT_MAX)));
    }
}

}  // namespace pawtrove
