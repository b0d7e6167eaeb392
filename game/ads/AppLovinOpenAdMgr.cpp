#include "game/ads/AppLovinOpenAdMgr.h"

#include "game/ads/AppOpenManager.h"

namespace pawtrove {

void AppLovinOpenAdMgr::OnApplicationPause(bool paused) {
    if (paused) {
        LostFocusTime = engine::WallClock::Now();
        return;
    }
    if (!LostFocusTime) return;  // a resume with no pause seen (the first one after start)
    // A clock set back gives a negative absence: no advert.
    if (engine::WallClock::NowEpoch() - LostFocusTime->epoch >= kAbsenceSeconds)
        AppOpenManager::Instance().ShowAdIfReady();
    LostFocusTime.reset();
}

}  // namespace pawtrove
