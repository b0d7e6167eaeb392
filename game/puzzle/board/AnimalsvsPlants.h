#pragma once
// The end-of-level duel between the two gathered pieces. The side with more
// pieces strikes (a tie goes to the player); the strike's end opens the
// result screen through the play flow.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "game/puzzle/board/PAUndo.h"

namespace pawtrove {

class AnimalsvsPlants : public engine::Component {
  public:
    const char* TypeName() const override { return "AnimalsvsPlants"; }

    // a: the player's side, p: the computer's side.
    void Init(const VsObjInfo& a, const VsObjInfo& p);
    // Drops a duel still in progress (a new level starts).
    void Cancel();

    bool Running() const { return running_; }
    bool PlayerWon() const { return playerWon_; }

  private:
    void AnimalAttack(engine::Ref<engine::Node> animal, engine::Ref<engine::Node> plant, float d,
                      float finalDelay);
    void PlantAttack(engine::Ref<engine::Node> animal, engine::Ref<engine::Node> plant, float finalDelay);
    void Result();
    void Later(float seconds, std::function<void()> fn);

    uint32_t generation_ = 0;  // bumped by Cancel: callbacks of an older duel stay silent
    bool running_ = false;
    bool playerWon_ = false;
};

}  // namespace pawtrove
