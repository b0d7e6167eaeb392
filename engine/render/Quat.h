#pragma once
// Unit quaternions for model node rotations. glTF stores rotations as
// (x, y, z, w) quaternions; the scene keeps Euler angles, so this lives with
// the model code rather than in the shared math header.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Quat&) const = default;

    static Quat Identity() { return {}; }
    // A rotation of `degrees` about `axis` (need not be unit length).
    static Quat AxisAngle(Vec3 axis, float degrees) {
        Vec3 a = engine::Normalized(axis);
        float half = degrees * (3.14159265358979f / 360.0f);
        float s = std::sin(half);
        return {a.x * s, a.y * s, a.z * s, std::cos(half)};
    }

    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    float Length() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    // A zero quaternion (damaged data) normalises to the identity.
    Quat Normalized() const {
        float l = Length();
        return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    Vec3 Rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    Mat4 ToMatrix() const {
        Mat4 r;
        float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y,
              wz = w * z;
        r.m[0] = 1 - 2 * (yy + zz);
        r.m[1] = 2 * (xy + wz);
        r.m[2] = 2 * (xz - wy);
        r.m[4] = 2 * (xy - wz);
        r.m[5] = 1 - 2 * (xx + zz);
        r.m[6] = 2 * (yz + wx);
        r.m[8] = 2 * (xz + wy);
        r.m[9] = 2 * (yz - wx);
        r.m[10] = 1 - 2 * (xx + yy);
        return r;
    }
};

inline float Dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Shortest-path spherical interpolation; falls back to normalised lerp for
// nearly equal rotations where slerp's division loses precision.
inline Quat Slerp(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        return Quat{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)}.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

// Translation * rotation * scale, the order glTF composes a node's transform.
inline Mat4 ComposeTRS(Vec3 t, Quat r, Vec3 s) {
    return Mat4::Translation(t) * r.ToMatrix() * Mat4::Scaling(s);
}

}  // namespace engine
