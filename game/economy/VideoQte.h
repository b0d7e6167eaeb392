#pragma once
// The quick-time multiplier of a level reward: a needle swings between two
// end nodes across a scale, and how far from the middle it stops chooses
// the multiplier. Areas are half-widths around the middle, innermost first
// (15, 45, 75, 95 units along x), paying x5, x4, x3 and x2.
//
// The needle and the end nodes are siblings (the template places them in
// one parent), so their local positions compare directly.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenHandle.h"

namespace pawtrove {

class VideoQte : public engine::Component {
  public:
    const char* TypeName() const override { return "VideoQte"; }

    static constexpr float kSwingTime = 1.0f;
    static constexpr float kPulseScale = 1.35f;
    static constexpr float kPulseUpTime = 0.3f;
    static constexpr float kPulseDownTime = 0.25f;

    // Set in the template.
    engine::Ref<engine::Node> QTEZhiZhen;  // the needle
    engine::Ref<engine::Node> StartPoint;
    engine::Ref<engine::Node> EndPoint;

    engine::Vec3 MidPosition{};
    std::array<float, 4> EachAreaLength{15, 45, 75, 95};
    std::array<int32_t, 4> EachAreaRate{5, 4, 3, 2};
    int32_t CurrentVideoRate = 5;
    bool PlayingQte = false;

    // The rate of the first area whose half-width reaches the distance from
    // the middle. Past the outermost area (a template whose ends lie too far
    // out) the outermost rate is paid rather than none.
    int32_t RateForDistance(float distance) const;
    // The rate under the needle now.
    int32_t RateUnderNeedle() const;

    // Starts the swing: to EndPoint, back to StartPoint, for ever.
    void PlayQTEAni();
    // Stops the needle where it is, fixes CurrentVideoRate and pulses the needle.
    void StopQTEAni();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::SequenceHandle swing_;
};

}  // namespace pawtrove
