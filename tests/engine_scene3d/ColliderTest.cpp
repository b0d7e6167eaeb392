#include <cmath>

#include "Scene3dFixture.h"

namespace scene3dtest {
namespace {

using Colliders = Scene3dFixture;

// World bounds follow the whole parent chain: the parent's scale applies
// after the child's rotation, so a turned box under a stretched parent is
// stretched along the world axis, not its own.
TEST_F(Colliders, WorldBoundsThroughParentScaleAndRotation) {
    struct Case {
        const char* what;
        Vec3 parentPos, parentEuler, parentScale;
        Vec3 childPos, childEuler;
        Vec3 center, size;
        float radius;  // > 0: a sphere instead
        Vec3 wantMin, wantMax;
    } cases[] = {
        {"plain", {}, {}, {1, 1, 1}, {5, 0, 0}, {}, {}, {1, 2, 3}, 0, {4.5f, -1, -1.5f}, {5.5f, 1, 1.5f}},
        {"parent scale moves and grows",
         {1, 0, 0},
         {},
         {2, 2, 2},
         {1, 0, 0},
         {},
         {0.5f, 0, 0},
         {1, 1, 1},
         0,
         {3, -1, -1},
         {5, 1, 1}},
        {"parent turned 90 about y",
         {},
         {0, 90, 0},
         {1, 1, 1},
         {},
         {},
         {},
         {2, 1, 1},
         0,
         {-0.5f, -0.5f, -1},
         {0.5f, 0.5f, 1}},
        {"turned 45: corners reach out",
         {},
         {},
         {1, 1, 1},
         {},
         {0, 45, 0},
         {},
         {1, 1, 1},
         0,
         {-0.70710678f, -0.5f, -0.70710678f},
         {0.70710678f, 0.5f, 0.70710678f}},
        {"stretched parent, turned child",
         {},
         {},
         {2, 1, 1},
         {},
         {0, 90, 0},
         {},
         {1, 1, 1},
         0,
         {-1, -0.5f, -0.5f},
         {1, 0.5f, 0.5f}},
        {"sphere takes the largest scale",
         {0, 1, 0},
         {},
         {1, 3, 2},
         {},
         {},
         {},
         {},
         0.5f,
         {-1.5f, -0.5f, -1.5f},
         {1.5f, 2.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        Node* parent = engine.GetScene().CreateNode("Content");
        parent->localPosition = c.parentPos;
        parent->localEuler = c.parentEuler;
        parent->localScale = c.parentScale;
        Node* child = parent->CreateChild("Piece");
        child->localPosition = c.childPos;
        child->localEuler = c.childEuler;
        Collider* col;
        if (c.radius > 0) {
            auto* s = child->AddComponent<SphereCollider>();
            s->radius = c.radius;
            col = s;
        } else {
            auto* b = child->AddComponent<BoxCollider>();
            b->size = c.size;
            col = b;
        }
        col->center = c.center;
        Bounds b = col->WorldBounds();
        ExpectNear(b.min, c.wantMin, 1e-5f, c.what);
        ExpectNear(b.max, c.wantMax, 1e-5f, c.what);
        ExpectNear(col->WorldShape().center, child->WorldMatrix().TransformPoint(c.center), 1e-5f, c.what);
        parent->Destroy();
        engine.FlushDestroys();
    }
}

// Overlap is sharing inside volume. The cases that matter on the board:
// neighbouring cell volumes only touch; a piece that has just appeared at
// scale 0 in the middle of a key's volume is inside it.
TEST_F(Colliders, OverlapMeansSharedInside) {
    const Mat4 id;
    auto box = [](Vec3 pos, float edge, Vec3 euler = {}) {
        return CollisionShape::Box(Mat4::TRS(pos, euler, {1, 1, 1}), {}, {edge, edge, edge});
    };
    auto sphere = [&](Vec3 pos, float r) { return CollisionShape::Sphere(id, pos, r); };
    struct Case {
        const char* what;
        CollisionShape a, b;
        bool overlap;
    } cases[] = {
        {"neighbouring cells touch", box({0, 0, 0}, 1), box({1, 0, 0}, 1), false},
        {"neighbours built from float sums", box({0.1f * 3, 0, 0}, 1), box({0.1f + 0.1f + 0.1f + 1, 0, 0}, 1),
         false},
        {"boxes sharing a strip", box({0, 0, 0}, 1), box({0.9f, 0, 0}, 1), true},
        {"scale-0 piece inside a key", box({3, 0, -2}, 0), box({3, 0.1f, -2}, 0.8f), true},
        {"scale-0 piece on the key's face", box({3.4f, 0, 0}, 0), box({3, 0, 0}, 0.8f), false},
        {"two scale-0 pieces on one spot", box({1, 0, 1}, 0), box({1, 0, 1}, 0), false},
        {"turned box: bounds meet, volumes apart", box({0, 0, 0}, 1, {0, 45, 0}), box({1.15f, 0, 1.15f}, 1),
         false},
        {"turned box: corner inside", box({0, 0, 0}, 1, {0, 45, 0}), box({1.0f, 0, 0}, 1), true},
        {"sphere touching a face", box({0, 0, 0}, 1), sphere({1, 0, 0}, 0.5f), false},
        {"sphere into a face", box({0, 0, 0}, 1), sphere({0.95f, 0, 0}, 0.5f), true},
        {"sphere near a corner, outside", box({0, 0, 0}, 1), sphere({0.85f, 0.85f, 0}, 0.45f), false},
        {"zero sphere inside a box", sphere({0.2f, 0, 0}, 0), box({0, 0, 0}, 1), true},
        {"spheres touching", sphere({0, 0, 0}, 1), sphere({2, 0, 0}, 1), false},
        {"spheres overlapping", sphere({0, 0, 0}, 1), sphere({1.9f, 0, 0}, 1), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.what;
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

// A box under a turned child of a stretched parent is slanted (its edges
// are no longer square); box against box stays exact for it.
TEST_F(Colliders, SlantedBoxOverlapIsExact) {
    const Mat4 slant = Mat4::Scaling({3, 1, 1}) * Mat4::RotationEuler({0, 45, 0});
    CollisionShape slanted = CollisionShape::Box(slant, {}, {1, 1, 1});
    // The slanted box is the parallelogram with corners (±1.5·√2, 0) and
    // (0, ±0.5·√2) in x-z: a unit box with its face at x = 1.9 takes in its
    // tip; one at (1.6, 1.0) sits in an empty corner of its bounds.
    EXPECT_TRUE(ShapesOverlap(slanted, CollisionShape::Box(Mat4::Translation({2.4f, 0, 0}), {}, {1, 1, 1})));
    EXPECT_FALSE(
        ShapesOverlap(slanted, CollisionShape::Box(Mat4::Translation({1.6f, 0, 1.0f}), {}, {1, 1, 1})));
    EXPECT_TRUE(slanted.bounds.Intersects(
        CollisionShape::Box(Mat4::Translation({1.6f, 0, 1.0f}), {}, {1, 1, 1}).bounds));
}

}  // namespace
}  // namespace scene3dtest
