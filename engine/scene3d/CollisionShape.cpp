#include "engine/scene3d/CollisionShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// How far inside counts as inside: a share of the summed extents, so it
// scales with the volumes and swallows rounding of positions built from
// cell sizes.
constexpr float kTouchShare = 1e-5f;

float MaxAxisScale(const Mat4& m) {
    float sx = Vec3{m.m[0], m.m[1], m.m[2]}.Length();
    float sy = Vec3{m.m[4], m.m[5], m.m[6]}.Length();
    float sz = Vec3{m.m[8], m.m[9], m.m[10]}.Length();
    return std::max({sx, sy, sz});
}

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float ProjectedRadius(const Vec3 (&axes)[3], Vec3 l) {
    return std::fabs(Dot(axes[0], l)) + std::fabs(Dot(axes[1], l)) + std::fabs(Dot(axes[2], l));
}

bool BoxBox(const CollisionShape& a, const CollisionShape& b) {
    const Vec3 d = b.center - a.center;
    // True when l separates the boxes. A direction made from degenerate or
    // parallel edges says nothing and is skipped; the world axes and the
    // faces of a box with volume cover those cases.
    auto separates = [&](Vec3 l, float scale2) {
        const float len2 = Dot(l, l);
        if (len2 == 0 || len2 <= 1e-10f * scale2) return false;
        const float reach = ProjectedRadius(a.axes, l) + ProjectedRadius(b.axes, l);
        return std::fabs(Dot(d, l)) >= reach * (1 - kTouchShare);
    };
    static const Vec3 world[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vec3& w : world)
        if (separates(w, 1)) return false;
    for (const CollisionShape* s : {&a, &b})
        for (int i = 0; i < 3; ++i) {
            const Vec3& u = s->axes[(i + 1) % 3];
            const Vec3& v = s->axes[(i + 2) % 3];
            if (separates(Cross(u, v), Dot(u, u) * Dot(v, v))) return false;
        }
    for (const Vec3& u : a.axes)
        for (const Vec3& v : b.axes)
            if (separates(Cross(u, v), Dot(u, u) * Dot(v, v))) return false;
    return true;
}

bool SphereSphere(const CollisionShape& a, const CollisionShape& b) {
    const float reach = (a.radius + b.radius) * (1 - kTouchShare);
    const Vec3 d = b.center - a.center;
    return Dot(d, d) < reach * reach;
}

bool BoxSphere(const CollisionShape& box, const CollisionShape& sphere) {
    const Vec3 rel = sphere.center - box.center;
    Vec3 nearest = box.center;
    bool inside = true;
    int solidAxes = 0;
    for (const Vec3& axis : box.axes) {
        const float half = axis.Length();
        if (half == 0) continue;
        ++solidAxes;
        const Vec3 u = axis * (1.0f / half);
        const float t = Dot(rel, u);
        if (std::fabs(t) >= half * (1 - kTouchShare)) inside = false;
        nearest += u * std::clamp(t, -half, half);
    }
    if (inside && solidAxes == 3) return true;  // also a sphere of radius 0 in the box
    const Vec3 gap = sphere.center - nearest;
    const float reach = sphere.radius * (1 - kTouchShare);
    return Dot(gap, gap) < reach * reach;
}

}  // namespace

CollisionShape CollisionShape::Box(const Mat4& world, Vec3 localCenter, Vec3 localSize) {
    CollisionShape s;
    s.kind = Kind::Box;
    const Vec3 half = Abs(localSize) * 0.5f;
    s.center = world.TransformPoint(localCenter);
    s.axes[0] = world.TransformVector({half.x, 0, 0});
    s.axes[1] = world.TransformVector({0, half.y, 0});
    s.axes[2] = world.TransformVector({0, 0, half.z});
    const Vec3 ext = Abs(s.axes[0]) + Abs(s.axes[1]) + Abs(s.axes[2]);
    s.bounds = {s.center - ext, s.center + ext};
    return s;
}

CollisionShape CollisionShape::Sphere(const Mat4& world, Vec3 localCenter, float localRadius) {
    CollisionShape s;
    s.kind = Kind::Sphere;
    s.center = world.TransformPoint(localCenter);
    s.radius = std::fabs(localRadius) * MaxAxisScale(world);
    const Vec3 ext{s.radius, s.radius, s.radius};
    s.bounds = {s.center - ext, s.center + ext};
    return s;
}

bool ShapesOverlap(const CollisionShape& a, const CollisionShape& b) {
    using K = CollisionShape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b);
    return a.kind == K::Box ? BoxSphere(a, b) : BoxSphere(b, a);
}

bool RayEnters(const Ray& ray, float maxDistance, const CollisionShape& s, float& distance, Vec3& normal) {
    if (!(maxDistance >= 0)) return false;  // negative or NaN
    if (s.kind == CollisionShape::Kind::Sphere) {
        if (s.radius <= 0) return false;
        const Vec3 oc = ray.origin - s.center;
        const float c = Dot(oc, oc) - s.radius * s.radius;
        if (c <= 0) return false;  // starts inside
        const float b = Dot(oc, ray.direction);
        const float disc = b * b - c;
        if (b >= 0 || disc < 0) return false;
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = std::max(t, 0.0f);
        normal = Normalized(ray.GetPoint(distance) - s.center);
        return true;
    }
    // Box: work in the box's own frame, where it is the cube [-1, 1]^3. The
    // frame is affine, so distances along the ray carry over unchanged.
    const Vec3& a0 = s.axes[0];
    const Vec3& a1 = s.axes[1];
    const Vec3& a2 = s.axes[2];
    const Vec3 faces[3] = {Cross(a1, a2), Cross(a2, a0), Cross(a0, a1)};
    const float det = Dot(a0, faces[0]);
    const float scale = a0.Length() * a1.Length() * a2.Length();
    if (scale == 0 || std::fabs(det) <= 1e-6f * scale) return false;
    const Vec3 rel = ray.origin - s.center;
    float tEnter = -INFINITY, tExit = INFINITY;
    int enterAxis = -1;
    float enterSign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float o = Dot(faces[i], rel) / det;
        const float v = Dot(faces[i], ray.direction) / det;
        if (std::fabs(o) >= 1) inside = false;
        if (v == 0) {
            if (std::fabs(o) > 1) return false;
            continue;
        }
        float t0 = (-1 - o) / v, t1 = (1 - o) / v;
        float sign = -1;  // entering through the -1 face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    if (inside || enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
    distance = tEnter;
    // faces[i] points towards +axes[i] for a right-handed frame; det's sign
    // fixes it for a mirrored one.
    normal = Normalized(faces[enterAxis] * (enterSign * (det > 0 ? 1.0f : -1.0f)));
    return true;
}

}  // namespace engine
