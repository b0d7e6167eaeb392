#pragma once
// The press effect of a button: while a finger is down the button (or the
// node given as TarTrf) shrinks to 90 % of its size, or grows to 110 % for
// BtnScale other than Small, and springs back on release, 0.1 s each way on
// unscaled time so it also works while the game is paused.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerEvents.h"

namespace pawtrove {

enum class BtnScaleType : int32_t { None = 0, Big = 1, Small = 2 };

class UIButtonAnimation : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
  public:
    static constexpr float kPressDuration = 0.1f;
    static constexpr float kSmallFactor = 0.9f;
    static constexpr float kBigFactor = 1.1f;

    const char* TypeName() const override { return "UIButtonAnimation"; }

    BtnScaleType BtnScale = BtnScaleType::Small;
    // The node that scales; this component's node when not set.
    engine::Ref<engine::Node> TarTrf;
    // TarTrf's scale when the component was created: where it returns to.
    engine::Vec3 OriScale{1, 1, 1};
    engine::TweenHandle ClickTween;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    // Stops the running press tween where it is.
    void Kill();

  private:
    void ScaleTo(engine::Vec3 scale);
};

}  // namespace pawtrove
