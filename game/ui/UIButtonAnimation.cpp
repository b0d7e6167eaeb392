/*
 * Runs at most one press tween on the target. Both end sizes derive from the stored OriScale, not
 * the current scale, so quick taps cannot add up: a second press still aims at 0.9 of the
 * original.
 */
#include "game/ui/UIButtonAnimation.h"

#include "engine/tween/TweenManager.h"

namespace pawtrove {

void UIButtonAnimation::Awake() {
    if (!TarTrf) TarTrf = GetNode();
    OriScale = TarTrf->localScale;
}

void UIButtonAnimation::OnDisable() {
    Kill();
    // A button hidden mid-press must not come back shrunk.
    if (engine::Node* target = TarTrf.Get()) target->localScale = OriScale;
}

void UIButtonAnimation::OnPointerDown(engine::PointerEventData&) {
    const float factor = BtnScale == BtnScaleType::Small ? kSmallFactor : kBigFactor;
    ScaleTo(OriScale * factor);
}

void UIButtonAnimation::OnPointerUp(engine::PointerEventData&) {
    ScaleTo(OriScale);
}

void UIButtonAnimation::Kill() {
    ClickTween.Kill();
}

void UIButtonAnimation::ScaleTo(engine::Vec3 scale) {
    // Without this, a release within 0.1 s would leave two tweens writing the same scale.
    Kill();
    engine::Node* target = TarTrf.Get();
    if (!target) return;
    ClickTween = engine::DOScale(target, scale, kPressDuration).SetUpdate(true);
}

}  // namespace pawtrove
