#pragma once
// The walls between groups. A wall stands on every edge between two
// different groups (never on the board's outer edge) and is named by the
// cells it separates: "x1_y1_x2_y2", the upper or left cell first, so both
// cells give the same key.
//
// Each side keeps a hiding record: a wall with this side on both of its
// cells is hidden; a wall between the two sides stays. Every claim is one
// step of the record, so undo brings back exactly the walls that claim hid.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/puzzle/rules/Level.h"

namespace pawtrove {

class SceneObstacles : public engine::Component {
  public:
    const char* TypeName() const override { return "SceneObstacles"; }

    using WallMap = std::unordered_map<std::string, engine::Ref<engine::Node>>;

    class RecordHideObstacle {
      public:
        struct UndoRecord {
            std::string Key;
            int32_t UndoIndex = 0;
        };

        explicit RecordHideObstacle(WallMap* obsDic) : ObsDic(obsDic) {}

        // Wall key -> 0 (one side of the wall is ours), 1 (both: hidden), or
        // -1 (a recording taken back; the next recording makes it 0 again).
        std::unordered_map<std::string, int32_t> WaitingHideObstacle;
        WallMap* ObsDic;
        std::vector<UndoRecord> UndoRecords;
        int32_t UndoIndex = 0;

        void RecordWaitingHideObstacle(const std::vector<GameLevel::CellPos>& cells, int w, int h);
        void Undo();

      private:
        void SetWallActive(const std::string& key, bool active);
    };

    enum class Side { Animals, Plants };

    std::string Obstacle_Ver = "3DPrefab/Board/Obstacle_Ver";  // between a cell and the one above/below
    std::string Obstacle_Hor = "3DPrefab/Board/Obstacle_Hor";  // between a cell and the one left/right
    std::vector<engine::Ref<engine::Node>> VerObs;
    std::vector<engine::Ref<engine::Node>> HorObj;
    WallMap ObsDic;
    engine::Ref<engine::Node> Content;
    RecordHideObstacle RecordAnimalsHideObstacle{&ObsDic};
    RecordHideObstacle RecordPlantsHideObstacle{&ObsDic};

    static std::string WallKey(int x1, int y1, int x2, int y2);

    void Init(const GameLevel::Level& level);
    void RecordWaitingHideObstacle(const std::vector<GameLevel::CellPos>& cells, int w, int h, Side side);
    void Undo();
    void Restart();
    void HideAllObstacles();
    void ClearObstacles();

    // The wall node of a key, or nullptr.
    engine::Node* Wall(const std::string& key) const;

  private:
    engine::Node* MakeWall(const std::string& path, std::vector<engine::Ref<engine::Node>>& list);
};

}  // namespace pawtrove
