#pragma once
// The pop-up entrances and exits every screen shares. Positions are the
// node's local ones (its parent's units); the callbacks may be empty.
//
// The moves are tied to the node: if it is destroyed on the way the effect
// stops quietly and its callbacks never run. A missing node runs the same
// timings with nothing to move, so a screen waiting for cact still gets it.
#include <functional>

#include "engine/core/Node.h"
#include "engine/tween/TweenHandle.h"

namespace pawtrove {

class AnimationUtility {
  public:
    static constexpr float kBelowScreenY = -800;
    static constexpr float kOvershootY = 45;
    static constexpr float kSettleShare = 0.6f;
    static constexpr float kScaleTime = 0.35f;

    // Drop-in of a pop-up body: from y = -800 up past its place to 45 over
    // moveTime (sact when that starts), back down to 0 over moveTime x 0.6,
    // then exactly 0 and cact.
    static engine::SequenceHandle DownUpAnimation(engine::Node* trf, float moveTime,
                                                  std::function<void()> cact = {},
                                                  std::function<void()> sact = {});
    // Drop-out: up to 45 over moveTime x 0.6, down to -800 over moveTime,
    // then cact (where the screen hides itself).
    static engine::SequenceHandle UpDownAnimation(engine::Node* trf, float moveTime,
                                                  std::function<void()> cact = {});
    // Scale from 0 to 1 (or 1 to 0) over 0.35 s on unscaled time, then
    // completedAct.
    static engine::TweenHandle ScaleShowAnimation(engine::Node* Root,
                                                  std::function<void()> completedAct = {});
    static engine::TweenHandle ScaleHideAnimation(engine::Node* Root,
                                                  std::function<void()> completedAct = {});
};

}  // namespace pawtrove
