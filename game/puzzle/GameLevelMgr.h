#pragma once
// The shipped boards: the active level set and the key positions, loaded once
// at start-up and read-only afterwards.
//
// The level set is the text resource "Data/GameLevels_" + set id (the remote
// configuration's GameLevelId, read once), one level per line; the key
// positions are "Data/CoinLevels", one list of group ids per line, line n for
// the level of line n. How damaged lines are read is in LevelSet.h; here:
//  - every level is checked with the rules `pawtrove-levels validate`
//    applies (LevelValidator): a line that cannot be read, or whose level
//    breaks one of them (a board too large to lay out, a start group that
//    does not exist, ...), is left out with one log line naming the file,
//    the line and the rule;
//  - level numbers count the levels that were kept, in line order: with a
//    line left out, the next valid level plays in its place and the later
//    ones move up by one (so a set with nothing left out, as the shipped
//    sets are, numbers its levels by their lines); CurrentLevel keeps
//    meaning the first level number not yet passed;
//  - a skipped level line does not shift the keys: each level finds its key
//    list by the line it came from;
//  - a set that does not exist, cannot be read, or has no playable level is
//    replaced by set 1, with one log line; without set 1 as well the game
//    has no level (one more line) and every look-up answers "none";
//  - loading again replaces what was loaded (it never appends a second copy).
// Look-ups take 1-based level indices; an index outside the set (or with no
// key line) logs one line and answers nullptr (or an empty key list).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Globals.h"
#include "game/puzzle/rules/Level.h"

namespace GameLevel {

class GameLevelMgr : public engine::Singleton<GameLevelMgr> {
  public:
    explicit GameLevelMgr(Key key) : Singleton(key) {}

    // The set named by the remote configuration.
    void LoadLevel();
    // The same for a given set id (LoadLevel's work; also for tools and tests).
    void LoadLevelSet(int32_t setId);
    void LoadCoinLevels();

    static std::string LevelSetPath(int32_t setId);
    static constexpr const char* kCoinLevelsPath = "Data/CoinLevels";

    int32_t LevelCount() const { return int32_t(gameLevels_.size()); }
    // The set actually in use after any fallback; 0 when none could be loaded.
    int32_t LoadedSetId() const { return loadedSetId_; }
    const std::vector<Level>& GameLevels() const { return gameLevels_; }
    // One list per line of the key resource, in line order.
    const std::vector<std::vector<int32_t>>& CoinPositionIndex() const { return coinPositionIndex_; }

    const Level* GetLevelByIndex(int32_t index) const;
    const std::vector<int32_t>& GetCoinsPositionIndex(int32_t index) const;
    const PosGroup* GetGroupById(int32_t levelIndex, int32_t groupId) const;
    const PosGroup* GetStartAnimalsGroup(int32_t levelIndex) const;
    const PosGroup* GetStartPlantsGroup(int32_t levelIndex) const;

  private:
    bool TryLoadSet(int32_t setId);

    std::vector<Level> gameLevels_;
    std::vector<int32_t> sourceLines_;  // line of the set each level came from
    std::vector<std::vector<int32_t>> coinPositionIndex_;
    int32_t loadedSetId_ = 0;
};

}  // namespace GameLevel
