#include "game/ui/Rotator.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace pawtrove {

namespace {

constexpr float kDeg = 180.0f / 3.14159265358979f;

// Row r, column c of a column-major matrix.
float At(const engine::Mat4& m, int r, int c) {
    return m.m[c * 4 + r];
}

// The Euler angles (applied z, then x, then y) of a rotation matrix.
engine::Vec3 EulerOf(const engine::Mat4& m) {
    const float sx = -At(m, 1, 2);
    const float x = std::asin(sx < -1 ? -1 : (sx > 1 ? 1 : sx));
    if (std::fabs(sx) < 0.9999f) {
        return {x * kDeg, std::atan2(At(m, 0, 2), At(m, 2, 2)) * kDeg,
                std::atan2(At(m, 1, 0), At(m, 1, 1)) * kDeg};
    }
    // Looking straight up or down: z and y turn about the same axis; put it all in y.
    return {x * kDeg, std::atan2(-At(m, 2, 0), At(m, 0, 0)) * kDeg, 0};
}

bool IsOnly(engine::Vec3 v, int axis) {
    const float c[3] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i)
        if (i != axis && c[i] != 0) return false;
    return true;
}

}  // namespace

void RotateLocal(engine::Node& node, engine::Vec3 eulerDegrees) {
    engine::Vec3& e = node.localEuler;
    // The common cases add exactly and keep the angle counting on past 360:
    // a turn about z comes first in the order and always adds, and a single
    // axis adds while the node is turned about nothing else.
    if (IsOnly(eulerDegrees, 2)) {
        e.z += eulerDegrees.z;
        return;
    }
    for (int axis = 0; axis < 2; ++axis)
        if (IsOnly(eulerDegrees, axis) && IsOnly(e, axis)) {
            (axis == 0 ? e.x : e.y) += axis == 0 ? eulerDegrees.x : eulerDegrees.y;
            return;
        }
    e = EulerOf(engine::Mat4::RotationEuler(e) * engine::Mat4::RotationEuler(eulerDegrees));
}

void Rotator::Update() {
    RotateLocal(*GetNode(), direction * (speed * engine::Time::DeltaTime()));
}

}  // namespace pawtrove
