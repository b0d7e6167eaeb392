#pragma once
// The shipped level sets, read as the game reads them, for tests that play
// their levels through the real binary. A program that calls Opening() links
// the level tool's library (the solver).
#include <map>
#include <stdexcept>
#include <string>

#include "game/puzzle/rules/LevelSet.h"
#include "tests/support/UiDump.h"
#include "tools/levels/LevelSolver.h"

namespace pawtrove::test {

// Shipped set `set`, read once per test program: the first set is 700 KB
// of JSON, and a test asks for several of its levels.
inline const GameLevel::LevelSet& ShippedSet(int set = 1) {
    static std::map<int, GameLevel::LevelSet> sets;
    auto it = sets.find(set);
    if (it == sets.end()) {
        const std::string name = "GameLevels_" + std::to_string(set);
        const std::string text =
            dump::Slurp(std::string(PAWTROVE_SOURCE_DIR) + "/assets/Data/" + name + ".txt");
        const auto broken = [](const std::string& line) {
            throw std::runtime_error("the shipped set does not read: " + line);
        };
        it = sets.emplace(set, GameLevel::ParseLevelSet(text, name, broken)).first;
    }
    return it->second;
}

// Level number n (1-based) of shipped set `set`.
inline const GameLevel::Level& ShippedLevel(int n, int set = 1) {
    return ShippedSet(set).Levels.at(size_t(n - 1));
}

// The group of that id on the level; fails the test (and gives an empty
// group) when there is none.
inline const GameLevel::PosGroup& GroupOf(const GameLevel::Level& level, int id) {
    for (const auto& g : level.LevelGroups)
        if (g.GroupId == id) return g;
    static const GameLevel::PosGroup kNone;
    ADD_FAILURE() << "no group " << id;
    return kNone;
}

// The last first claim the solver names that wins (or loses) the level; 0
// when it names none.
inline int Opening(const GameLevel::Level& level, bool wins) {
    int opening = 0;
    for (const auto& m : pawtrove::LevelSolver::Solve(level).firstMoves)
        if (m.wins == wins) opening = m.groupId;
    return opening;
}

}  // namespace pawtrove::test
