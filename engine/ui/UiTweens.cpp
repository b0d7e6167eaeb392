/*
 * Turns each canvas shortcut into one call of FieldTween, which wraps a single component field in
 * a getter and a setter and passes both to the tween manager. The component itself goes along as
 * the tween's target, which ties the tween to its lifetime. The shortcuts differ only in the
 * field, the value type and the name used in the null warning.
 */
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// A tween over one field of a component; with no component, a timer of the
// same length (so its callbacks still come).
template <class C, class T, class Get, class Set>
TweenHandle FieldTween(TweenManager& manager, const char* what, C* target, T end, float duration, Get get,
                       Set set) {
    if (!target) {
        Log::Warning(std::string(what) + " on a null component; running as a plain timer");
        return manager.To(
            nullptr, [] { return T{}; }, [](T) {}, end, duration);
    }
    // Both lambdas keep the raw pointer, so they are valid only while the component lives; target
    // must stay the first argument for the tween to end with it.
    return manager.To(
        target, [target, get] { return get(*target); }, [target, set](T v) { set(*target, v); }, end,
        duration);
}

}  // namespace

TweenHandle DOFade(Image* image, float alpha, float duration, TweenManager& manager) {
    return FieldTween(
        manager, "DOFade(Image)", image, alpha, duration, [](Image& i) { return i.color.a; },
        [](Image& i, float a) { i.color.a = a; });
}

TweenHandle DOFade(Text* text, float alpha, float duration, TweenManager& manager) {
    return FieldTween(
        manager, "DOFade(Text)", text, alpha, duration, [](Text& t) { return t.color.a; },
        [](Text& t, float a) { t.color.a = a; });
}

TweenHandle DOFade(CanvasGroup* group, float alpha, float duration, TweenManager& manager) {
    return FieldTween(
        manager, "DOFade(CanvasGroup)", group, alpha, duration, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float a) { g.alpha = a; });
}

// Writes alpha as well, so a DOFade running on the same image competes for that channel and the
// later write in a frame stands.
TweenHandle DOColor(Image* image, Color color, float duration, TweenManager& manager) {
    return FieldTween(
        manager, "DOColor(Image)", image, color, duration, [](Image& i) { return i.color; },
        [](Image& i, Color c) { i.color = c; });
}

TweenHandle DOColor(Text* text, Color color, float duration, TweenManager& manager) {
    return FieldTween(
        manager, "DOColor(Text)", text, color, duration, [](Text& t) { return t.color; },
        [](Text& t, Color c) { t.color = c; });
}

// Only the end value is clamped: 1.3 ends at 1 and -0.2 at 0, while the start is whatever
// fillAmount holds.
TweenHandle DOFillAmount(Image* image, float fillAmount, float duration, TweenManager& manager) {
    return FieldTween(
        manager, "DOFillAmount", image, std::clamp(fillAmount, 0.f, 1.f), duration,
        [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.fillAmount = v; });
}

TweenHandle DOAnchorPos(RectTransform* rect, Vec2 anchoredPosition, float duration, TweenManager& manager) {
    return FieldTween(
        manager, "DOAnchorPos", rect, anchoredPosition, duration,
        [](RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, Vec2 v) { r.anchoredPosition = v; });
}

TweenHandle DOSizeDelta(RectTransform* rect, Vec2 sizeDelta, float duration, TweenManager& manager) {
    return FieldTween(
        manager, "DOSizeDelta", rect, sizeDelta, duration, [](RectTransform& r) { return r.sizeDelta; },
        [](RectTransform& r, Vec2 v) { r.sizeDelta = v; });
}

}  // namespace engine
