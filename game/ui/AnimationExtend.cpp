/*
 * Finds the effect on an active node, hands it its target and callbacks, and starts it.
 */
#include "game/ui/AnimationExtend.h"

#include <utility>

namespace pawtrove {

AnimationBase* AnimationExtend::PlayAni(engine::Node* obj, std::any aType, const VTransform& vTrf,
                                        std::function<void()> cact, std::function<void()> uact) {
    if (!obj || !obj->ActiveInHierarchy()) return nullptr;
    AnimationBase* ani = obj->GetComponent<AnimationBase>();
    if (!ani) return nullptr;
    // The fields are filled before Play because CoinAnimation copies its callbacks there.
    ani->aniType = std::move(aType);
    ani->vTransform = vTrf;
    ani->updateAct = std::move(uact);
    ani->completedAct = std::move(cact);
    ani->Play();
    return ani;
}

}  // namespace pawtrove
