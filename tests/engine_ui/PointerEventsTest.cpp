/*
 * Drives the event system with presses, moves and releases and compares the events that nodes
 * receive with an exact expected run. Input is queued first and delivered when a frame runs, so a
 * test sends its input, runs a frame and then reads the shared log, clearing it between rounds.
 * Probes write "node:Event" lines to that log and can run a hook in the middle of an event, which
 * is how the tests inspect event data or change the tree while it is being walked. Click probes
 * answer clicks alone, which makes bubbling visible.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace uitest {
namespace {

using Seq = std::vector<std::string>;  // an expected run of "node:Event" lines

class PointerEvents : public UiFixture {};

TEST_F(PointerEvents, ClickNeedsReleaseOverTheHandlerThatTookThePress) {
    // The pointer travels 200 here, which would otherwise count as a drag and hide the rule being
    // tested.
    events.dragThreshold = 1000;  // so only the handler rule can refuse the click
    AddProbe(BoxImage(canvasNode, "a", 0, 0, 100, 100)->GetNode());
    AddProbe(BoxImage(canvasNode, "b", 200, 0, 100, 100)->GetNode());

    Down(50, 50);
    Up(250, 50);
    Frame();
    // The release goes to what was pressed, but it is no click on either.
    EXPECT_EQ(log, (Seq{"a:Enter", "a:Down", "a:Exit", "b:Enter", "a:Up", "b:Exit"}));

    log.clear();
    Down(50, 50);
    // This moves about 14 units, past the usual threshold of 10, and is still a click because the
    // threshold was raised above. The closing exit comes from the release, which ends the hover.
    Up(60, 40);
    Frame();
    EXPECT_EQ(log, (Seq{"a:Enter", "a:Down", "a:Up", "a:Click", "a:Exit"}));
}

TEST_F(PointerEvents, PressAndReleaseOnDifferentChildrenOfOneHandlerIsAClick) {
    Node* button = Box(canvasNode, "button", 0, 0, 200, 100);
    // Neither image has a handler, so both press and release resolve to this node, and it is the
    // handler that has to match, not the image hit.
    button->AddComponent<ClickProbe>(log, "button");
    BoxImage(button, "left", 0, 0, 100, 100);
    BoxImage(button, "right", 100, 0, 100, 100);
    events.dragThreshold = 1000;
    Down(50, 50);
    Up(150, 50);
    Frame();
    EXPECT_EQ(log, (Seq{"button:Click"}));
}

TEST_F(PointerEvents, DragStartsAtTheThresholdAndThenNoClick) {
    struct Case {
        float distance;
        Seq want;
    };
    // The threshold itself counts as a drag: 9 is still a click and 10 is not. Once a drag has
    // begun, Up comes before EndDrag and no click follows.
    const Case cases[] = {
        {9, {"a:Enter", "a:Down", "a:Up", "a:Click", "a:Exit"}},
        {10, {"a:Enter", "a:Down", "a:BeginDrag", "a:Drag", "a:Up", "a:EndDrag", "a:Exit"}},
        {40, {"a:Enter", "a:Down", "a:BeginDrag", "a:Drag", "a:Up", "a:EndDrag", "a:Exit"}},
    };
    AddProbe(BoxImage(canvasNode, "a", 0, 0, 300, 300)->GetNode());
    for (const Case& c : cases) {
        log.clear();
        Down(100, 100);
        Move(100 + c.distance, 100);
        Up(100 + c.distance, 100);
        Frame();
        EXPECT_EQ(log, c.want) << "moved " << c.distance;
    }
}

TEST_F(PointerEvents, DragEventsCarryPositionsAndDeltasInCanvasUnits) {
    Canvas::SetScreenSize(1440, 2560);  // two screen pixels per canvas unit
    Probe* p = AddProbe(BoxImage(canvasNode, "a", 0, 0, 300, 300)->GetNode());
    std::vector<Vec2> deltas;
    Vec2 pressAt;
    p->on = [&](const std::string& e, PointerEventData& d) {
        if (e == "Drag") deltas.push_back(d.delta);
        if (e == "EndDrag") pressAt = d.pressPosition;
    };
    // Screen y runs down from the top while canvas y runs up, hence the subtraction: screen (200,
    // 2360) is (100, 100) on the canvas.
    events.PointerDown({200, 2560 - 200}, 0);  // canvas (100, 100)
    events.PointerMove({240, 2560 - 200}, 0);
    events.PointerMove({240, 2560 - 260}, 0);
    events.PointerUp({240, 2560 - 260}, 0);
    Frame();
    ASSERT_EQ(deltas.size(), 2u);
    // Forty pixels right are 20 units, and the first delta keeps the whole move, with nothing
    // taken off for the threshold. Sixty pixels up become +30.
    EXPECT_EQ(deltas[0], (Vec2{20, 0}));
    EXPECT_EQ(deltas[1], (Vec2{0, 30}));
    EXPECT_EQ(pressAt, (Vec2{100, 100}));
}

TEST_F(PointerEvents, EnterAndExitFollowTheHoveredChain) {
    events.releaseEndsHover = false;
    // The panel has no image and is not hit itself; it is entered through its children. Going from
    // a to b must not exit and re-enter it, and the deepest node is told first both on entering
    // and on leaving.
    Node* panel = Box(canvasNode, "panel", 0, 0, 400, 200);
    AddProbe(panel);
    AddProbe(BoxImage(panel, "a", 0, 0, 100, 100)->GetNode());
    AddProbe(BoxImage(panel, "b", 200, 0, 100, 100)->GetNode());
    Move(50, 50);
    Move(60, 60);  // still on a: nothing new
    Move(250, 50);
    Move(600, 600);
    Frame();
    EXPECT_EQ(log, (Seq{"a:Enter", "panel:Enter", "a:Exit", "b:Enter", "b:Exit", "panel:Exit"}));
}

TEST_F(PointerEvents, EventsBubbleToTheFirstHandlerOfTheirKind) {
    Node* row = Box(canvasNode, "row", 0, 0, 400, 200);
    AddProbe(row);
    Node* cell = BoxImage(row, "cell", 0, 0, 200, 200)->GetNode();
    cell->AddComponent<ClickProbe>(log, "cell");
    Node* icon = BoxImage(cell, "icon", 50, 50, 50, 50)->GetNode();
    // Filled inside the handler, because the event data is handed out just for the call, and
    // checked after the tap.
    Ref<Node> pressNode, raycastNode;
    row->GetComponent<Probe>()->on = [&](const std::string& e, PointerEventData& d) {
        if (e == "Down") {
            pressNode = d.pressNode;
            raycastNode = d.raycastNode;
        }
    };
    Tap(75, 75);
    // Down and up go up to the row; the click stops at the cell, the first click handler.
    EXPECT_EQ(log, (Seq{"row:Enter", "row:Down", "row:Up", "cell:Click", "row:Exit"}));
    // The press belongs to the node that handled it, while the raycast result remains the image
    // actually hit.
    EXPECT_EQ(pressNode.Get(), row);
    EXPECT_EQ(raycastNode.Get(), icon);
}

TEST_F(PointerEvents, NonInteractableGroupSwallowsTapsWithoutHandlers) {
    Node* board = BoxImage(canvasNode, "board", 0, 0, 720, 1280)->GetNode();
    board->AddComponent<ClickProbe>(log, "board");
    Node* popup = BoxImage(canvasNode, "popup", 100, 100, 300, 300)->GetNode();
    AddProbe(popup);
    auto* group = popup->AddComponent<CanvasGroup>();
    // The popup still blocks the ray but its handlers are skipped. If it let the ray through, the
    // board behind it would receive the click.
    group->interactable = false;
    Tap(200, 200);
    EXPECT_TRUE(log.empty());  // neither the popup nor the board behind it
    EXPECT_TRUE(events.IsPointerOverUI());
    group->interactable = true;
    Tap(200, 200);
    EXPECT_EQ(log, (Seq{"popup:Enter", "popup:Down", "popup:Up", "popup:Click", "popup:Exit"}));
}

TEST_F(PointerEvents, TapNodeGoesThroughTheRaycastSoACoverTakesIt) {
    Node* button = BoxImage(canvasNode, "PlayBtn", 100, 100, 200, 100)->GetNode();
    button->AddComponent<ClickProbe>(log, "PlayBtn");
    Node* cover = BoxImage(canvasNode, "Dialog", 0, 0, 720, 400)->GetNode();
    cover->AddComponent<ClickProbe>(log, "Dialog");

    // Has to exist before the tap, since the warning is logged while TapNode runs and not in the
    // later frame.
    LogCapture capture;
    EventSystem::TapResult r = events.TapNode(events.FindNodeByName("PlayBtn"));
    // Tapped says that input was queued, reached that the node itself would get it. The button's
    // centre (200, 150) lies under the dialog, a later sibling and so in front.
    EXPECT_TRUE(r.tapped);
    EXPECT_FALSE(r.reached);
    EXPECT_EQ(r.hit.Get(), cover);
    EXPECT_EQ(capture.Count("'PlayBtn' is covered by 'Dialog'"), 1);
    EXPECT_TRUE(log.empty());  // queued: nothing happens before the frame's input phase
    Frame();
    EXPECT_EQ(log, (Seq{"Dialog:Click"}));

    log.clear();
    cover->SetActive(false);
    r = events.TapNode(button);
    EXPECT_TRUE(r.reached);
    Frame();
    EXPECT_EQ(log, (Seq{"PlayBtn:Click"}));

    // An inactive node is not tapped at all.
    EXPECT_FALSE(events.TapNode(cover).tapped);
    EXPECT_FALSE(events.TapNode(nullptr).tapped);
    // The refused taps must leave nothing behind that a later frame would deliver.
    EXPECT_EQ(events.QueuedEvents(), 0);
}

TEST_F(PointerEvents, DragNodeSwipesFromTheNodesCentre) {
    Node* list = BoxImage(canvasNode, "List", 100, 100, 200, 400)->GetNode();
    std::vector<Vec2> moves;
    AddProbe(list)->on = [&](const std::string& event, PointerEventData& d) {
        if (event == "Drag") moves.push_back(d.screenPosition);
    };
    // The offset is in screen pixels, where y grows downwards, so -300 is a swipe up.
    EventSystem::TapResult r = events.DragNode(list, {0, -300});
    EXPECT_TRUE(r.reached);
    Frame();
    // Pressed at the centre (200, 300 on the canvas), dragged up the screen,
    // released without a click.
    EXPECT_EQ(log.front(), "List:Enter");
    EXPECT_EQ(log[1], "List:Down");
    EXPECT_EQ(std::count(log.begin(), log.end(), "List:Click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "List:EndDrag"), 1);
    ASSERT_GE(moves.size(), 2u) << "one jump is not a swipe";
    EXPECT_EQ(moves.back().x, 200);
    EXPECT_EQ(moves.back().y, Screen(200, 300).y - 300);
}

TEST_F(PointerEvents, FindNodeByNamePrefersTheFrontActiveMatch) {
    Node* back = Box(canvasNode, "Screen1", 0, 0, 10, 10);
    Node* backBtn = Box(back, "CloseBtn", 0, 0, 10, 10);
    Node* front = Box(canvasNode, "Screen2", 0, 0, 10, 10);
    Node* frontBtn = Box(front, "CloseBtn", 0, 0, 10, 10);
    // The later sibling is drawn in front, so its button wins over one of the same name further
    // back.
    EXPECT_EQ(FindNodeByName(canvasNode, "CloseBtn"), frontBtn);
    front->SetActive(false);
    EXPECT_EQ(FindNodeByName(canvasNode, "CloseBtn"), backBtn);
    back->SetActive(false);
    EXPECT_EQ(FindNodeByName(canvasNode, "CloseBtn"), backBtn);  // inactive, found all the same
    EXPECT_EQ(FindNodeByName(canvasNode, "Nope"), nullptr);
}

TEST_F(PointerEvents, InputIsHandledInTheInputPhaseBeforeUpdate) {
    struct Watcher : Component {
        std::vector<std::string>* log;
        const char* TypeName() const override { return "Watcher"; }
        void Update() override { log->push_back("Update"); }
    };
    // The pointer must be set before the next frame, because Update writes through it without a
    // check.
    canvasNode->AddComponent<Watcher>()->log = &log;
    Frame();  // Watcher starts
    log.clear();
    BoxImage(canvasNode, "b", 0, 0, 100, 100)->GetNode()->AddComponent<ClickProbe>(log, "b");
    Down(50, 50);
    Up(50, 50);
    EXPECT_EQ(events.QueuedEvents(), 2);
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (Seq{"b:Click", "Update"}));
}

TEST_F(PointerEvents, HandlersMayDestroyOrDeactivateTheirNodes) {
    // The press destroys its own node: it is deleted at the end of the frame,
    // and the release next frame finds nothing to send to.
    Node* doomed = BoxImage(canvasNode, "doomed", 0, 0, 100, 100)->GetNode();
    // The node pointer is captured by value, so the hook does not depend on the local variable.
    // Destroy waits until the end of the frame, which lets the current event finish on a live
    // node.
    AddProbe(doomed)->on = [doomed](const std::string& e, PointerEventData&) {
        if (e == "Down") doomed->Destroy();
    };
    Down(50, 50);
    Frame();
    EXPECT_EQ(canvasNode->Find("doomed"), nullptr);
    Move(55, 55);
    Up(55, 55);
    Frame();
    EXPECT_EQ(log, (Seq{"doomed:Enter", "doomed:Down"}));
    EXPECT_EQ(events.LastHit(0), nullptr);

    // The click hides the panel with both handlers on it: the second handler
    // on the node and the exit are not sent to the inactive node.
    log.clear();
    Node* panel = BoxImage(canvasNode, "panel", 0, 0, 100, 100)->GetNode();
    // Added before the click probe so that it gets the click first and can hide the node while a
    // second handler is still due.
    AddProbe(panel)->on = [panel](const std::string& e, PointerEventData&) {
        if (e == "Click") panel->SetActive(false);
    };
    panel->AddComponent<ClickProbe>(log, "second");
    Tap(50, 50);
    EXPECT_EQ(log, (Seq{"panel:Enter", "panel:Down", "panel:Up", "panel:Click"}));

    // A drag handler that destroys its node mid-drag ends the drag quietly.
    log.clear();
    Node* knob = BoxImage(canvasNode, "knob", 200, 0, 100, 100)->GetNode();
    AddProbe(knob)->on = [knob](const std::string& e, PointerEventData&) {
        if (e == "Drag") knob->Destroy();
    };
    Down(250, 50);
    // Moving 30 begins the drag and sends the Drag that destroys the knob. The later move and
    // release then have no target, so no Up, EndDrag or Exit appears.
    Move(280, 50);
    Frame();
    Move(290, 50);
    Up(290, 50);
    Frame();
    EXPECT_EQ(log, (Seq{"knob:Enter", "knob:Down", "knob:BeginDrag", "knob:Drag"}));
}

TEST_F(PointerEvents, QuickSecondTapCountsAsDoubleTap) {
    Probe* p = AddProbe(BoxImage(canvasNode, "a", 0, 0, 100, 100)->GetNode());
    std::vector<int> counts;
    p->on = [&](const std::string& e, PointerEventData& d) {
        if (e == "Click") counts.push_back(d.clickCount);
    };
    Tap(50, 50);
    Tap(50, 50);  // a frame later
    // Thirty idle frames outlast the double-tap interval, so the count starts again at 1.
    for (int i = 0; i < 30; ++i) Frame();
    Tap(50, 50);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST_F(PointerEvents, ButtonCallsItsListenersWhenInteractable) {
    auto* button = BoxImage(canvasNode, "btn", 0, 0, 100, 100)->GetNode()->AddComponent<Button>();
    std::vector<std::string> calls;
    // Captured by reference because the id is known just after the second listener is added below;
    // the first listener reads it when the click happens.
    UiEvent::ListenerId second = 0;
    button->onClick.AddListener([&] {
        calls.push_back("first");
        button->onClick.RemoveListener(second);  // removed during the call: not called now
        button->onClick.AddListener([&] { calls.push_back("added"); });  // waits for the next click
    });
    second = button->onClick.AddListener([&] { calls.push_back("second"); });
    Tap(50, 50);
    EXPECT_EQ(calls, (Seq{"first"}));
    Tap(50, 50);
    // The second click calls the listener added during the first. It also adds another copy, which
    // waits in turn, and removes the same id again without effect.
    EXPECT_EQ(calls, (Seq{"first", "first", "added"}));

    calls.clear();
    button->interactable = false;
    Tap(50, 50);
    EXPECT_TRUE(calls.empty());
    button->interactable = true;
    button->onClick.RemoveAllListeners();
    Tap(50, 50);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(button->onClick.ListenerCount(), 0);
}

}  // namespace
}  // namespace uitest
