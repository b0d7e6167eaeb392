#pragma once
// The first-level hand overlay of the play screen: a hand slides up to the
// board, a text drops in, and a touch anywhere on the overlay dismisses it.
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

    engine::Ref<engine::Node> HandTip;
    engine::Ref<engine::Node> TextTip;

    void Awake() override;
    void OnEnable() override;
    void OnPointerClick(engine::PointerEventData& data) override;

  private:
    engine::Vec3 handHome_{};
    engine::Vec3 textHome_{};
};

}  // namespace pawtrove
