#pragma once
// Tween shortcuts for the canvas, on the tweening library's generic
// getter/setter tweens. Each tween is bound to the component it changes:
// it dies quietly with it, and KillTweensOf(component) ends it. A null
// component is reported in one line and the tween runs as a plain timer, so
// a callback that game flow waits for still fires.
#include "engine/core/Math.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Image;
class Text;
class CanvasGroup;
class RectTransform;

// Alpha of the colour (or of the group), 0..1.
TweenHandle DOFade(Image* image, float alpha, float duration, TweenManager& manager = TweenManager::Main());
TweenHandle DOFade(Text* text, float alpha, float duration, TweenManager& manager = TweenManager::Main());
TweenHandle DOFade(CanvasGroup* group, float alpha, float duration,
                   TweenManager& manager = TweenManager::Main());
// Every channel, alpha included.
TweenHandle DOColor(Image* image, Color color, float duration, TweenManager& manager = TweenManager::Main());
TweenHandle DOColor(Text* text, Color color, float duration, TweenManager& manager = TweenManager::Main());
// The end value is clamped to 0..1.
TweenHandle DOFillAmount(Image* image, float fillAmount, float duration,
                         TweenManager& manager = TweenManager::Main());
TweenHandle DOAnchorPos(RectTransform* rect, Vec2 anchoredPosition, float duration,
                        TweenManager& manager = TweenManager::Main());
TweenHandle DOSizeDelta(RectTransform* rect, Vec2 sizeDelta, float duration,
                        TweenManager& manager = TweenManager::Main());

}  // namespace engine
