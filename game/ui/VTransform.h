#pragma once
// A target handed to an animation: where it should end up, how large and
// turned how far. The coin flight reads only `position` (see CoinAnimation).
#include "engine/core/Math.h"

namespace pawtrove {

struct VTransform {
    engine::Vec3 scale{1, 1, 1};
    engine::Vec3 position{};
    engine::Vec3 angle{};
};

}  // namespace pawtrove
