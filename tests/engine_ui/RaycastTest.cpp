#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

class Raycast : public UiFixture {};

TEST_F(Raycast, FrontMostInReverseDrawOrder) {
    // back and front overlap on x 150..200; child sits on its parent.
    BoxImage(canvasNode, "back", 100, 100, 100, 100);
    BoxImage(canvasNode, "front", 150, 100, 100, 100);
    Node* parent = BoxImage(canvasNode, "parent", 400, 100, 200, 200)->GetNode();
    BoxImage(parent, "child", 50, 50, 50, 50);

    EXPECT_EQ(HitAt(120, 150)->Name(), "back");
    EXPECT_EQ(HitAt(175, 150)->Name(), "front");  // later sibling is drawn over
    EXPECT_EQ(HitAt(460, 160)->Name(), "child");  // children are drawn over parents
    EXPECT_EQ(HitAt(410, 110)->Name(), "parent");
    EXPECT_EQ(HitAt(50, 50), nullptr);

    // Moving back to the end brings it to the front.
    canvasNode->Find("back")->SetAsLastSibling();
    EXPECT_EQ(HitAt(175, 150)->Name(), "back");
    // An inactive node is not hit; what is behind it is.
    canvasNode->Find("back")->SetActive(false);
    EXPECT_EQ(HitAt(175, 150)->Name(), "front");
}

TEST_F(Raycast, NonTargetsPassTapsThroughToWhatIsBehind) {
    BoxImage(canvasNode, "under", 100, 100, 200, 200);
    Image* glass = BoxImage(canvasNode, "glass", 100, 100, 200, 200);
    Text* label = Box(canvasNode, "label", 100, 100, 200, 200)->AddComponent<Text>();
    EXPECT_FALSE(label->raycastTarget);  // labels never swallow taps by default
    glass->raycastTarget = false;
    EXPECT_EQ(HitAt(150, 150)->Name(), "under");
    label->raycastTarget = true;
    EXPECT_EQ(HitAt(150, 150)->Name(), "label");
    label->SetEnabled(false);  // a disabled graphic is not a target
    EXPECT_EQ(HitAt(150, 150)->Name(), "under");
}

TEST_F(Raycast, CanvasGroupThatDoesNotBlockLetsTapsThrough) {
    BoxImage(canvasNode, "board", 0, 0, 720, 1280);
    Node* panel = BoxImage(canvasNode, "panel", 100, 100, 300, 300)->GetNode();
    BoxImage(panel, "button", 10, 10, 50, 50);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(HitAt(120, 120)->Name(), "board");  // the child below the group too
    EXPECT_EQ(HitAt(300, 300)->Name(), "board");
    group->blocksRaycasts = true;
    EXPECT_EQ(HitAt(120, 120)->Name(), "button");
    // A non-interactable group still catches the tap (the board behind must
    // not react) but marks it so no handler gets it.
    group->interactable = false;
    RaycastHit hit = events.Raycast(Screen(120, 120));
    EXPECT_EQ(hit.node->Name(), "button");
    EXPECT_FALSE(hit.interactable);
}

TEST_F(Raycast, MaskClipsHitsToItsRectAcrossNestedMasks) {
    Node* outer = BoxImage(canvasNode, "outer", 100, 100, 200, 200)->GetNode();  // 100..300
    outer->AddComponent<Mask>();
    Node* inner = BoxImage(outer, "inner", 100, 100, 200, 200)->GetNode();  // 200..400
    inner->AddComponent<Mask>();
    BoxImage(inner, "item", -150, -150, 400, 400);  // 50..450
    BoxImage(canvasNode, "behind", 60, 60, 30, 30)->GetNode()->SetAsFirstSibling();

    EXPECT_EQ(HitAt(250, 250)->Name(), "item");   // inside both masks
    EXPECT_EQ(HitAt(150, 150)->Name(), "outer");  // item is there, but outside inner's rect
    EXPECT_EQ(HitAt(350, 350), nullptr);          // inside inner, outside outer
    EXPECT_EQ(HitAt(75, 75)->Name(), "behind");   // item would cover it, but is clipped away
    outer->GetComponent<Mask>()->SetEnabled(false);
    EXPECT_EQ(HitAt(350, 350)->Name(), "item");
}

TEST_F(Raycast, HigherSortingOrderWinsOverSceneOrder) {
    BoxImage(canvasNode, "low", 0, 0, 720, 1280);
    Node* topNode = engine.GetScene().CreateNode("Popup");
    auto* top = topNode->AddComponent<Canvas>();
    BoxImage(topNode, "high", 0, 0, 720, 1280);
    EXPECT_EQ(HitAt(10, 10)->Name(), "high");  // same order: later in the scene is in front
    top->sortingOrder = -1;
    EXPECT_EQ(HitAt(10, 10)->Name(), "low");

    // A nested canvas with its own sorting is a layer of its own.
    Node* badge = Box(canvasNode, "badge", 0, 0, 100, 100);
    BoxImage(badge, "badgeImage", 0, 0, 100, 100);
    auto* nested = badge->AddComponent<Canvas>();
    BoxImage(canvasNode, "cover", 0, 0, 720, 1280);  // drawn after the badge in the low canvas
    EXPECT_EQ(HitAt(10, 10)->Name(), "cover");
    nested->overrideSorting = true;
    nested->sortingOrder = 5;
    EXPECT_EQ(HitAt(10, 10)->Name(), "badgeImage");
    EXPECT_EQ(HitAt(200, 200)->Name(), "cover");
}

TEST_F(Raycast, RaycastAllListsFrontToBackAndPointerOverUiFollowsTheLastEvent) {
    BoxImage(canvasNode, "a", 0, 0, 100, 100);
    BoxImage(canvasNode, "b", 0, 0, 100, 100);
    std::vector<RaycastHit> hits;
    events.RaycastAll(Screen(50, 50), hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node->Name(), "b");
    EXPECT_EQ(hits[1].node->Name(), "a");

    EXPECT_FALSE(events.IsPointerOverUI());
    Tap(50, 50);
    EXPECT_TRUE(events.IsPointerOverUI());
    EXPECT_TRUE(events.IsPointerOverUI(0));
    EXPECT_FALSE(events.IsPointerOverUI(1));
    EXPECT_EQ(events.LastHit(0)->Name(), "b");
    Tap(500, 500);
    EXPECT_FALSE(events.IsPointerOverUI());
    EXPECT_EQ(events.LastHit(0), nullptr);
}

}  // namespace
}  // namespace uitest
