#pragma once
// One board of the puzzle as it ships in a level set: the groups (regions) of
// cells, which groups border which, and the two start groups.
//
// These records are read once from the level-set text and then only read:
// the rules (PlayLogic), the board and the key placement all look at the same
// records, so nothing here changes them.
//
// Standard library and the JSON reader only: the rules and the level tool
// use these types without the engine.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class JsonValue;
}

namespace GameLevel {

// A cell of the board: x is the column counted from the left, y the row
// counted from the top. Neighbours differ by one in exactly one coordinate.
struct CellPos {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const CellPos&) const = default;
};

// One region of a board.
struct PosGroup {
    int32_t GroupId = 0;
    std::vector<CellPos> Groups;           // the cells, in stored order
    std::vector<int32_t> ConnectedGroups;  // ids of the bordering groups
};

struct Level {
    int32_t PlantsStartGroupId = 0;   // held by the computer's side at the start
    int32_t AnimalsStartGroupId = 0;  // held by the player's side at the start
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<PosGroup> LevelGroups;  // in stored order

    // The first group with the id, or nullptr. Pointers stay valid as long as
    // this record does (records are never modified after loading).
    const PosGroup* GetGroupById(int32_t groupId) const;
    const PosGroup* GetStartAnimalsGroup() const { return GetGroupById(AnimalsStartGroupId); }
    const PosGroup* GetStartPlantsGroup() const { return GetGroupById(PlantsStartGroupId); }

    // The cells of every group whose id is in `groupIds`, group after group in
    // LevelGroups order (not in the order of the argument). A list that is
    // empty or starts with 0 means "no key on this level" and gives no cells,
    // whatever follows the 0.
    std::vector<CellPos> GetPosByGroupIds(const std::vector<int32_t>& groupIds) const;
};

// JSON keys are the field names ("x", "y", "GroupId", "Groups", ...); an
// absent key, or a value of the wrong kind, leaves the field's default.
void ReadFields(const engine::JsonValue& json, CellPos& out);
void ReadFields(const engine::JsonValue& json, PosGroup& out);
void ReadFields(const engine::JsonValue& json, Level& out);
// The same reading of a level object, naming in `wrong` (when given) every
// field that kept its default that way ("Width is string, not a whole
// number"): the level checker needs to know, since a default 0 could pass
// for data.
void ReadLevel(const engine::JsonValue& json, Level& out, std::vector<std::string>* wrong);

}  // namespace GameLevel
