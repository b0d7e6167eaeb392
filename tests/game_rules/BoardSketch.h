#pragma once
// Boards for the rules tests and the rules benchmark, drawn or grown instead
// of written out as JSON.
//
// A drawn board is rows of characters: each character other than '.' is a
// cell of the group whose id is that character's code ('A' is group 65), '.'
// is plain floor. Groups are listed in order of first appearance (rows top to
// bottom, cells left to right), cells in the same order, and ConnectedGroups
// are the groups that really touch, by ascending id. So the data keeps every
// rule the game's levels keep, unless a test breaks one on purpose.
#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/puzzle/rules/Level.h"

namespace pawtrove::test {

// ids[y * width + x] is the group of the cell, 0 for plain floor.
inline GameLevel::Level LevelFromGrid(int32_t width, int32_t height, const std::vector<int32_t>& ids,
                                      int32_t animalsStart, int32_t plantsStart) {
    GameLevel::Level level;
    level.Width = width;
    level.Height = height;
    level.AnimalsStartGroupId = animalsStart;
    level.PlantsStartGroupId = plantsStart;
    std::map<int32_t, std::size_t> slot;
    std::map<int32_t, std::set<int32_t>> touching;
    auto at = [&](int32_t x, int32_t y) { return ids[std::size_t(y * width + x)]; };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const int32_t id = at(x, y);
            if (id == 0) continue;
            auto [it, added] = slot.emplace(id, level.LevelGroups.size());
            if (added) level.LevelGroups.push_back({id, {}, {}});
            level.LevelGroups[it->second].Groups.push_back({x, y});
            const int32_t right = x + 1 < width ? at(x + 1, y) : 0;
            const int32_t below = y + 1 < height ? at(x, y + 1) : 0;
            for (int32_t other : {right, below}) {
                if (other == 0 || other == id) continue;
                touching[id].insert(other);
                touching[other].insert(id);
            }
        }
    }
    for (GameLevel::PosGroup& group : level.LevelGroups) {
        const std::set<int32_t>& near = touching[group.GroupId];
        group.ConnectedGroups.assign(near.begin(), near.end());
    }
    return level;
}

inline GameLevel::Level Sketch(const std::vector<std::string>& rows, char animalsStart, char plantsStart) {
    const int32_t height = int32_t(rows.size());
    const int32_t width = height ? int32_t(rows[0].size()) : 0;
    std::vector<int32_t> ids;
    for (const std::string& row : rows)
        for (char c : row) ids.push_back(c == '.' ? 0 : int32_t(c));
    return LevelFromGrid(width, height, ids, animalsStart, plantsStart);
}

// The id of a drawn group.
inline int32_t Id(char c) {
    return int32_t(c);
}

inline std::vector<int32_t> Ids(const std::string& groups) {
    std::vector<int32_t> ids;
    for (char c : groups) ids.push_back(Id(c));
    return ids;
}

// A full board of `groupCount` 4-connected groups grown from random seeds,
// the same for the same seed. Ids are not in LevelGroups order (so nothing
// can lean on that); the player starts in the top-left group, the plants in
// the bottom-right one (or the next group, should both corners share one).
inline GameLevel::Level GrownBoard(int32_t width, int32_t height, int32_t groupCount, uint32_t seed) {
    std::mt19937 random(seed);
    const int32_t cellCount = width * height;
    groupCount = std::clamp(groupCount, 2, cellCount);
    std::vector<int32_t> ids(static_cast<std::size_t>(cellCount), 0);
    std::vector<int32_t> order(static_cast<std::size_t>(cellCount));
    for (int32_t i = 0; i < cellCount; ++i) order[std::size_t(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<int32_t> groupIds(static_cast<std::size_t>(groupCount));
    for (int32_t g = 0; g < groupCount; ++g) groupIds[std::size_t(g)] = 5 + 3 * g;
    std::shuffle(groupIds.begin(), groupIds.end(), random);
    std::vector<int32_t> frontier;
    for (int32_t g = 0; g < groupCount; ++g) {
        const int32_t cell = order[std::size_t(g)];
        ids[std::size_t(cell)] = groupIds[std::size_t(g)];
        frontier.push_back(cell);
    }
    // Random growth: a random frontier cell hands its group to a free neighbour.
    const int32_t steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    while (!frontier.empty()) {
        const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, frontier.size() - 1)(random);
        const int32_t cell = frontier[pick];
        std::vector<int32_t> open;
        for (const auto& s : steps) {
            const int32_t x = cell % width + s[0], y = cell / width + s[1];
            if (x >= 0 && x < width && y >= 0 && y < height && ids[std::size_t(y * width + x)] == 0)
                open.push_back(y * width + x);
        }
        if (open.empty()) {
            frontier[pick] = frontier.back();
            frontier.pop_back();
            continue;
        }
        const int32_t next = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)];
        ids[std::size_t(next)] = ids[std::size_t(cell)];
        frontier.push_back(next);
    }
    const int32_t animals = ids.front();
    int32_t plants = ids.back();
    if (plants == animals)
        for (int32_t id : ids)
            if (id != animals) {
                plants = id;
                break;
            }
    return LevelFromGrid(width, height, ids, animals, plants);
}

}  // namespace pawtrove::test
