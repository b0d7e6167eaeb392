/*
 * Checks how anchors, pivot, size and scale turn into a world rectangle, and how a canvas works
 * out its scale and size from the screen. Single-node arithmetic is table-driven: a parameterized
 * test builds one fixed parent, applies a row to a child and compares the result. The RectLayout
 * tests cover what a row can't express, such as scale inherited from a parent or a change of
 * screen size. World rectangles can be written in plain canvas units because UiFixture starts at
 * scale 1, with y pointing up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace uitest {
namespace {

// Rows in kCases fill these members by position, so a member added or moved here means editing
// every row.
struct RectCase {
    const char* what;
    // A size is the anchor span times the parent size, plus sizeDelta. For "stretch with insets"
    // the width is 400 - 20 = 380; the pivot lands at 100 + 0.5 * 400 = 300, so the left edge is
    // 300 - 0.5 * 380 = 110.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Applied about the pivot: 100 x 50 centred on (300, 350) at scale 2 becomes 200 x 100
    // starting at (200, 300).
    Vec2 scale;
    Vec2 localPosition;
    Rect want;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RectCase. Without it a failing row is printed as raw bytes.
void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.what;
}

// Parent rect is (100, 200, 400, 300): x 100..500, y 200..500.
const RectCase kCases[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {1, 1}, {}, {250, 325, 100, 50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 20}, {1, 1}, {}, {110, 220, 30, 40}},
    {"top-right corner, pivot there",
     {1, 1},
     {1, 1},
     {1, 1},
     {30, 40},
     {-10, -20},
     {1, 1},
     {},
     {460, 440, 30, 40}},
    {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}, {}, {100, 200, 400, 300}},
    {"stretch with insets", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}, {1, 1}, {}, {110, 220, 380, 260}},
    {"stretch, top-left pivot moved",
     {0, 0},
     {1, 1},
     {0, 1},
     {-20, -40},
     {10, -20},
     {1, 1},
     {},
     {110, 220, 380, 260}},
    {"horizontal stretch only",
     {0, .5f},
     {1, .5f},
     {.5f, .5f},
     {-100, 60},
     {0, 30},
     {1, 1},
     {},
     {150, 350, 300, 60}},
    {"partial anchor box",
     {.25f, 0},
     {.75f, 1},
     {.5f, .5f},
     {0, 0},
     {0, 0},
     {1, 1},
     {},
     {200, 200, 200, 300}},
    {"scaled about the centre",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {100, 50},
     {0, 0},
     {2, 2},
     {},
     {200, 300, 200, 100}},
    {"scaled about a corner pivot",
     {0, 0},
     {0, 0},
     {0, 0},
     {50, 50},
     {10, 10},
     {2, 2},
     {},
     {110, 210, 100, 100}},
    {"mirrored keeps a positive size",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {100, 50},
     {0, 0},
     {-1, 1},
     {},
     {250, 325, 100, 50}},
    {"localPosition adds to anchoredPosition",
     {0, 0},
     {0, 0},
     {0, 0},
     {30, 40},
     {10, 20},
     {1, 1},
     {5, -5},
     {115, 215, 30, 40}},
};

// UiFixture already derives from testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class RectTransformTable : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformTable, WorldRect) {
    const RectCase& c = GetParam();
    // The expected values in kCases are worked out from this parent rect, so the two must change
    // together.
    Node* parent = Box(canvasNode, "parent", 100, 200, 400, 300);
    Node* child = parent->CreateChild("child");
    auto* rt = child->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->anchoredPosition = c.anchoredPosition;
    // Scale and localPosition belong to the node, while the other inputs belong to its
    // RectTransform; WorldRect has to combine both.
    child->localScale = {c.scale.x, c.scale.y, 1};
    child->localPosition = {c.localPosition.x, c.localPosition.y, 0};
    Rect r = rt->WorldRect();
    EXPECT_FLOAT_EQ(r.x, c.want.x) << c.what;
    EXPECT_FLOAT_EQ(r.y, c.want.y) << c.what;
    EXPECT_FLOAT_EQ(r.w, c.want.w) << c.what;
    EXPECT_FLOAT_EQ(r.h, c.want.h) << c.what;
}

// Each row becomes a test of its own with a new fixture, so no row sees nodes left by another.
INSTANTIATE_TEST_SUITE_P(Cases, RectTransformTable, ::testing::ValuesIn(kCases));

class RectLayout : public UiFixture {};

TEST_F(RectLayout, ParentScaleCarriesToChildrenAndFieldsNeedNoRefresh) {
    Node* parent = Box(canvasNode, "parent", 100, 200, 400, 300);
    parent->localScale = {0.5f, 0.5f, 1};  // about its bottom-left pivot
    // The child's offset and size are both halved: 100 + 40 * 0.5 = 120 across, 200 + 20 = 220 up,
    // and 50 x 50 in size.
    Node* child = Box(parent, "child", 40, 40, 100, 100);
    EXPECT_EQ(RectTransform::Of(parent)->WorldRect(), (Rect{100, 200, 200, 150}));
    EXPECT_EQ(RectTransform::Of(child)->WorldRect(), (Rect{120, 220, 50, 50}));
    // Moving the parent moves the child at once; nothing is cached stale.
    RectTransform::Of(parent)->anchoredPosition = {0, 0};
    EXPECT_EQ(RectTransform::Of(child)->WorldRect(), (Rect{20, 20, 50, 50}));
}

TEST_F(RectLayout, SetStretchGivesInsetsWhateverThePivot) {
    Node* parent = Box(canvasNode, "parent", 100, 200, 400, 300);
    auto& rt = RectTransform::Ensure(*parent->CreateChild("c"));
    rt.pivot = {0.25f, 0.75f};
    // The insets are left, bottom, right, top: the width is 400 - 10 - 30 = 360 and the height 300
    // - 20 - 40 = 240. The off-centre pivot is set first, so the call has to allow for it.
    rt.SetStretch(10, 20, 30, 40);
    EXPECT_EQ(rt.WorldRect(), (Rect{110, 220, 360, 240}));
}

struct ScaleCase {
    int w, h;
    float match;
    float scale;
    Vec2 size;
};

// The width and height ratios to 720 x 1280 are blended as logarithms. At 1440 x 640 the ratios 2
// and 0.5 cancel to a scale of 1, where a plain average would give 1.25.
TEST_F(RectLayout, CanvasScalesByMatchingWidthAndHeightInLogSpace) {
    const ScaleCase cases[] = {
        {720, 1280, 0.5f, 1, {720, 1280}},
        {1440, 2560, 0.5f, 2, {720, 1280}},
        {1080, 1920, 0.5f, 1.5f, {720, 1280}},
        {1440, 1280, 0.5f, std::sqrt(2.f), {1440 / std::sqrt(2.f), 1280 / std::sqrt(2.f)}},
        {1440, 640, 0.5f, 1, {1440, 640}},  // twice as wide, half as tall
        {1440, 1280, 0, 2, {720, 640}},     // fit the width
        {1440, 1280, 1, 1, {1440, 1280}},   // fit the height
    };
    Node* full = canvasNode->CreateChild("full");
    RectTransform::Ensure(*full).SetStretch();
    for (const ScaleCase& c : cases) {
        // The screen size is static and outlives the canvas; the UiFixture destructor puts it back
        // for later tests.
        Canvas::SetScreenSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4);
        EXPECT_NEAR(canvas->Size().x, c.size.x, 1e-2);
        EXPECT_NEAR(canvas->Size().y, c.size.y, 1e-2);
        // Stretched children follow the canvas; screen corners map to canvas corners.
        Rect r = RectTransform::Of(full)->WorldRect();
        EXPECT_NEAR(r.w, c.size.x, 1e-2);
        EXPECT_NEAR(r.h, c.size.y, 1e-2);
        // Screen y runs down and canvas y runs up, so pixel (0, 0) is the canvas point (0,
        // height).
        Vec2 topLeft = canvas->ScreenToCanvas({0, 0});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, c.size.y, 1e-2);
        Vec2 back = canvas->CanvasToScreen(canvas->ScreenToCanvas({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 456, 1e-3);
    }
}

}  // namespace
}  // namespace uitest
