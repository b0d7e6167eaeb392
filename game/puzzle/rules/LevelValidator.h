#pragma once
// Checks of the level texts against everything the rules and the board take
// for granted. Part of the rules library (standard library and the JSON
// reader only) so that `pawtrove-levels validate` and the game apply the
// same checks; the tool's reading of files is in tools/levels/LevelFiles.
//
// A level must keep:
//   group ids unique and positive (-1 is the rules' "no group"); both start
//   groups exist and differ; a board of at least one row and column whose
//   larger side is between 6 and 15 (the board camera has one place for each
//   of these sizes, and 15 x 15 = 225 cells bounds the board's pieces and
//   walls and every search of the rules); every cell inside the board and in
//   at most one group; groups non-empty and 4-connected; adjacency symmetric,
//   without repeats and backed by touching cells; the region graph
//   connected; and, so that a level can be played at all, a claim for the
//   player at the start while cells are free. Its line must give every
//   field as a whole number (or the arrays of them), since a missing or
//   wrong-typed field reads as 0.
// A level that keeps all of this cannot hang, crash or overflow the rules or
// the board: every list is bounded by the 225 cells, and every cell and its
// neighbours are small numbers.
// A level set must, besides, hold more than 30 levels (the cycle of levels
// past the end needs them), and its text be one JSON object per line with
// the record's keys, lines joined by a line feed only, no line break after
// the last line. The game reads sets more leniently: it plays whatever
// levels keep the level rules (ReadPlayableSet).
// A key file names, on line n, group ids for the level of line n, or 0 for
// none. Every id must be a group of that level in EACH level set it is
// checked against (the remote configuration may choose any of them), and
// each set's levels must all have their line.
//
// Each fault is one line "file:line: invariant: detail".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/rules/Level.h"
#include "game/puzzle/rules/LevelSet.h"

namespace pawtrove {

namespace invariant {
inline constexpr const char* kFormat = "text format";
inline constexpr const char* kFields = "level fields";
inline constexpr const char* kIds = "group ids unique and positive";
inline constexpr const char* kStarts = "start groups exist and differ";
inline constexpr const char* kCells = "cells inside the board and in at most one group";
inline constexpr const char* kShape = "groups non-empty and 4-connected";
inline constexpr const char* kAdjacency = "adjacency symmetric and backed by touching cells";
inline constexpr const char* kGraph = "region graph connected";
inline constexpr const char* kSize = "larger side between 6 and 15";
inline constexpr const char* kPlayable = "player has a first claim";
inline constexpr const char* kCount = "more than 30 levels";
inline constexpr const char* kKeyIds = "key ids are groups of the level or 0";
inline constexpr const char* kKeyLines = "one key line per level";
inline constexpr const char* kFile = "readable file";
}  // namespace invariant

struct Fault {
    std::string file;
    int32_t line = 0;
    std::string invariant;
    std::string detail;
    std::string ToString() const;
};

// A level set as read for the key checks: the levels with their lines.
struct CheckedSet {
    std::string file;
    std::vector<GameLevel::Level> levels;
    std::vector<int32_t> sourceLine;
};

// Bounds of a board: the larger side lies between these, the smaller one is
// at least 1.
inline constexpr int32_t kMinLargerSide = 6;
inline constexpr int32_t kMaxSide = 15;

class LevelValidator {
  public:
    // (invariant, detail) for every fault of one level record.
    using Problem = std::pair<std::string, std::string>;
    static std::vector<Problem> CheckLevel(const GameLevel::Level& level);
    // The faults of one level line: the fields that kept their default for
    // being absent or wrong-typed (GameLevel::ReadLevel), then the record.
    static std::vector<Problem> CheckLevelLine(const GameLevel::Level& level,
                                               const std::vector<std::string>& wrongFields);

    // A level set as the game plays it: the levels that keep every level
    // rule, in line order, each with its line. A line that cannot be read or
    // whose level breaks a rule is left out with one line through `report`,
    // "<source>: line N: <rule>: <detail> (level skipped)" (with the number
    // of further faults when there are more). `faults`, when given, also
    // receives every fault of every left-out line, as validate lists them.
    static GameLevel::LevelSet ReadPlayableSet(std::string_view text, std::string_view source,
                                               const GameLevel::ProblemReport& report,
                                               std::vector<Fault>* faults = nullptr);

    // A key file is recognised by content: its first character that is not
    // white space is a digit, a sign or a comma; a level set starts with '{'.
    static bool IsKeyText(std::string_view text);

    static std::vector<Fault> CheckSetText(std::string_view text, const std::string& file,
                                           CheckedSet* parsed = nullptr);
    static std::vector<Fault> CheckKeyText(std::string_view text, const std::string& file,
                                           const std::vector<CheckedSet>& sets);
};

}  // namespace pawtrove
