#pragma once
// The game-analytics hub. No game-analytics service is wired in this build,
// so its sink (GALogEvent) sends nothing; what lasts are its persisted
// counters, which other features and later builds can read:
//   GAEventPlayerPlayedTime    +1 per second of play (Update, every frame)
//   GAEventLogedBeforeLoad     1 once BeforLoad ran
//   GAEventLogedAfterLoad      1 once AfterLoad ran
//   GAEventInHome              +1 per HomeEvent
//   GAEventTapedBlock          1 once TapBlockEvent ran
//   GAEventLevelEnterMaxLv     raised by LevelEventStart
//   GAEventPlayerStartGameTimes +1 per LevelEventStart
//   GAEventLevelFailedMaxLv    raised by LevelEventFailed
//   GAEventShowShopTimes       +1 per IntoShop
// Operations are static; GAEvent::Instance().Op() works as well. Main thread only.
#include <string>

#include "engine/core/Globals.h"

namespace pawtrove {

class GAEvent : public engine::Singleton<GAEvent> {
  public:
    explicit GAEvent(Key key) : Singleton(key) {}

    // Seconds accumulated towards the next counted second.
    float PassedTime = 0;
    // The last minute count passed to the sink.
    int PreMinutes = 0;

    // Start-up reset: PassedTime := 0, PreMinutes := the current minute count.
    static void ResetPlayTime();
    // Once a frame: counts whole seconds of scaled play time. A frame that
    // carries the accumulator past 1 s counts one second and drops the rest.
    static void Update();
    // Played seconds / 60, rounded up.
    static int CurrentMinuteCount();

    static void BeforLoad();
    static void AfterLoad();
    static void HomeEvent();
    static void TapBlockEvent();
    static void LevelEventStart(int lv);
    static void LevelEventFailed(int lv);
    static void IntoShop();

    // Passed to the sink only.
    static void UnlockAnimals();
    static void ChargeSource(const std::string& source);
    static void CoinSpend(const std::string& source);
    static void LevelEndRewardShow(int lv);
    static void LevelEndRewardFinished(int lv);
    static void ShopRewardShow();
    static void ShopRewardClick();
    static void ShopRewardStart();
    static void ShopRewardCompleted();

    // No effect at all.
    static void TapGuideContinueEvent() {}
    static void ShowMaxKeyEvent() {}
    static void TapUnlockEvent() {}
    static void LevelEventPass(int /*lv*/) {}

    // The sink: nothing is wired behind it.
    static void GALogEvent(const std::string& /*eventName*/) {}
    static void GALogEvent(const std::string& /*eventName*/, const std::string& /*p1*/,
                           const std::string& /*p2*/) {}
};

}  // namespace pawtrove
