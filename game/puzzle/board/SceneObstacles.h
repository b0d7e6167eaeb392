#pragma once
// The walls between groups. A wall stands on every edge between two
// different groups (never on the board's outer edge) and is named by the
// cells it separates: "x1_y1_x2_y2", the upper or left cell first, so both
// cells give the same key.
//
// A wall with one side holding the groups of both its cells is hidden;
// every other wall stands (between the two sides, beside a free group, or
// beside plain floor). ShowWalls applies that to a state, as each part of a
// turn starts and after an undo.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/puzzle/rules/Level.h"
#include "game/puzzle/rules/PlayLogic.h"

namespace pawtrove {

class SceneObstacles : public engine::Component {
  public:
    const char* TypeName() const override { return "SceneObstacles"; }

    using WallMap = std::unordered_map<std::string, engine::Ref<engine::Node>>;

    std::string Obstacle_Ver = "3DPrefab/Board/Obstacle_Ver";  // between a cell and the one above/below
    std::string Obstacle_Hor = "3DPrefab/Board/Obstacle_Hor";  // between a cell and the one left/right
    std::vector<engine::Ref<engine::Node>> VerObs;
    std::vector<engine::Ref<engine::Node>> HorObj;
    WallMap ObsDic;
    engine::Ref<engine::Node> Content;

    static std::string WallKey(int x1, int y1, int x2, int y2);

    void Init(const GameLevel::Level& level);
    // Hides the walls inside one side's land and brings back all others.
    void ShowWalls(const PlayLogic& state);
    void HideAllObstacles();
    void ClearObstacles();

    // The wall node of a key, or nullptr.
    engine::Node* Wall(const std::string& key) const;

  private:
    // A wall and the groups of its two cells (0 for plain floor).
    struct WallSides {
        engine::Ref<engine::Node> wall;
        int32_t group = 0;
        int32_t other = 0;
    };

    engine::Node* MakeWall(const std::string& path, std::vector<engine::Ref<engine::Node>>& list);

    std::vector<WallSides> sides_;
};

}  // namespace pawtrove
