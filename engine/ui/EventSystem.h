#pragma once
// Turns raw pointer input into UI events.
//
// Raw input (PointerDown/Move/Up, from the window backend, the input script
// or a test) is queued and handled in the Input phase of the next frame, in
// the order it came. Each event raycasts the canvases of the engine's scene:
// layers by sortingOrder, highest first, each in reverse draw order, to the
// front-most raycast target: an active Image or Text with raycastTarget whose
// rect contains the point, inside every Mask above it and not below a
// CanvasGroup with blocksRaycasts false. Then:
//   enter/exit  when the node under the pointer changes, exit to every node
//               it left and enter to every node it came into (bottom-up)
//   down        to the first down handler up the hierarchy from the hit
//   up          to the first up handler up from what the press hit,
//               wherever the pointer is released
//   click       to the first click handler up from the hit, when the release
//               is over the same handler as the press and the pointer never
//               moved dragThreshold pixels or more from where it was pressed
//   drag        once the pointer moved dragThreshold pixels from the press:
//               begin-drag, then drag on every move, then end-drag on
//               release, to the first drag handler up from what the press hit
// Every press is also reported to TextInput, so a press outside the field
// that has the keyboard takes the keyboard away.
// A hit below a CanvasGroup with interactable false stops there: nothing
// behind it is hit and no handler receives the event.
// Handlers may destroy or deactivate nodes (their own included) during an
// event; what the event system remembers is held by weak handles and every
// handler is checked to be live before it is called.
//
// An engine has at most one event system in use; the game's is made by the
// app, tests make their own. It must not outlive its engine.
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Engine;
class Node;
class Canvas;
class Graphic;

struct RaycastHit {
    Node* node = nullptr;  // nullptr: nothing was hit
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the layer canvas that was hit
    Vec2 position;             // canvas units
    bool interactable = true;  // false below a non-interactable group
    explicit operator bool() const { return node != nullptr; }
};

class EventSystem {
  public:
    explicit EventSystem(Engine& engine);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system made last and not yet deleted.
    static EventSystem* Current();

    // Raw input, screen pixels. Handled in the next frame's Input phase.
    void PointerDown(Vec2 screenPos, int pointerId = 0);
    void PointerMove(Vec2 screenPos, int pointerId = 0);
    void PointerUp(Vec2 screenPos, int pointerId = 0);
    // Handles the queued input now (the Input hook calls it). Input queued
    // by handlers meanwhile waits for the next call.
    void ProcessEvents();
    int QueuedEvents() const { return int(queue_.size()); }

    // The front-most raycast target at a screen position, now.
    RaycastHit Raycast(Vec2 screenPos) const;
    // All the targets at the position, front-most first.
    void RaycastAll(Vec2 screenPos, std::vector<RaycastHit>& out) const;

    // Whether the pointer (any pointer for -1) was over a raycast target at
    // its last handled event: a tap that landed on the UI must not also act
    // on the board beneath.
    bool IsPointerOverUI(int pointerId = -1) const;
    // What the pointer's last handled event hit (nullptr: nothing, or it
    // has been destroyed since).
    Node* LastHit(int pointerId = 0) const;
    // The pointer's state, nullptr for a pointer never seen.
    const PointerEventData* Pointer(int pointerId) const;

    // Taps the centre of a node's rect through the raycast, as a finger
    // would: queues down and up there. What is hit is what the raycast finds
    // now, which may cover the node; `reached` tells whether the hit is the
    // node or inside it. A node that is missing or inactive is not tapped.
    struct TapResult {
        Ref<Node> hit;
        bool tapped = false;   // down and up were queued
        bool reached = false;  // the hit is the node or below it
    };
    TapResult TapNode(Node* node, int pointerId = 0);
    // Drags from the centre of a node's rect by `screenDelta` pixels, as a
    // finger would: queues the press there, moves in a few even steps and
    // the release at the end. `reached` as for TapNode, for the press.
    TapResult DragNode(Node* node, Vec2 screenDelta, int pointerId = 0);
    // The node of that name on the canvases, front layer first (see
    // FindNodeByName in Canvas.h).
    Node* FindNodeByName(std::string_view name) const;

    // Pixels the pointer must move from the press before it drags (and the
    // press no longer counts as a click).
    float dragThreshold = 10;
    // A finger that lifts leaves what it was over (exit); a mouse stays
    // (set false for mouse input).
    bool releaseEndsHover = true;
    // Presses on the same target closer than this (unscaled seconds) count
    // up in clickCount.
    float multiClickTime = 0.3f;

  private:
    enum class RawKind { Down, Move, Up };
    struct RawEvent {
        RawKind kind;
        Vec2 screen;
        int pointerId;
    };
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<Node>> hovered;  // the entered node and its parents, bottom-up
        Ref<Node> clickTarget;           // the click handler the press found
        Ref<Node> lastHit;
        bool lastInteractable = true;
        Ref<Node> lastPress;  // for counting double taps
        bool seen = false;
    };

    TapResult PressNode(Node* node, Vec2 screenDelta, int pointerId);
    void HandleDown(PointerState& p, Vec2 screen);
    void HandleMove(PointerState& p, Vec2 screen);
    void HandleUp(PointerState& p, Vec2 screen);
    // Raycasts at the position, updates positions, deltas and hover.
    void Track(PointerState& p, Vec2 screen);
    void SetHover(PointerState& p, Node* node);
    // Calls visit(hit) for each raycast target at the position, front-most
    // first, until it returns false.
    template <class F>
    void VisitHits(Vec2 screenPos, F&& visit) const;

    Engine* engine_;
    int hookId_ = 0;
    EventSystem* previous_ = nullptr;
    std::vector<RawEvent> queue_;
    std::map<int, PointerState> pointers_;
    mutable std::vector<RectFrame> frames_;  // scratch for raycasts
    mutable std::vector<Canvas*> layers_;
};

}  // namespace engine
