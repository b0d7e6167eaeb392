#include "game/ui/ScaleLoopAni.h"

#include "engine/tween/TweenManager.h"

namespace pawtrove {

void ScaleLoopAni::Awake() {
    if (!TargetTrf) TargetTrf = GetNode();
    TrfScale = TargetTrf->localScale;
}

void ScaleLoopAni::OnEnable() {
    engine::Node* target = TargetTrf.Get();
    if (!target) return;
    target->localScale = TrfScale;
    // The loop is bound to the target, so it ends with it; OnDisable ends it
    // whenever the node leaves the scene or goes inactive.
    loop_ = engine::Sequence();
    loop_.Append(engine::DOScale(target, TrfScale * kPulseFactor, kHalfPulse))
        .Append(engine::DOScale(target, TrfScale, kHalfPulse))
        .SetLoops(-1)
        .SetTarget(target);
}

void ScaleLoopAni::OnDisable() {
    loop_.Kill();
    if (engine::Node* target = TargetTrf.Get()) engine::KillTweensOf(target);
}

void ScaleLoopAni::SetAniState(bool aniEnalbe) {
    SetEnabled(aniEnalbe);
    if (aniEnalbe) return;
    if (engine::Node* target = TargetTrf.Get()) target->localScale = TrfScale;
}

}  // namespace pawtrove
