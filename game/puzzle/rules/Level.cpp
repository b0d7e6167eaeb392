/*
 * Looks up groups and cells in a loaded board and fills the records from JSON. The three
 * ReadFields overloads mirror the nesting of the data: a level holds groups, and a group holds
 * cells.
 */
#include "game/puzzle/rules/Level.h"

#include <algorithm>

#include "engine/json/Json.h"

namespace GameLevel {

const PosGroup* Level::GetGroupById(int32_t groupId) const {
    for (const PosGroup& group : LevelGroups)
        if (group.GroupId == groupId) return &group;
    return nullptr;
}

std::vector<CellPos> Level::GetPosByGroupIds(const std::vector<int32_t>& groupIds) const {
    std::vector<CellPos> cells;
    if (groupIds.empty() || groupIds.front() == 0) return cells;
    for (const PosGroup& group : LevelGroups) {
        // Looping over the groups means an id repeated in the argument adds its cells once and an
        // unknown id adds none. Groups sharing an id all contribute here, whereas GetGroupById
        // stops at the first.
        if (std::find(groupIds.begin(), groupIds.end(), group.GroupId) == groupIds.end()) continue;
        cells.insert(cells.end(), group.Groups.begin(), group.Groups.end());
    }
    return cells;
}

void ReadFields(const engine::JsonValue& json, CellPos& out) {
    json.Read("x", out.x);
    json.Read("y", out.y);
}

void ReadFields(const engine::JsonValue& json, PosGroup& out) {
    json.Read("GroupId", out.GroupId);
    json.ReadArray("Groups", out.Groups);
    json.ReadArray("ConnectedGroups", out.ConnectedGroups);
}

void ReadFields(const engine::JsonValue& json, Level& out) {
    json.Read("PlantsStartGroupId", out.PlantsStartGroupId);
    json.Read("AnimalsStartGroupId", out.AnimalsStartGroupId);
    json.Read("Width", out.Width);
    json.Read("Height", out.Height);
    json.ReadArray("LevelGroups", out.LevelGroups);
}

}  // namespace GameLevel
