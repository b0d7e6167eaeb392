#pragma once
// World-space volumes of colliders and the exact tests between them.
//
// A box is kept as its centre and three half-edge vectors, so a box under a
// rotated and unevenly scaled parent (a slanted box) is still exact for box
// against box and for rays. A sphere under uneven scale stays a sphere, of
// the largest scaled radius.
//
// Overlap means sharing inside volume: volumes that only touch, to within
// float rounding, do not overlap. So two cell-sized volumes on neighbouring
// cells never meet, while a piece that has just appeared at scale 0 in the
// middle of a key's volume does.
#include "engine/core/Math.h"
#include "engine/scene3d/Ray.h"

namespace engine {

// Axis-aligned box in world space.
struct Bounds {
    Vec3 min{};
    Vec3 max{};

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    // Closed test: boxes that touch intersect.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

struct CollisionShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center{};
    Vec3 axes[3] = {};  // box: half-edge vectors
    float radius = 0;   // sphere
    Bounds bounds;      // encloses the volume

    static CollisionShape Box(const Mat4& world, Vec3 localCenter, Vec3 localSize);
    static CollisionShape Sphere(const Mat4& world, Vec3 localCenter, float localRadius);
};

// Whether two volumes share inside volume. A sphere against a slanted box
// treats the box's edges as square to each other.
bool ShapesOverlap(const CollisionShape& a, const CollisionShape& b);

// Where a ray enters a volume: distance along the ray (whose direction must
// be of unit length) and the outward surface normal there. False when the
// ray misses, enters beyond maxDistance, or starts inside the volume (a
// volume around the ray's start is not hit). Volumes without inside (a box
// scaled flat, a sphere of radius 0) are never hit.
bool RayEnters(const Ray& ray, float maxDistance, const CollisionShape& s, float& distance, Vec3& normal);

}  // namespace engine
