#pragma once
// The scale-in entrance the settings, rating and privacy pop-ups share:
// any running tweens of the body stop, it starts at scale 0, grows past its
// size to 1.15 in 0.35 s and settles at 1 in 0.15 s. Interface motion runs
// on real time, so it never stalls while the game is slowed or paused.
#include "engine/core/Node.h"

namespace pawtrove {

class PopUpEffect {
  public:
    static constexpr float kOvershoot = 1.15f;
    static constexpr float kGrowTime = 0.35f;
    static constexpr float kSettleTime = 0.15f;

    // Nothing for a missing node.
    static void ScaleIn(engine::Node* root);
};

}  // namespace pawtrove
