#pragma once
// Starts the effect that sits on a node, as the screens start their coin
// flights:
//     UIMaskManager::RequestMask();
//     if (!AnimationExtend::PlayAni(coinNode, {}, target, [] { UIMaskManager::CancelMask(); }, onCoin))
//         UIMaskManager::CancelMask();   // nothing flies, so nothing will release it
#include <any>
#include <functional>

#include "engine/core/Node.h"
#include "game/ui/AnimationBase.h"
#include "game/ui/VTransform.h"

namespace pawtrove {

class AnimationExtend {
  public:
    // The effect that was started, or nullptr (and neither callback ever
    // runs) when obj is missing, carries no AnimationBase or is not active
    // in the scene.
    static AnimationBase* PlayAni(engine::Node* obj, std::any aType, const VTransform& vTrf,
                                  std::function<void()> cact, std::function<void()> uact);
};

}  // namespace pawtrove
