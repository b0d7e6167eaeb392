#pragma once
// The shipped level sets, read as the game reads them, for tests that play
// their levels through the real binary.
#include <stdexcept>
#include <string>

#include "game/puzzle/rules/LevelSet.h"
#include "tests/support/UiDump.h"

namespace pawtrove::test {

// Level number n (1-based) of shipped set `set`.
inline GameLevel::Level ShippedLevel(int n, int set = 1) {
    const std::string name = "GameLevels_" + std::to_string(set);
    const std::string text = dump::Slurp(std::string(PAWTROVE_SOURCE_DIR) + "/assets/Data/" + name + ".txt");
    GameLevel::LevelSet levels = GameLevel::ParseLevelSet(text, name, [](const std::string& line) {
        throw std::runtime_error("the shipped set does not read: " + line);
    });
    return levels.Levels.at(size_t(n - 1));
}

}  // namespace pawtrove::test
