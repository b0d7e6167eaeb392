#pragma once
// A pulse that draws the eye to a button or a pointing hand: the target
// grows to 110 % and back, 0.35 s each way, for as long as the component is
// enabled and its node active. Switching it off (SetAniState(false)) stops
// the pulse where it is and puts the target back to its own size at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenHandle.h"

namespace pawtrove {

class ScaleLoopAni : public engine::Component {
  public:
    static constexpr float kPulseFactor = 1.1f;
    static constexpr float kHalfPulse = 0.35f;

    const char* TypeName() const override { return "ScaleLoopAni"; }

    // The node that pulses; this component's node when not set.
    engine::Ref<engine::Node> TargetTrf;
    // TargetTrf's scale at creation: the pulse's rest size.
    engine::Vec3 TrfScale{1, 1, 1};

    void SetAniState(bool aniEnalbe);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsPulsing() const { return loop_.IsActive(); }

  private:
    engine::SequenceHandle loop_;
};

}  // namespace pawtrove
