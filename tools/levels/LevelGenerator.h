#pragma once
// Making level sets and key positions for the game.
//
// A board is a rectangle cut into 4-connected groups grown from random seed
// cells; the player starts on the bottom row, the computer on the top row.
// Every candidate board is solved (LevelSolver) and kept only when it fits
// its place in the set:
//  - every level is winnable;
//  - boards and group counts grow with the level number, from 6 x 6 with a
//    handful of groups to 15 x 15 with about forty;
//  - levels 1-19 are won by taking the hint's group on every turn;
//  - from level 20 on, a growing share of levels (about half past level 100)
//    is lost by following the hint and can only be won with foresight.
// Everything comes from one seeded random sequence per level (mixed from the
// seed, the set id and the level number), so a seed always gives the same
// set, and a level does not change when the set is made longer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/puzzle/rules/Level.h"
#include "tools/levels/LevelSolver.h"

namespace pawtrove {

// What one level of a set should be like.
struct LevelPlan {
    int32_t number = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t groups = 0;
    int32_t holes = 0;          // plain floor cells that belong to no group
    bool hintMustWin = true;    // following the hint wins
    bool hintMustLose = false;  // following the hint loses (and foresight wins)
};

struct GeneratedLevel {
    GameLevel::Level level;
    SolveReport report;
    LevelPlan plan;
    int32_t attempts = 0;
    bool planMet = false;  // false when the hint rule had to give way (logged by the caller)
};

class LevelGenerator {
  public:
    // Plans of levels 1..count of a set: the hint rules need the whole run,
    // since the share of hint-losing levels is spread evenly over it.
    static std::vector<LevelPlan> PlanSet(int32_t setId, int32_t count);

    // One level to its plan. Always winnable and valid.
    static GeneratedLevel GenerateLevel(const LevelPlan& plan, int32_t setId, uint64_t seed);

    using Progress = std::function<void(const GeneratedLevel&)>;
    static std::vector<GeneratedLevel> GenerateSet(int32_t setId, int32_t count, uint64_t seed,
                                                   const Progress& progress = {});

    // One key line per level of the longest set: about a third of the lines
    // name one or two groups, each a free (non-start) group of that level in
    // every set that has the level; the others are "0".
    static std::vector<std::vector<int32_t>> PlanKeys(const std::vector<std::vector<GameLevel::Level>>& sets,
                                                      uint64_t seed);
};

}  // namespace pawtrove
