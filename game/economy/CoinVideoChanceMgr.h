#pragma once
// The coin shop's daily allowance of rewarded videos: "CoinVideoLeftChance"
// refills to 5 once the day of the last refill ("CoinVideoChanceLastRefleshDay",
// "Y_M_D") has ended, and LeftTimeStrFormat counts down to that moment.
// Start-up calls RefleshTime once a frame; main thread only.
#include <string>

#include "engine/core/Globals.h"

namespace pawtrove {

class CoinVideoChanceMgr : public engine::Singleton<CoinVideoChanceMgr> {
  public:
    explicit CoinVideoChanceMgr(Key key) : Singleton(key) {}

    static constexpr int kDailyChances = 5;

    // Coin-shop videos left today (default 5).
    static int CoinVideoLeftChance();
    static void SetCoinVideoLeftChance(int v);
    // The day of the last refill; an absent key reads as today and is
    // stored as such on that first read.
    static std::string CoinVideoChanceLastRefleshDay();
    static void SetCoinVideoChanceLastRefleshDay(const std::string& v);

    // Twice a second of scaled frame time: refills when the refill day is
    // over, else updates the countdown.
    void RefleshTime();

    // Time to the next refill, "hh:mm:ss" (hours at least two digits);
    // "00:00:00" right after a refill, "" before the first check.
    const std::string& LeftTimeStrFormat() const { return leftTimeStrFormat_; }

    // Seconds since the last check; starts at 1 so the first tick checks.
    float PassedTime = 1;

  private:
    std::string leftTimeStrFormat_;
};

}  // namespace pawtrove
