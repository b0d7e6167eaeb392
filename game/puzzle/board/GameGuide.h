#pragma once
// The first-level hand overlay of the play screen: a hand slides up to the
// board, a text drops in, and a touch anywhere on the overlay dismisses it.
// It shows itself at creation only before level 2; the play screen turns it
// on again on level 1.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/PointerEvents.h"

namespace pawtrove {

class GameGuide : public engine::Component, public engine::IPointerClickHandler {
  public:
    const char* TypeName() const override { return "GameGuide"; }

    static constexpr float kSlide = 45;
    static constexpr float kSlideTime = 0.45f;
    // The hand's pulse: to 1.1 times its own scale and back, 0.35 s each way.
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseTime = 0.35f;

    engine::Ref<engine::Node> HandTip;
    engine::Ref<engine::Node> TextTip;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(engine::PointerEventData& data) override;

  private:
    engine::Vec3 handHome_{};
    engine::Vec3 textHome_{};
    engine::Vec3 handScale_{1, 1, 1};
};

}  // namespace pawtrove
