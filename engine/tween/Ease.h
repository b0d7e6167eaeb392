#pragma once
// Easing curves: each maps normalised time t in [0, 1] to eased progress.
// Every curve returns exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween
// that lands on its last frame lands on its end value, overshooting curves
// (Back, Elastic) included.

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

// The ease every tween gets unless it is given another.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);

// "OutQuad", ... (for log lines and tools); "?" for an unknown value.
const char* EaseName(Ease ease);

}  // namespace engine
