/*
 * Checks easing curves and Catmull-Rom paths as pure functions of a fraction from 0 to 1. The
 * curves are tested at and beyond their ends and against known values in between. The paths are
 * tested for passing through their way-points, for even speed along their length and for input too
 * small to form a curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Kept by hand: a new curve gets the end checks only once it is listed here.
const Ease kAllEases[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                          Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
                          Ease::InBack,   Ease::OutBack,    Ease::OutBounce, Ease::OutElastic};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousAtTheEnds) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
        // NaN compares false with everything, so a plain range check would let it through into an
        // animated value.
        EXPECT_EQ(EaseValue(e, std::nanf("")), 0.0f);
        // No jump just inside the ends (a wrong constant shows up here).
        EXPECT_NEAR(EaseValue(e, 1e-4f), 0.0f, 0.01f);
        // A tolerance of 0.01 over a step of 0.0001 still allows a slope of 100, enough for the
        // steep curves.
        EXPECT_NEAR(EaseValue(e, 1.0f - 1e-4f), 1.0f, 0.01f);
    }
}

TEST(Ease, CurvesHaveTheirShape) {
    struct Point {
        Ease ease;
        float t, value;
    };
    // InBack and OutBack leave the range 0 to 1 on purpose and mirror each other: -0.0876975 and
    // 1.0876975 add up to 1.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},    {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(std::string(EaseName(p.ease)) + " at " + std::to_string(p.t));
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.value, 1e-4f);
    }
}

TEST(CatmullRomPath, PassesThroughEveryWayPointAtConstantSpeed) {
    // Uneven spacing: 1 unit, then 3 units. By curve parameter the first
    // segment would take half the time; by arc length it takes a quarter.
    CatmullRomPath path({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}, 10);
    ASSERT_EQ(path.SegmentCount(), 2);
    EXPECT_NEAR(path.Length(), 4.0f, 1e-3f);
    EXPECT_EQ(path.Evaluate(0.0f), Vec3(0, 0, 0));
    EXPECT_EQ(path.Evaluate(1.0f), Vec3(4, 0, 0));
    EXPECT_NEAR(path.Evaluate(0.25f).x, 1.0f, 0.02f);
    EXPECT_NEAR(path.Evaluate(0.5f).x, 2.0f, 0.02f);
    float prev = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        // The path is 4 units long, so each of the 100 steps should cover 0.04; step 25 lands on
        // the middle way-point at x = 1.
        float x = path.Evaluate(float(i) / 100).x;
        EXPECT_GT(x, prev) << "moves forward at step " << i;
        EXPECT_NEAR(x, 0.04f * float(i), 0.03f) << "even speed at step " << i;
        prev = x;
    }
}

TEST(CatmullRomPath, CurvesThroughCornerAndMeasuresItsLength) {
    // A right angle: the curve bows outside the corner but still passes it.
    CatmullRomPath path({{0, 0, 0}, {4, 0, 0}, {4, 4, 2}}, 10);
    EXPECT_EQ(path.SegmentPoint(0, 1.0f), Vec3(4, 0, 0));
    EXPECT_EQ(path.SegmentPoint(1, 0.0f), Vec3(4, 0, 0));
    Vec3 mid = path.SegmentPoint(1, 0.5f);
    // Both ends of this segment have x = 4; the curve bulges past it because it enters the corner
    // still moving along x.
    EXPECT_GT(mid.x, 4.0f) << "a Catmull-Rom curve overshoots a sharp corner";
    // The straight legs measure 4 + sqrt(20), about 8.47, a lower bound for any curve through the
    // three points.
    float straight = 4.0f + std::sqrt(16.0f + 4.0f);
    EXPECT_GT(path.Length(), straight);
    EXPECT_LT(path.Length(), straight * 1.2f);
    // Equal fractions of time cover equal distances.
    Vec3 a = path.Evaluate(0.40f), b = path.Evaluate(0.45f), c = path.Evaluate(0.90f),
         d = path.Evaluate(0.95f);
    // The two pairs lie on different segments, as the corner comes at roughly 0.47 of the length.
    // Chords are compared instead of arcs, hence the 5 % tolerance.
    EXPECT_NEAR((b - a).Length(), (d - c).Length(), 0.05f * (b - a).Length());
}

TEST(CatmullRomPath, DegeneratePathsStayPut) {
    CatmullRomPath none({}, 10);
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.Evaluate(0.5f), Vec3());
    CatmullRomPath one({{1, 2, 3}, {1, 2, 3}}, 0);  // duplicates collapse; resolution clamps to 1
    EXPECT_EQ(one.SegmentCount(), 0);
    // A single distinct point forms no segment, yet it is still the answer at any time, unlike the
    // empty path, which gives a default vector.
    EXPECT_EQ(one.Evaluate(0.5f), Vec3(1, 2, 3));
    EXPECT_EQ(one.Evaluate(1.0f), Vec3(1, 2, 3));
}

}  // namespace
