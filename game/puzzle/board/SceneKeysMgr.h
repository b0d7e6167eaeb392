#pragma once
// Gold keys on the board: laid at level start on random cells of the level's
// key groups, from a pool of key nodes kept across levels.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/puzzle/rules/Level.h"

namespace pawtrove {

class KeyObj;

class SceneKeysMgr : public engine::Component {
  public:
    const char* TypeName() const override { return "SceneKeysMgr"; }

    std::string KeyPrefab = "3DPrefab/Board/Key";
    engine::Ref<engine::Node> KeysContent;
    std::vector<engine::Ref<engine::Node>> KeysObj;
    int ShowedCount = 0;

    void Init(int w, int h);
    void SetKeyByPosition(const std::vector<GameLevel::CellPos>& cells);
    void SetKeysPos(engine::Node* key, GameLevel::CellPos cell);

    // The key lying (active, not yet reacted) on a cell, or nullptr.
    KeyObj* KeyAt(GameLevel::CellPos cell) const;

    void Awake() override;
};

}  // namespace pawtrove
