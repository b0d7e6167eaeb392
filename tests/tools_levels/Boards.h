#pragma once
// Small boards for the level tool's tests, drawn as rows of characters: a
// letter is a cell of the group with that letter's code as id ('A' is 65),
// '.' is plain floor. Groups come in order of first appearance, cells in
// reading order, and ConnectedGroups are the groups that really touch, by
// ascending id.
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/puzzle/rules/Level.h"
#include "tests/game_rules/BoardSketch.h"

namespace pawtrove::test {

// The rules tests' drawing, under the name these tests use.
inline GameLevel::Level Drawn(const std::vector<std::string>& rows, char animals, char plants) {
    return Sketch(rows, animals, plants);
}

inline GameLevel::PosGroup& GroupOf(GameLevel::Level& level, char id) {
    for (GameLevel::PosGroup& group : level.LevelGroups)
        if (group.GroupId == id) return group;
    return level.LevelGroups.front();
}

// Taking the larger free group 'B' loses (the plants then take the small
// choke 'C' and everything behind it); taking 'C' first wins 17 of 20.
inline GameLevel::Level HintTrap() {
    return Drawn({"DDDDDD", "CC....", "ACPPX.", "A.....", "ABBBBB"}, 'A', 'P');
}

// A full board of about `groups` small groups grown from random seeds, with
// many groups of equal size so that the computer's tie-break matters. The
// player starts top left, the plants bottom right.
inline GameLevel::Level Grown(int32_t width, int32_t height, int32_t groups, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), '.'));
    std::vector<std::pair<int32_t, int32_t>> frontier;
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t x = int32_t(random() % uint32_t(width)), y = int32_t(random() % uint32_t(height));
        if (rows[std::size_t(y)][std::size_t(x)] != '.') continue;
        rows[std::size_t(y)][std::size_t(x)] = char('A' + g);
        frontier.emplace_back(x, y);
    }
    while (!frontier.empty()) {
        const std::size_t pick = random() % frontier.size();
        const auto [x, y] = frontier[pick];
        std::vector<std::pair<int32_t, int32_t>> open;
        for (auto [dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}}) {
            const int32_t nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < width && ny < height &&
                rows[std::size_t(ny)][std::size_t(nx)] == '.')
                open.emplace_back(nx, ny);
        }
        if (open.empty()) {
            frontier[pick] = frontier.back();
            frontier.pop_back();
            continue;
        }
        const auto [nx, ny] = open[random() % open.size()];
        rows[std::size_t(ny)][std::size_t(nx)] = rows[std::size_t(y)][std::size_t(x)];
        frontier.emplace_back(nx, ny);
    }
    const char animals = rows.front().front();
    char plants = rows.back().back();
    if (plants == animals) plants = rows.back().front();
    return Drawn(rows, animals, plants);
}

}  // namespace pawtrove::test
