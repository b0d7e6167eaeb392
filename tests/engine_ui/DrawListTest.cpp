/*
 * Checks how a canvas's node tree is flattened into a list of draw items, and in which order
 * canvases are drawn. The tests build small trees of boxes, images and text, then compare node
 * names for order and single items for color, clip and fill. The list is rebuilt for each query,
 * so a test can change the tree and ask again. The last test goes one level up and renders the
 * scene through a recording renderer, because a separately sorted canvas no longer appears in its
 * parent's list.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

class DrawList : public UiFixture {
  protected:
    std::vector<std::string> Names() {
        std::vector<DrawItem> items;
        BuildDrawList(*canvas, items);
        std::vector<std::string> names;
        for (auto& i : items) names.push_back(i.node->Name());
        return names;
    }
    // Returns the first item with that name, so names should be unique within a test. A missing
    // item is a non-fatal failure: the test goes on with a default item, and later checks may fail
    // as a result.
    DrawItem ItemOf(const std::string& name) {
        std::vector<DrawItem> items;
        BuildDrawList(*canvas, items);
        for (auto& i : items)
            if (i.node->Name() == name) return i;
        ADD_FAILURE() << name << " is not drawn";
        return {};
    }
};

TEST_F(DrawList, DepthFirstParentBeforeChildrenSiblingsInOrder) {
    Node* a = BoxImage(canvasNode, "a", 0, 0, 10, 10)->GetNode();
    BoxImage(a, "a1", 0, 0, 10, 10);
    Node* a2 = Box(a, "a2", 0, 0, 10, 10);  // no graphic of its own
    Box(a2, "a2x", 0, 0, 10, 10)->AddComponent<Text>()->text = "hi";
    BoxImage(canvasNode, "b", 0, 0, 10, 10);
    Node* hidden = BoxImage(canvasNode, "hidden", 0, 0, 10, 10)->GetNode();
    hidden->SetActive(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "a1", "a2x", "b"}));

    // Sibling order is draw order, so b moves to the front of the list, while the reactivated node
    // returns at its old place at the end.
    canvasNode->Find("b")->SetAsFirstSibling();
    hidden->SetActive(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "a1", "a2x", "hidden"}));
    DrawItem text = ItemOf("a2x");
    EXPECT_EQ(text.kind, DrawItem::Kind::Text);
    EXPECT_EQ(text.text, "hi");
}

TEST_F(DrawList, GroupAlphasMultiplyDownTheTree) {
    Node* panel = BoxImage(canvasNode, "panel", 0, 0, 100, 100)->GetNode();
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Node* inner = Box(panel, "inner", 0, 0, 100, 100);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* icon = BoxImage(inner, "icon", 0, 0, 10, 10);
    icon->color = {1, 0, 0, 0.8f};
    BoxImage(canvasNode, "plain", 0, 0, 10, 10);

    EXPECT_FLOAT_EQ(ItemOf("panel").color.a, 0.5f);
    DrawItem item = ItemOf("icon");
    // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. Red stays at 1, since
    // groups scale alpha only.
    EXPECT_FLOAT_EQ(item.color.a, 0.2f);
    EXPECT_FLOAT_EQ(item.color.r, 1);
    EXPECT_FLOAT_EQ(ItemOf("plain").color.a, 1);

    // A graphic nothing of which shows is left out.
    inner->GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_EQ(Names(), (std::vector<std::string>{"panel", "plain"}));
}

TEST_F(DrawList, MasksClipTheirChildrenAndCullWhatIsOutside) {
    Node* view = BoxImage(canvasNode, "view", 100, 100, 200, 200)->GetNode();  // 100..300
    view->AddComponent<Mask>();
    Node* content = Box(view, "content", 0, 0, 200, 1000);
    Node* sub = BoxImage(content, "sub", 50, 50, 300, 100)->GetNode();  // 150..450 x 150..250
    sub->AddComponent<Mask>();
    BoxImage(sub, "deep", 0, 0, 300, 100);
    BoxImage(content, "far", 0, 500, 100, 100);   // y 600..700: outside the view
    BoxImage(content, "edge", 0, 190, 100, 100);  // y 290..390: partly inside

    EXPECT_EQ(Names(), (std::vector<std::string>{"view", "sub", "deep", "edge"}));
    DrawItem v = ItemOf("view");
    EXPECT_FALSE(v.clipped);  // a mask clips below itself only
    DrawItem s = ItemOf("sub");
    EXPECT_TRUE(s.clipped);
    EXPECT_EQ(s.clip, (Rect{100, 100, 200, 200}));
    EXPECT_EQ(s.rect, (Rect{150, 150, 300, 100}));
    // The view covers x 100..300 and sub covers 150..450, so they share 150..300, a width of 150.
    // In y, sub's 150..250 lies wholly inside the view.
    EXPECT_EQ(ItemOf("deep").clip, (Rect{150, 150, 150, 100}));  // both masks
    // The clip is the whole mask area and is not narrowed to the item, of which only y 290..300
    // shows.
    EXPECT_EQ(ItemOf("edge").clip, (Rect{100, 100, 200, 200}));

    // Hiding the mask's graphic removes its own item but not its children, so sub becomes the
    // first entry.
    view->GetComponent<Mask>()->showMaskGraphic = false;
    EXPECT_EQ(Names().front(), "sub");
}

TEST_F(DrawList, ImageItemsCarryTheirFillAndNestedLayersDrawInSortingOrder) {
    Image* bar = BoxImage(canvasNode, "bar", 0, 0, 100, 10);
    bar->sprite = "UI/bar";
    bar->imageType = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // Deliberately above the full amount: the draw item has to carry it clamped to 1.
    bar->fillAmount = 1.7f;
    DrawItem item = ItemOf("bar");
    EXPECT_EQ(item.sprite, "UI/bar");
    EXPECT_EQ(item.imageType, ImageType::Filled);
    EXPECT_FLOAT_EQ(item.fillAmount, 1);

    // A nested canvas with its own sorting leaves its parent's list and is a
    // layer of its own, drawn by sortingOrder.
    Node* fx = Box(canvasNode, "fx", 0, 0, 10, 10);
    BoxImage(fx, "spark", 0, 0, 10, 10);
    auto* fxCanvas = fx->AddComponent<Canvas>();
    EXPECT_EQ(Names(), (std::vector<std::string>{"bar", "spark"}));  // without: part of the parent
    fxCanvas->overrideSorting = true;
    // Below the parent canvas's order, so this layer is drawn first even though its node comes
    // after bar in the tree.
    fxCanvas->sortingOrder = -1;
    EXPECT_EQ(Names(), (std::vector<std::string>{"bar"}));

    // Logs the canvas name with the node name, so one list shows both the layer order and which
    // layer an item belongs to.
    struct Recorder : CanvasRenderer {
        std::vector<std::string> drawn;
        void DrawCanvas(const Canvas& c, const std::vector<DrawItem>& items) override {
            for (auto& i : items) drawn.push_back(c.GetNode()->Name() + "/" + i.node->Name());
        }
    } recorder;
    RenderCanvases(engine.GetScene(), recorder);
    EXPECT_EQ(recorder.drawn, (std::vector<std::string>{"fx/spark", "Canvas/bar"}));
}

}  // namespace
}  // namespace uitest
