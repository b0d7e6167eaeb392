#pragma once
// The floor: one tile per cell, from a pool that grows on demand and is
// reused level after level (tiles are only moved and switched on or off).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace pawtrove {

class BottomUnit;

class SceneBottom : public engine::Component {
  public:
    const char* TypeName() const override { return "SceneBottom"; }

    std::string BottomClone = "3DPrefab/Board/Bottom";  // template of one tile (carries a BottomUnit)
    engine::Ref<engine::Node> BottomContent;            // the floor container; its turn is scene data
    std::vector<engine::Ref<engine::Node>> Bottoms;     // the pool

    void SetSceneBottom(int w, int h);
    void SetBottoms(int w, int h);
    void SetBottomOffset(int w, int h);

    // The tile laid for a cell of the current board, or nullptr.
    BottomUnit* TileAt(int x, int y) const;

    void Awake() override;

  private:
    int width_ = 0, height_ = 0;
};

}  // namespace pawtrove
