/*
 * Runs a level from start to result: it picks the board for a level number, hands it to the scene,
 * forwards undo, restart and hint to it, and records progress when the level is passed or skipped.
 * The board state stays in the scene, so the counts are read from there on demand and are 0
 * without one. PlayingLevel ties the steps together, so a level has to be started before its
 * result is recorded.
 */
#include "game/puzzle/PlayMgr.h"

#include "engine/core/Log.h"
#include "game/analytics/FlurryMgr.h"
#include "game/collection/UnlockManager.h"
#include "game/core/MessageMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/puzzle/GameLevelMgr.h"
#include "game/puzzle/board/GamePrefabMgr.h"
#include "game/puzzle/board/SceneMgr.h"
#include "game/puzzle/rules/LevelSet.h"
#include "game/ui/UIManager.h"

namespace pawtrove {

int32_t PlayMgr::GetExpandLv(int32_t level, int32_t levelCount) {
    return GameLevel::GetExpandLv(level, levelCount);
}

void PlayMgr::Play(int32_t level) {
    auto& levels = GameLevel::GameLevelMgr::Instance();
    // Checked before any look-up, so an empty set is reported by this one line
    // and the board is left exactly as it was.
    if (levels.LevelCount() <= 0) {
        engine::Log::Error("PlayMgr: no level set loaded; level " + std::to_string(level) + " not started");
        return;
    }
    // The level number may lie beyond the loaded set, so it is mapped to an index for the
    // look-ups. The original number is still the one used for progress and analytics.
    const int32_t index = GetExpandLv(level, levels.LevelCount());
    const GameLevel::Level* board = levels.GetLevelByIndex(index);
    if (!board) return;  // the look-up has said why
    PlayLevel(level, *board, levels.GetCoinsPositionIndex(index));
}

void PlayMgr::PlayLevel(int32_t level, const GameLevel::Level& board, const std::vector<int32_t>& keyList) {
    PlayingLevel = level;
    if (SceneMgr* scene = SceneMgr::Current())
        scene->InitScene(board, keyList);
    else
        engine::Log::Warning("PlayMgr: no board in the scene to play level " + std::to_string(level));
    // Raised only, so replaying an earlier level does not lower the record.
    if (PlayerPrefsManager::PlayerMaxEnterLevel() < level) PlayerPrefsManager::SetPlayerMaxEnterLevel(level);
    FlurryMgr::StartGame(PlayingLevel);
}

bool PlayMgr::Undo() {
    SceneMgr* scene = SceneMgr::Current();
    return scene && scene->Undo();
}

void PlayMgr::Restart() {
    if (SceneMgr* scene = SceneMgr::Current()) scene->Restart();
}

void PlayMgr::Hint() {
    if (SceneMgr* scene = SceneMgr::Current()) scene->HintAnimalsGroup();
}

int32_t PlayMgr::GetAnimalsCount() const {
    SceneMgr* scene = SceneMgr::Current();
    return scene ? scene->AnimalsCount() : 0;
}

int32_t PlayMgr::GetPlantsCount() const {
    SceneMgr* scene = SceneMgr::Current();
    return scene ? scene->PlantsCount() : 0;
}

float PlayMgr::GetAnimalsRate() const {
    // Example: 6 animals and 4 plants give 6 / 10 = 0.6.
    const float a = float(GetAnimalsCount()), p = float(GetPlantsCount());
    // An empty board would divide by zero; nobody holds a share of nothing.
    return a + p > 0 ? a / (a + p) : 0.0f;
}

void PlayMgr::CompletedAct() {
    // A tie counts as a pass: 5 animals against 5 plants is enough. Progress is recorded before
    // the screen is told to show the result.
    if (GetAnimalsCount() >= GetPlantsCount()) SuccessAct();
    if (auto screen = UIPlay.lock()) screen->ShowPAInfo();
}

void PlayMgr::Upload() {
    if (UploadPlayerRecord)
        UploadPlayerRecord();
    else
        engine::Log::Info("PlayMgr: leaderboard upload not connected; record kept locally");
}

void PlayMgr::SuccessAct() {
    // Only a level at or past the player's progress earns anything. With CurrentLevel at 8,
    // passing level 5 again unlocks nothing and adds no blocks.
    if (PlayingLevel < PlayerPrefsManager::CurrentLevel()) return;
    PlayerPrefsManager::AdvanceCurrentLevel();
    UnlockManager::Instance().UnlockAnimalByPassLevel(PlayingLevel);
    // Read from the live board, so this must run before the scene is given another level.
    const int32_t cells = GetAnimalsCount();
    PlayerPrefsManager::AddPlayerTotalGetedBlocks(cells);
    PlayerPrefsManager::AddPlayerTotalGetedBlocksInWeek(cells);
    Upload();
}

void PlayMgr::GotoCompletedPanel() {
    FlurryMgr::FinishGame(PlayingLevel, true);
    UIManager::HideUI("UIPlay");
    UIManager::ShowUI("UICompleted");
}

void PlayMgr::GotoFailedPanel() {
    FlurryMgr::FinishGame(PlayingLevel, false);
    UIManager::HideUI("UIPlay");
    UIManager::ShowUI("UIFailed");
}

void PlayMgr::Skip() {
    FlurryMgr::Skip_1st(PlayingLevel);
    // Skipping advances progress and can unlock an animal as a pass does, but adds no blocks to
    // the totals. On a replayed earlier level this part is passed over.
    if (PlayingLevel >= PlayerPrefsManager::CurrentLevel()) {
        PlayerPrefsManager::AdvanceCurrentLevel();
        Upload();
        std::string id = UnlockManager::Instance().UnlockAnimalByPassLevel(PlayingLevel);
        if (!id.empty()) {
            UIManager::ShowUI("UIUnlockTip");
            // Sent after ShowUI, so the tip screen has been asked for before the id goes out.
            MessageMgr::SendMessage("UnlockMessage", MessageKeyValue{"UnlockId", id});
        }
    }
    HideAllTip();
    // CurrentLevel is read after any advance above. Skipping a replayed level therefore leads to
    // the player's current level, not to the one after the replayed level.
    Play(PlayerPrefsManager::CurrentLevel());
}

void PlayMgr::UpdateUICoin(int32_t count) {
    if (auto screen = UIPlay.lock()) screen->UpdateCoinCount(count);
}

void PlayMgr::HideAllTip() {
    if (SceneMgr* scene = SceneMgr::Current()) scene->HideAllTip();
}

std::string PlayMgr::GetSelectedAnimalPrefab() const {
    GamePrefabMgr* prefabs = GamePrefabMgr::Current();
    return prefabs ? prefabs->GetRealAnimalPrefab() : "";
}

// The choice held by the prefab manager wins; the saved selection is used when there is no manager
// or its id is empty.
std::string PlayMgr::PlayingAnimalId() const {
    GamePrefabMgr* prefabs = GamePrefabMgr::Current();
    if (prefabs && !prefabs->SelectedAnimalsId.empty()) return prefabs->SelectedAnimalsId;
    return PlayerPrefsManager::SelectedAnimal();
}

}  // namespace pawtrove
