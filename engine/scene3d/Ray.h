#pragma once
// A half-line in world space, as a camera makes it from a screen point and
// the physics casts it against colliders.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};  // unit length when made by Camera; Physics normalises its own copy

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
