#pragma once
// A gold key lying on a cell. Its trigger volume meets the collision volume
// of the piece that grows on that cell: a piece of the player's side collects
// it, a piece of the computer's side makes it vanish. It reacts once.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/scene3d/Collider.h"
#include "game/puzzle/rules/Level.h"

namespace engine {
class Animator;
}

namespace pawtrove {

class KeyObj : public engine::Component, public engine::ITriggerHandler {
  public:
    const char* TypeName() const override { return "KeyObj"; }

    static constexpr const char* kPlantModelName = "ShiRenHua";

    engine::Ref<engine::Animator> KeyAnimator;  // the idle animation
    engine::Ref<engine::Node> ObjRootTrf;       // the visible root, lifted when collected
    bool Triggered = false;
    GameLevel::CellPos Cell;  // where it was laid

    void OnTriggerEnter(engine::Collider* other) override { React(other); }
    void OnTriggerStay(engine::Collider* other) override { React(other); }

    // Whether a piece node (or its model root above the collider) belongs to
    // the computer's side, by the model it shows and the side that shows it.
    static bool IsComputerPiece(const engine::Node* piece);

    void Awake() override;
    void OnEnable() override;

  private:
    void React(engine::Collider* other);
};

}  // namespace pawtrove
