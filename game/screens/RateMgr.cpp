/*
 * Adds up frame time and opens the rating pop-up once the elapsed time, the saved rating mark and
 * the level all allow it.
 */
#include "game/screens/RateMgr.h"

#include "engine/core/Engine.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/ui/UIManager.h"

namespace pawtrove {

void RateMgr::Awake() {
    Claim(this);
    PassedTime = 0;
}

void RateMgr::OnDestroy() {
    Release(this);
}

void RateMgr::Update() {
    PassedTime += engine::Time::DeltaTime();
}

bool RateMgr::EnableRate() const {
    return PassedTime >= kInterval && PlayerPrefsManager::PlayerRated() == 0 &&
           PlayerPrefsManager::CurrentLevel() > 1;
}

void RateMgr::Rate() {
    if (!EnableRate()) return;
    // Restarts only when the pop-up is requested; a refused call keeps the time gathered.
    PassedTime = 0;
    UIManager::ShowUI("UIRate");
}

}  // namespace pawtrove
