#include "game/core/AppState.h"

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/FlurryMgr.h"
#include "game/analytics/GAEvent.h"
#include "game/collection/UnlockManager.h"
#include "game/core/GameTimeMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/economy/CoinVideoChanceMgr.h"
#include "game/leaderboard/CountryCode.h"
#include "game/leaderboard/DatabaseMgr.h"
#include "game/leaderboard/MySqlConnectMgr.h"
#include "game/leaderboard/SpritesMgr.h"
#include "game/puzzle/GameLevelMgr.h"
#include "game/screens/NetworkNotice.h"
#include "game/screens/SaveNotice.h"
#include "game/ui/LanguageMgr.h"

namespace pawtrove {

int AppState::RecordedMinutes() {
    return engine::PlayerPrefs::GetInt("RecordedMinutes", 0);
}
void AppState::SetRecordedMinutes(int v) {
    engine::PlayerPrefs::SetInt("RecordedMinutes", v);
}

void AppState::Awake() {
    LanguageMgr::Instance().LoadLanguage();
    FlurryMgr::Instance();
    GameTimeMgr::Instance().LoginGame();
    UnlockManager::Instance().Init();
    GameLevel::GameLevelMgr::Instance().LoadLevel();
    GameLevel::GameLevelMgr::Instance().LoadCoinLevels();
    GAEvent::ResetPlayTime();
    MySqlConnectMgr::Instance().Init();
    SpritesMgr::Instance().Init();
    DatabaseMgr::ConnectPlayFlow();
    Claim(this);
}

void AppState::Start() {
    GAEvent::Instance().BeforLoad();
    PlayerPrefsManager::Instance().InitDayWeek();
    // A device without a region keeps the last usable code, so the player
    // stays on the leaderboard (the server refuses an empty code).
    PlayerPrefsManager::SetPlayerCountry(
        CountryCode::ForLaunch(engine::Device::Region(), PlayerPrefsManager::PlayerCountry()));
    // Settle the player's permanent id at the first launch, so it is the
    // same from the first frame on, whoever reads it first.
    PlayerPrefsManager::PlayerGuid();
    // Probe the leaderboard once at start; the answer comes back through
    // the result queue and nothing waits for it.
    MySqlConnectMgr::Instance().ConnectToMySql(nullptr);
}

void AppState::AddPlayTime(float seconds) {
    GamePassedTime += seconds;
    if (GamePassedTime >= 60.0f) {
        GamePassedTime = 0;  // the part above a minute is dropped
        SetRecordedMinutes(RecordedMinutes() + 1);
        FlurryMgr::Instance().PlayerPlayedTime(RecordedMinutes());
    }
}

void AppState::Update() {
    AddPlayTime(engine::Time::DeltaTime());
    CoinVideoChanceMgr::Instance().RefleshTime();
    GAEvent::Instance().Update();
}

void AppState::LateUpdate() {
    NetworkNotice::CheckReachability();
    SaveNotice::Check();
}

void AppState::OnDestroy() {
    Release(this);
}

}  // namespace pawtrove
