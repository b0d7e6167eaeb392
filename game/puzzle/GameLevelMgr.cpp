/*
 * Loads the level set and the key lists from text resources and answers look-ups by 1-based level
 * index. A set goes through the validator, and its kept levels and their source lines are stored
 * side by side, so a key list can be found by the original line even when levels were left out. If
 * the requested set yields nothing, set 1 is tried.
 */
#include "game/puzzle/GameLevelMgr.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/analytics/RemoteConfigMgr.h"
#include "game/puzzle/rules/LevelSet.h"
#include "game/puzzle/rules/LevelValidator.h"

namespace GameLevel {
namespace {

constexpr int32_t kFallbackSetId = 1;

void LogProblem(std::string line) {
    engine::Log::Error(line);
}

}  // namespace

std::string GameLevelMgr::LevelSetPath(int32_t setId) {
    return "Data/GameLevels_" + std::to_string(setId);
}

void GameLevelMgr::LoadLevel() {
    LoadLevelSet(pawtrove::RemoteConfigMgr::GameLevelId());
}

// The members are replaced only once the new set is known to hold a level, so a false result
// leaves them untouched.
bool GameLevelMgr::TryLoadSet(int32_t setId) {
    const std::string path = LevelSetPath(setId);
    // Asked first so that a missing set is reported once, by the fallback line.
    if (!engine::Resources::Exists(path, engine::ResourceKind::Text)) return false;
    const auto text = engine::Resources::LoadText(path);
    if (!text) return false;
    // The same checks as `pawtrove-levels validate`: a level the rules or the
    // board cannot take is left out here, with its line, never played.
    LevelSet set = pawtrove::LevelValidator::ReadPlayableSet(*text, path, LogProblem);
    if (set.Levels.empty()) return false;
    gameLevels_ = std::move(set.Levels);
    sourceLines_ = std::move(set.SourceLine);
    loadedSetId_ = setId;
    return true;
}

void GameLevelMgr::LoadLevelSet(int32_t setId) {
    // Cleared before the attempt, so a total failure leaves a count of 0 and set id 0 rather than
    // the previous set. Pointers handed out by earlier look-ups are invalid from here on.
    gameLevels_.clear();
    sourceLines_.clear();
    loadedSetId_ = 0;
    if (TryLoadSet(setId)) return;
    // When set 1 itself was asked for, it has just failed and is not tried again.
    if (setId != kFallbackSetId) {
        engine::Log::Error(LevelSetPath(setId) + ": missing or has no playable level; playing " +
                           LevelSetPath(kFallbackSetId) + " instead");
        if (TryLoadSet(kFallbackSetId)) return;
    }
    engine::Log::Error(LevelSetPath(kFallbackSetId) + ": missing or has no playable level; no level to play");
}

void GameLevelMgr::LoadCoinLevels() {
    coinPositionIndex_.clear();
    if (!engine::Resources::Exists(kCoinLevelsPath, engine::ResourceKind::Text)) {
        engine::Log::Error(std::string(kCoinLevelsPath) + ": missing; no keys on any board");
        return;
    }
    if (const auto text = engine::Resources::LoadText(kCoinLevelsPath))
        coinPositionIndex_ = ParseCoinLevels(*text, kCoinLevelsPath, LogProblem);
}

const Level* GameLevelMgr::GetLevelByIndex(int32_t index) const {
    if (index < 1 || index > LevelCount()) {
        engine::Log::Error("level index " + std::to_string(index) + " is outside the level set (1 to " +
                           std::to_string(LevelCount()) + ")");
        return nullptr;
    }
    return &gameLevels_[std::size_t(index - 1)];
}

const std::vector<int32_t>& GameLevelMgr::GetCoinsPositionIndex(int32_t index) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<int32_t> kNoKeys;
    if (index < 1 || index > LevelCount()) {
        engine::Log::Error("key list asked for level index " + std::to_string(index) +
                           ", outside the level set (1 to " + std::to_string(LevelCount()) + ")");
        return kNoKeys;
    }
    const int32_t line = sourceLines_[std::size_t(index - 1)];
    if (line > int32_t(coinPositionIndex_.size())) {
        engine::Log::Error(std::string(kCoinLevelsPath) + ": no line " + std::to_string(line) +
                           " for level index " + std::to_string(index) + "; no keys on that board");
        return kNoKeys;
    }
    return coinPositionIndex_[std::size_t(line - 1)];
}

// A bad level index gives nullptr, already logged by GetLevelByIndex.
const PosGroup* GameLevelMgr::GetGroupById(int32_t levelIndex, int32_t groupId) const {
    const Level* level = GetLevelByIndex(levelIndex);
    return level ? level->GetGroupById(groupId) : nullptr;
}

const PosGroup* GameLevelMgr::GetStartAnimalsGroup(int32_t levelIndex) const {
    const Level* level = GetLevelByIndex(levelIndex);
    return level ? level->GetStartAnimalsGroup() : nullptr;
}

const PosGroup* GameLevelMgr::GetStartPlantsGroup(int32_t levelIndex) const {
    const Level* level = GetLevelByIndex(levelIndex);
    return level ? level->GetStartPlantsGroup() : nullptr;
}

}  // namespace GameLevel
