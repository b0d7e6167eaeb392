// The shapes of canvas images, without a GPU: areas, where the fill sits,
// and that texture coordinates follow the sprite's top-down rows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/backends/sdl/CanvasGeometry.h"

using namespace engine;

namespace {

DrawItem Item(Rect r) {
    DrawItem d;
    d.rect = r;
    return d;
}

struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Box Bounds(const std::vector<CanvasVertex>& v) {
    Box b;
    for (const auto& p : v) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

}  // namespace

TEST(CanvasGeometry, SimpleImageMapsTheSpriteTopRowToTheRectTop) {
    std::vector<CanvasVertex> v;
    DrawItem d = Item({10, 20, 100, 50});
    d.color = {0.5f, 0.25f, 1, 0.75f};
    AppendImageTriangles(d, {64, 64}, v);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(TrianglesArea(v), 5000);
    for (const auto& p : v) {
        EXPECT_FLOAT_EQ(p.v, p.y == 70 ? 0.0f : 1.0f) << "canvas y is up, PNG rows are down";
        EXPECT_FLOAT_EQ(p.u, p.x == 10 ? 0.0f : 1.0f);
        EXPECT_EQ(p.color, d.color);
    }
    v.clear();
    AppendImageTriangles(Item({0, 0, 0, 10}), {}, v);
    EXPECT_TRUE(v.empty()) << "a rect without area draws nothing";
}

TEST(CanvasGeometry, PreserveAspectCentresTheSpriteInTheRect) {
    struct Case {
        Rect rect;
        Vec2 sprite;
        Box expect;
    } cases[] = {
        {{0, 0, 200, 100}, {50, 50}, {50, 0, 150, 100}},    // wide rect: bars left and right
        {{0, 0, 100, 300}, {100, 50}, {0, 125, 100, 175}},  // tall rect: bars above and below
        {{0, 0, 100, 50}, {0, 0}, {0, 0, 100, 50}},         // no sprite: the whole rect
    };
    for (const Case& c : cases) {
        std::vector<CanvasVertex> v;
        DrawItem d = Item(c.rect);
        d.preserveAspect = true;
        AppendImageTriangles(d, c.sprite, v);
        Box b = Bounds(v);
        EXPECT_FLOAT_EQ(b.x0, c.expect.x0);
        EXPECT_FLOAT_EQ(b.y0, c.expect.y0);
        EXPECT_FLOAT_EQ(b.x1, c.expect.x1);
        EXPECT_FLOAT_EQ(b.y1, c.expect.y1);
    }
}

TEST(CanvasGeometry, BarFillsGrowFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Box expect;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 100}},
        {FillMethod::Horizontal, 1, 0.25f, {150, 0, 200, 100}},
        {FillMethod::Vertical, 0, 0.5f, {0, 0, 200, 50}},
        {FillMethod::Vertical, 1, 0.5f, {0, 50, 200, 100}},
    };
    for (const Case& c : cases) {
        std::vector<CanvasVertex> v;
        DrawItem d = Item({0, 0, 200, 100});
        d.imageType = ImageType::Filled;
        d.fillMethod = c.method;
        d.fillOrigin = c.origin;
        d.fillAmount = c.amount;
        AppendImageTriangles(d, {20, 10}, v);
        Box b = Bounds(v);
        EXPECT_FLOAT_EQ(b.x0, c.expect.x0) << int(c.method) << " origin " << c.origin;
        EXPECT_FLOAT_EQ(b.y0, c.expect.y0);
        EXPECT_FLOAT_EQ(b.x1, c.expect.x1);
        EXPECT_FLOAT_EQ(b.y1, c.expect.y1);
        // The shown part keeps its place on the sprite (cut, not squeezed).
        for (const auto& p : v) EXPECT_NEAR(p.u, p.x / 200, 1e-5);
    }
    std::vector<CanvasVertex> v;
    DrawItem empty = Item({0, 0, 200, 100});
    empty.imageType = ImageType::Filled;
    empty.fillAmount = 0;
    AppendImageTriangles(empty, {}, v);
    EXPECT_TRUE(v.empty());
}

TEST(CanvasGeometry, RadialFillCoversItsShareAndStartsAtItsOrigin) {
    // A 200 x 100 rect: the wipe's area is not a plain share of the angle,
    // so the corners of the fan matter. Expected areas are worked out from
    // where the edge rays meet the rect.
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        float area;
        // A point that must be covered and one that must not.
        Vec2 inside, outside;
    } cases[] = {
        {0, true, 0.25f, 5000, {50, 20}, {150, 20}},    // bottom, clockwise: bottom-left quarter turn
        {0, false, 0.25f, 5000, {150, 20}, {50, 20}},   // anticlockwise: bottom-right
        {2, true, 0.5f, 10000, {150, 50}, {50, 50}},    // top, clockwise half: the right half
        {1, true, 0.125f, 3750, {190, 40}, {190, 60}},  // right, clockwise eighth: passes the corner (200, 0)
        {3, false, 1.0f, 20000, {5, 5}, {-1, -1}},      // full turn: everything
    };
    for (const Case& c : cases) {
        std::vector<CanvasVertex> v;
        DrawItem d = Item({0, 0, 200, 100});
        d.imageType = ImageType::Filled;
        d.fillMethod = FillMethod::Radial360;
        d.fillOrigin = c.origin;
        d.fillClockwise = c.clockwise;
        d.fillAmount = c.amount;
        AppendImageTriangles(d, {}, v);
        EXPECT_NEAR(TrianglesArea(v), c.area, 1.0f) << "origin " << c.origin << " amount " << c.amount;
        auto covered = [&](Vec2 p) {
            for (size_t i = 0; i + 2 < v.size(); i += 3) {
                auto side = [&](const CanvasVertex& a, const CanvasVertex& b) {
                    return (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
                };
                if (side(v[i], v[i + 1]) >= 0 && side(v[i + 1], v[i + 2]) >= 0 && side(v[i + 2], v[i]) >= 0)
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(covered(c.inside)) << "origin " << c.origin;
        EXPECT_FALSE(covered(c.outside)) << "origin " << c.origin;
        for (const auto& p : v) {
            EXPECT_GE(p.x, -1e-3f);
            EXPECT_LE(p.x, 200 + 1e-3f);
            EXPECT_GE(p.y, -1e-3f);
            EXPECT_LE(p.y, 100 + 1e-3f);
        }
    }
}

TEST(CanvasGeometry, SlicedKeepsCornersAndShrinksBordersThatDoNotFit) {
    std::vector<CanvasVertex> v;
    DrawItem d = Item({0, 0, 300, 100});
    d.imageType = ImageType::Sliced;
    d.border = {20, 20, 20, 20};
    AppendImageTriangles(d, {64, 64}, v);
    ASSERT_EQ(v.size(), 9u * 6u);
    EXPECT_NEAR(TrianglesArea(v), 30000, 0.5f);
    // The bottom-left corner quad: 20 x 20 units showing the sprite's 20 x
    // 20 bottom-left texels (v from 1 - 20/64 to 1).
    Box corner = Bounds({v.begin(), v.begin() + 6});
    EXPECT_FLOAT_EQ(corner.x1, 20);
    EXPECT_FLOAT_EQ(corner.y1, 20);
    for (int i = 0; i < 6; ++i) {
        EXPECT_LE(v[size_t(i)].u, 20.0f / 64 + 1e-6f);
        EXPECT_GE(v[size_t(i)].v, 1 - 20.0f / 64 - 1e-6f);
    }
    // A rect narrower than both borders: the borders shrink in proportion
    // and no piece turns inside out.
    v.clear();
    DrawItem small = Item({0, 0, 20, 100});
    small.imageType = ImageType::Sliced;
    small.border = {20, 20, 20, 20};
    AppendImageTriangles(small, {64, 64}, v);
    EXPECT_NEAR(TrianglesArea(v), 2000, 0.5f);
    for (size_t i = 0; i < v.size(); i += 6)
        EXPECT_GE(TrianglesArea({v.begin() + long(i), v.begin() + long(i) + 6}), 0);
}
