#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

class Layout : public UiFixture {};

TEST_F(Layout, GridPlacesActiveChildrenRowByRowFromTheTopLeft) {
    Node* gridNode = Box(canvasNode, "grid", 0, 0, 330, 500);  // top edge at y 500
    auto* grid = gridNode->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding.left = 10;
    grid->padding.top = 20;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<Node*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(gridNode->CreateChild("c" + std::to_string(i)));
    cells[2]->SetActive(false);
    RectTransform::Ensure(*cells[3]).pivot = {0, 0};  // a cell's pivot is its own business
    Frame();                                          // laid out after Update

    const Rect want[] = {
        {10, 430, 100, 50}, {120, 430, 100, 50}, {}, {230, 430, 100, 50}, {10, 375, 100, 50}};
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(RectTransform::Of(cells[i])->WorldRect(), want[i]) << i;
    EXPECT_EQ(grid->PreferredSize(), (Vec2{330, 125}));

    // Flexible: as many columns as fit.
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    EXPECT_EQ(grid->ColumnCount(), 3);
    grid->padding.right = 1;
    EXPECT_EQ(grid->ColumnCount(), 2);
    grid->SetLayout();
    EXPECT_EQ(RectTransform::Of(cells[3])->WorldRect(), (Rect{10, 375, 100, 50}));
}

class Scroll : public UiFixture {
  protected:
    Scroll() {
        // A 200 x 300 view (y 100..400) over a 900 tall list hung from its top.
        view = BoxImage(canvasNode, "view", 100, 100, 200, 300)->GetNode();
        view->AddComponent<Mask>();
        scroll = view->AddComponent<ScrollRect>();
        content = view->CreateChild("content");
        auto& rt = RectTransform::Ensure(*content);
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        rt.sizeDelta = {200, 900};
        scroll->content = content;
        Node* row = BoxImage(content, "row", 0, 800, 200, 100)->GetNode();  // top row, y 300..400 at rest
        row->AddComponent<ClickProbe>(log, "row");
    }
    float ContentY() { return RectTransform::Of(content)->anchoredPosition.y; }
    void Drag(float x, float y0, float x1, float y1) {
        Down(x, y0);
        Move(x1, y1);
        Up(x1, y1);
        Frame();
    }
    Node* view;
    Node* content;
    ScrollRect* scroll;
};

TEST_F(Scroll, DraggingOnARowScrollsTheListAndDoesNotClickIt) {
    Drag(200, 350, 230, 450);  // up 100 (and sideways, ignored: vertical only)
    EXPECT_FLOAT_EQ(ContentY(), 100);
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->anchoredPosition.x, 0);
    EXPECT_TRUE(log.empty());
    Drag(200, 350, 200, 50);  // down 300: held with the list's top at the view's top
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
    Drag(200, 150, 200, 1250);  // far up: held with the list's bottom at the view's bottom
    EXPECT_FLOAT_EQ(ContentY(), 600);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(Scroll, NormalizedPositionAndShortContent) {
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(ContentY(), 300);
    RectTransform::Of(content)->sizeDelta.y = 100;  // shorter than the view
    scroll->Clamp();
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FLOAT_EQ(RectTransform::Of(content)->WorldRect().YMax(), 400);
}

}  // namespace
}  // namespace uitest
