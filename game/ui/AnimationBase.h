#pragma once
// The common shape of the effects that AnimationExtend::PlayAni starts: a
// component that is handed its target (vTransform), what to call at each
// step of progress (updateAct) and at the end (completedAct), and then
// told to Play.
#include <any>
#include <functional>

#include "engine/core/Component.h"
#include "game/ui/VTransform.h"

namespace pawtrove {

class AnimationBase : public engine::Component {
  public:
    // Free for the effect's own use; the coin flight does not read it.
    std::any aniType;
    VTransform vTransform;
    std::function<void()> updateAct;
    std::function<void()> completedAct;

    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Kill() = 0;
};

}  // namespace pawtrove
