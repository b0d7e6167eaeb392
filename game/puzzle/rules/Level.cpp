/*
 * Turns the JSON of one level into the plain records the rules use, and answers lookups by group
 * id on them. ReadLevel does the reading for a whole level and passes each group to ReadGroup; the
 * ReadFields overloads for a level and a group take the same path with no problem list. A failed
 * read does not stop the rest, so one pass can name several bad fields.
 */
#include "game/puzzle/rules/Level.h"

#include <algorithm>
#include <string>

#include "engine/json/Json.h"

namespace GameLevel {

const PosGroup* Level::GetGroupById(int32_t groupId) const {
    for (const PosGroup& group : LevelGroups)
        if (group.GroupId == groupId) return &group;
    return nullptr;
}

std::vector<CellPos> Level::GetPosByGroupIds(const std::vector<int32_t>& groupIds) const {
    std::vector<CellPos> cells;
    // The emptiness test has to come first, since front() on an empty vector is undefined.
    if (groupIds.empty() || groupIds.front() == 0) return cells;
    // Walking the groups rather than the ids means an id given twice, as in {3, 3}, still adds its
    // cells once.
    for (const PosGroup& group : LevelGroups) {
        if (std::find(groupIds.begin(), groupIds.end(), group.GroupId) == groupIds.end()) continue;
        cells.insert(cells.end(), group.Groups.begin(), group.Groups.end());
    }
    return cells;
}

void ReadFields(const engine::JsonValue& json, CellPos& out) {
    json.Read("x", out.x);
    json.Read("y", out.y);
}

namespace {

// A group of a level line; `g` is its place in LevelGroups, for the names of
// fields that keep their default.
void ReadGroup(const engine::JsonValue& json, PosGroup& out, std::size_t g, std::vector<std::string>* wrong) {
    // Built only for a report: most lines have none.
    auto where = [g] { return "LevelGroups[" + std::to_string(g) + "]"; };
    // The read stands before the test of `wrong`, so the field is filled even when nobody asked
    // for a report.
    if (!json.Read("GroupId", out.GroupId) && wrong)
        wrong->push_back(where() + ".GroupId is not a whole number");
    std::size_t c = 0;
    const bool cells =
        json.Get("Groups").ReadElements(out.Groups, [&](const engine::JsonValue& cell, CellPos& pos) {
            // Both reads run before they are judged. Joined in one && expression, a bad x would
            // leave a good y unread.
            const bool x = cell.Read("x", pos.x);
            const bool y = cell.Read("y", pos.y);
            if (!(x && y) && wrong)
                wrong->push_back(where() + ".Groups[" + std::to_string(c) + "] is not a cell {x, y}");
            // Counts bad cells too, so the number in a report is the cell's 0-based place in the
            // JSON array.
            ++c;
        });
    if (!cells && wrong) wrong->push_back(where() + ".Groups is not an array");
    std::size_t n = 0;
    const bool near = json.Get("ConnectedGroups")
                          .ReadElements(out.ConnectedGroups, [&](const engine::JsonValue& v, int32_t& id) {
                              if (!v.Read(id) && wrong)
                                  wrong->push_back(where() + ".ConnectedGroups[" + std::to_string(n) +
                                                   "] is not a whole number");
                              ++n;
                          });
    if (!near && wrong) wrong->push_back(where() + ".ConnectedGroups is not an array");
}

}  // namespace

void ReadFields(const engine::JsonValue& json, PosGroup& out) {
    // The place 0 is never shown: without a `wrong` list no field name is built.
    ReadGroup(json, out, 0, nullptr);
}

void ReadFields(const engine::JsonValue& json, Level& out) {
    ReadLevel(json, out, nullptr);
}

// Problems are appended to `wrong` in reading order and entries already there stay, so a caller
// checking several levels needs a fresh list for each.
void ReadLevel(const engine::JsonValue& json, Level& out, std::vector<std::string>* wrong) {
    auto whole = [&](const char* key, int32_t& target) {
        if (!json.Read(key, target) && wrong)
            wrong->push_back(std::string(key) + " is " + json.Get(key).TypeName() + ", not a whole number");
    };
    whole("PlantsStartGroupId", out.PlantsStartGroupId);
    whole("AnimalsStartGroupId", out.AnimalsStartGroupId);
    whole("Width", out.Width);
    whole("Height", out.Height);
    const engine::JsonValue groups = json.Get("LevelGroups");
    std::size_t g = 0;
    const bool read =
        groups.ReadElements(out.LevelGroups, [&](const engine::JsonValue& group, PosGroup& item) {
            if (group.IsObject()) {
                ReadGroup(group, item, g, wrong);
            } else if (wrong) {
                wrong->push_back("LevelGroups[" + std::to_string(g) + "] is " + group.TypeName() +
                                 ", not an object");
            }
            ++g;
        });
    if (!read && wrong)
        wrong->push_back(std::string("LevelGroups is ") + groups.TypeName() + ", not an array");
}

}  // namespace GameLevel
