/*
 * Times the rating prompt: Update adds up frame time, and Rate opens the prompt once the interval
 * has passed for an unrated player beyond level 1.
 */
#include "game/screens/RateMgr.h"

#include "engine/core/Engine.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/ui/UIManager.h"

namespace pawtrove {

engine::Ref<RateMgr> RateMgr::instance_;

RateMgr* RateMgr::Instance() { return instance_.Get(); }

void RateMgr::Awake() {
    instance_ = this;
    PassedTime = 0;
}

void RateMgr::OnDestroy() {
    // A newer instance may already have taken the slot; only the registered one clears it.
    if (instance_.Get() == this) instance_ = nullptr;
}

void RateMgr::Update() { PassedTime += engine::Time::DeltaTime(); }

bool RateMgr::EnableRate() const {
    return PassedTime >= kInterval && PlayerPrefsManager::PlayerRated() == 0 && PlayerPrefsManager::CurrentLevel() > 1;
}

void RateMgr::Rate() {
    if (!EnableRate()) return;
    // Restarts the wait before showing, so a dismissed prompt returns no sooner than kInterval
    // later.
    PassedTime = 0;
    UIManager::ShowUI("UIRate");
}

}  // namespace pawtrove
