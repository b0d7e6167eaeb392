#pragma once
// Reading the shipped level texts, and which level a level number plays.
//
// A level set is one JSON object (a Level) per line; the key positions are
// one comma-separated list of group ids per line. Both files are game
// content, but a damaged line must never take the rest of the set with it or
// shift the keys onto other boards, so:
//  - lines are separated by a line feed; one final line feed does not make an
//    extra line (editors like to add it), and a carriage return before the
//    line feed is ignored;
//  - every damaged line is reported exactly once through `report`, as one
//    line naming the source, the 1-based line number and the problem;
//  - a damaged level line is skipped; each level keeps the line number it
//    came from, so its key list can still be found (GameLevelMgr does);
//  - a caller may also leave out levels that read but break a rule (the
//    game does, with LevelValidator::ReadPlayableSet); the filter is also
//    told which fields kept their default for being absent or wrong-typed;
//  - a key line keeps its place whatever is wrong with it: a value that is
//    not a whole int32 is dropped from the list, an empty line is an empty
//    list (no key).
// This library has no log of its own; callers pass their log as `report`.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/rules/Level.h"

namespace GameLevel {

using ProblemReport = std::function<void(std::string line)>;

// Called with each line that reads as a level object: the level, the fields
// that kept their default (see ReadLevel) and the line; false leaves the
// level out (the filter reports why).
using LevelFilter =
    std::function<bool(const Level& level, const std::vector<std::string>& wrongFields, int32_t lineNumber)>;

struct LevelSet {
    std::vector<Level> Levels;        // in line order, damaged lines left out
    std::vector<int32_t> SourceLine;  // 1-based line each level came from
};

// `source` names the text in reports ("Data/GameLevels_1").
LevelSet ParseLevelSet(std::string_view text, std::string_view source, const ProblemReport& report,
                       const LevelFilter& keep = {});

// One list per line, in line order.
std::vector<std::vector<int32_t>> ParseCoinLevels(std::string_view text, std::string_view source,
                                                  const ProblemReport& report);

// The level index (1-based) to play for a level number (1, 2, 3, ... without
// end) in a set of `levelCount` levels. Up to the end of the set a number
// plays its own level. Past the end, a set of more than 30 levels cycles
// through indices 30 .. levelCount - 1 (levelCount + 1 plays 31; the set's
// last level does not come back). A set of 30 levels or fewer has no such
// tail to cycle through, so it cycles through all of its levels: levelCount
// + 1 plays 1 again. Numbers below 1 play level 1; an empty set gives 0 (no
// level).
int32_t GetExpandLv(int32_t levelNumber, int32_t levelCount);

}  // namespace GameLevel
