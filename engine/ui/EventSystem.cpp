/*
 * Carries queued pointer input through to handler calls on nodes. ProcessEvents passes each raw
 * event to HandleDown, HandleMove or HandleUp, which have Track raycast and refresh position and
 * hover before they choose who is called. What they choose from is the PointerState kept per
 * pointer id: a press stores its click and drag targets there, and later moves and the release
 * work from them. Raycasts share one walk, VisitHits, and its scratch members. TapNode and
 * DragNode feed the same queue, so simulated input takes the same path.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextInput.h"

namespace engine {

namespace {

EventSystem* g_current = nullptr;

// The first node from `from` up whose live components include a handler of
// kind I.
template <class I>
Node* FindHandler(Node* from) {
    // A disabled handler does not stop the climb; the search goes on to the parent. A null start
    // gives null, which is how a press on nothing or below a non-interactable group ends up
    // without a target.
    for (Node* n = from; n; n = n->Parent())
        for (auto& c : n->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return n;
    return nullptr;
}

// Calls every live handler of kind I on the node. The list is taken first
// and each handler re-checked before its call: an earlier handler may have
// destroyed, disabled or added components.
template <class I, class F>
void Execute(Node* node, F&& call) {
    if (!node) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : node->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c)) call(*h);
    }
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Canvas* CanvasOf(Node* node) {
    Canvas* found = nullptr;
    for (Node* n = node; n; n = n->Parent())
        if (Canvas* c = n->GetComponent<Canvas>()) found = c;
    return found;  // the outermost: the root canvas
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(&engine), previous_(g_current) {
    hookId_ = engine.AddHook(FramePhase::Input, [this] { ProcessEvents(); });
    g_current = this;
}

EventSystem::~EventSystem() {
    engine_->RemoveHook(hookId_);
    if (g_current == this) g_current = previous_;
}

EventSystem* EventSystem::Current() {
    return g_current;
}

void EventSystem::PointerDown(Vec2 screenPos, int pointerId) {
    queue_.push_back({RawKind::Down, screenPos, pointerId});
}
void EventSystem::PointerMove(Vec2 screenPos, int pointerId) {
    queue_.push_back({RawKind::Move, screenPos, pointerId});
}
void EventSystem::PointerUp(Vec2 screenPos, int pointerId) {
    queue_.push_back({RawKind::Up, screenPos, pointerId});
}

void EventSystem::ProcessEvents() {
    std::vector<RawEvent> events;
    // Handlers may queue input while this runs. Taking the whole queue first keeps the loop's
    // vector from growing under it and leaves that input for the next call.
    events.swap(queue_);
    for (const RawEvent& e : events) {
        PointerState& p = pointers_[e.pointerId];
        p.data.pointerId = e.pointerId;
        switch (e.kind) {
            case RawKind::Down:
                HandleDown(p, e.screen);
                break;
            case RawKind::Move:
                HandleMove(p, e.screen);
                break;
            case RawKind::Up:
                HandleUp(p, e.screen);
                break;
        }
    }
}

// --- Raycast ----------------------------------------------------------------

template <class F>
void EventSystem::VisitHits(Vec2 screenPos, F&& visit) const {
    // Both scratch members are overwritten by each call, so visit must not start another raycast.
    // Track reads layers_ after its raycast to find the front layer.
    Canvas::Layers(&engine_->GetScene(), layers_);
    // Front layer first; inside a layer, later in draw order is in front.
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        Canvas* canvas = *it;
        const CanvasBatch& batch = canvas->Batch();
        batch.ComputeFrames(canvas->Frame(), frames_);
        Vec2 p = canvas->ScreenToCanvas(screenPos);
        // Counts down with an unsigned index: the test reads i before the decrement, so the body
        // sees size - 1 down to 0 and an empty batch is skipped.
        for (size_t i = batch.entries.size(); i-- > 0;) {
            const CanvasBatch::Entry& e = batch.entries[i];
            if (!e.graphic || !e.graphic->raycastTarget) continue;
            const RectFrame& f = frames_[i];
            // A non-interactable group does not skip the entry. The hit is reported with the flag
            // false, so it still covers what is behind, and the pointer handling withholds the
            // handlers.
            if (!f.blocksRaycasts || !f.world.Contains(p) || (f.clipped && !f.clip.Contains(p))) continue;
            if (!visit(RaycastHit{e.node, e.graphic, canvas, p, f.interactable})) return;
        }
    }
}

void EventSystem::RaycastAll(Vec2 screenPos, std::vector<RaycastHit>& out) const {
    out.clear();
    VisitHits(screenPos, [&](const RaycastHit& hit) {
        out.push_back(hit);
        return true;
    });
}

RaycastHit EventSystem::Raycast(Vec2 screenPos) const {
    RaycastHit first;
    VisitHits(screenPos, [&](const RaycastHit& hit) {
        first = hit;
        return false;
    });
    return first;
}

// --- Pointer handling -------------------------------------------------------

void EventSystem::Track(PointerState& p, Vec2 screen) {
    RaycastHit hit = Raycast(screen);
    PointerEventData& d = p.data;
    // Positions are measured on the canvas that took the press for as long
    // as the press lasts, so a drag reads one set of units throughout.
    Canvas* canvas = d.pressed ? d.canvas.Get() : nullptr;
    if (!canvas && hit) canvas = hit.canvas->RootCanvas();
    if (!canvas && !layers_.empty()) canvas = layers_.back()->RootCanvas();
    // With nothing hit, the front layer's root canvas supplies the units. With no layer at all the
    // position stays in screen pixels with y flipped: a y of 100 on a height of 1080 becomes 980.
    Vec2 pos = canvas ? canvas->ScreenToCanvas(screen) : Vec2{screen.x, Canvas::ScreenSize().y - screen.y};
    if (p.seen) {
        d.delta = pos - d.position;
        d.screenDelta = screen - d.screenPosition;
    } else {
        d.delta = d.screenDelta = {};
    }
    p.seen = true;
    d.position = pos;
    d.screenPosition = screen;
    d.canvas = canvas;
    d.raycastNode = hit.node;
    p.lastHit = hit.node;
    p.lastInteractable = hit.interactable;
    // A blocked hit is remembered in lastHit, so the pointer still counts as over the UI, but it
    // hovers nothing.
    SetHover(p, hit && hit.interactable ? hit.node : nullptr);
}

void EventSystem::SetHover(PointerState& p, Node* node) {
    // A destroyed front node reads as null and would match a null target; the extra test on node
    // lets its surviving parents still get their exits.
    if (!p.hovered.empty() && p.hovered.front().Get() == node && node) return;
    if (p.hovered.empty() && !node) return;
    std::vector<Ref<Node>> chain;
    for (Node* n = node; n; n = n->Parent()) chain.emplace_back(n);
    auto inChain = [](const std::vector<Ref<Node>>& c, Node* n) {
        return std::any_of(c.begin(), c.end(), [n](const Ref<Node>& r) { return r.Get() == n; });
    };
    // Both lists hold weak handles, as an exit or enter handler may destroy nodes further along.
    // Nodes in both get neither call: moving from one child to its sibling leaves the shared
    // parent entered.
    std::vector<Ref<Node>> old;
    old.swap(p.hovered);
    for (auto& r : old)
        if (Node* n = r.Get(); n && !inChain(chain, n))
            Execute<IPointerExitHandler>(n, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    p.data.pointerEnter = node;
    for (auto& r : chain)
        if (Node* n = r.Get(); n && !inChain(old, n))
            Execute<IPointerEnterHandler>(n, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
    p.hovered = std::move(chain);
}

void EventSystem::HandleDown(PointerState& p, Vec2 screen) {
    if (p.data.pressed) HandleUp(p, screen);  // a release we never heard of
    Track(p, screen);
    PointerEventData& d = p.data;
    Node* origin = p.lastInteractable ? d.raycastNode.Get() : nullptr;
    // Before any handler: a press on the focused field keeps its keyboard
    // (and its own handlers may take it again), a press elsewhere ends it.
    TextInput::PointerPressed(origin);
    d.pressed = true;
    d.dragging = false;
    d.eligibleForClick = true;
    d.pressPosition = d.position;
    d.pressScreenPosition = d.screenPosition;
    // Track measured from the pointer's last known position, which for a finger may be far away;
    // the press itself is no movement.
    d.delta = d.screenDelta = {};
    d.pressRaycastNode = origin;

    // Who takes what is decided at the press, before any handler runs.
    Node* downNode = FindHandler<IPointerDownHandler>(origin);
    Node* clickNode = FindHandler<IPointerClickHandler>(origin);
    p.clickTarget = clickNode;
    d.pointerDrag = FindHandler<IDragHandler>(origin);
    Node* press = downNode ? downNode : clickNode;
    d.pressNode = press;

    double now = engine_->UnscaledTime();
    // Each press is timed against the one before, not the first: with the default 0.3, presses at
    // 0, 0.2 and 0.4 seconds on one target count 1, 2, 3. A press that finds no target counts 1.
    if (press && p.lastPress.Get() == press && now - d.clickTime < multiClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    p.lastPress = press;

    if (downNode) Execute<IPointerDownHandler>(downNode, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::HandleMove(PointerState& p, Vec2 screen) {
    Track(p, screen);
    PointerEventData& d = p.data;
    if (!d.pressed) return;
    bool began = false;
    // Measured in screen pixels, so canvas scale does not matter: a move of {6, 8} from the press
    // is 10 pixels and reaches the default threshold. The click is lost even when nothing handles
    // drags, and moving back does not restore it.
    if (!d.dragging && Distance(d.screenPosition, d.pressScreenPosition) >= dragThreshold) {
        d.eligibleForClick = false;
        if (Node* drag = d.pointerDrag.Get()) {
            d.dragging = began = true;
            // The begin handler is looked up from the drag node, so it may sit on that node or on
            // a parent; if none is found, nothing is called.
            Execute<IBeginDragHandler>(FindHandler<IBeginDragHandler>(drag),
                                       [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        }
    }
    // A drag event says the pointer moved; a release where it already was is none.
    bool moved = d.screenDelta.x != 0 || d.screenDelta.y != 0;
    if (d.dragging && (moved || began))
        if (Node* drag = d.pointerDrag.Get())
            Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::HandleUp(PointerState& p, Vec2 screen) {
    PointerEventData& d = p.data;
    if (!d.pressed) {
        Track(p, screen);
    } else {
        HandleMove(p, screen);  // the last stretch may start a drag
        if (Node* up = FindHandler<IPointerUpHandler>(d.pressRaycastNode.Get()))
            Execute<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        Node* origin = p.lastInteractable ? d.raycastNode.Get() : nullptr;
        Node* clickNow = FindHandler<IPointerClickHandler>(origin);
        // The handler found under the release must be the one stored at the press, so sliding from
        // one button to another clicks neither. A target destroyed meanwhile reads as null and
        // cannot match.
        if (d.eligibleForClick && clickNow && clickNow == p.clickTarget.Get())
            Execute<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        if (d.dragging)
            if (Node* drag = d.pointerDrag.Get())
                Execute<IEndDragHandler>(FindHandler<IEndDragHandler>(drag),
                                         [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        // Cleared only after the handlers, which can still read the press from the event data.
        // clickTime and lastPress stay, as the next press needs them for clickCount.
        d.pressed = false;
        d.dragging = false;
        d.eligibleForClick = false;
        d.pressNode.Reset();
        d.pressRaycastNode.Reset();
        d.pointerDrag.Reset();
        p.clickTarget.Reset();
    }
    if (releaseEndsHover) SetHover(p, nullptr);
}

// --- Queries ------------------------------------------------------------------

bool EventSystem::IsPointerOverUI(int pointerId) const {
    if (pointerId >= 0) return LastHit(pointerId) != nullptr;
    for (auto& [id, p] : pointers_)
        if (p.lastHit.Get()) return true;
    return false;
}

Node* EventSystem::LastHit(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.lastHit.Get();
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

EventSystem::TapResult EventSystem::TapNode(Node* node, int pointerId) {
    return PressNode(node, {0, 0}, pointerId);
}

EventSystem::TapResult EventSystem::DragNode(Node* node, Vec2 screenDelta, int pointerId) {
    return PressNode(node, screenDelta, pointerId);
}

EventSystem::TapResult EventSystem::PressNode(Node* node, Vec2 screenDelta, int pointerId) {
    TapResult result;
    if (!node || !node->ActiveInHierarchy()) {
        Log::Info(std::string("TapNode: '") + (node ? node->Name() : std::string("(none)")) +
                  "' is not active; not tapped");
        return result;
    }
    Canvas* canvas = CanvasOf(node);
    if (!canvas) {
        Log::Info("TapNode: '" + node->Name() + "' is not on a canvas; not tapped");
        return result;
    }
    Vec2 screen = canvas->CanvasToScreen(RectTransform::FrameOf(node).world.Center());
    // Taken before queuing, so the result describes the UI now; the queued press raycasts again
    // when it is handled and may hit something else.
    RaycastHit hit = Raycast(screen);
    PointerDown(screen, pointerId);
    if (screenDelta.x != 0 || screenDelta.y != 0) {
        // Even steps, so a drag handler sees a moving finger rather than
        // one jump.
        constexpr int kSteps = 8;
        // A delta of {80, 0} gives moves 10 pixels apart. The eighth lands on the release point,
        // so the release adds no further drag event.
        for (int i = 1; i <= kSteps; ++i)
            PointerMove(
                {screen.x + screenDelta.x * float(i) / kSteps, screen.y + screenDelta.y * float(i) / kSteps},
                pointerId);
    }
    PointerUp({screen.x + screenDelta.x, screen.y + screenDelta.y}, pointerId);
    result.tapped = true;
    result.hit = hit.node;
    result.reached = hit.node && (hit.node == node || node->IsAncestorOf(hit.node));
    if (!result.reached)
        Log::Info("TapNode: '" + node->Name() + "' is covered by " +
                  (hit.node ? "'" + hit.node->Name() + "'" : std::string("nothing that takes taps")));
    return result;
}

Node* EventSystem::FindNodeByName(std::string_view name) const {
    Canvas::Layers(&engine_->GetScene(), layers_);
    Node* inactive = nullptr;
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        Node* n = engine::FindNodeByName((*it)->GetNode(), name);
        if (n && n->ActiveInHierarchy()) return n;
        // An inactive match is only a fallback, kept from the frontmost layer that has one, while
        // layers behind may still supply an active node.
        if (n && !inactive) inactive = n;
    }
    return inactive;
}

}  // namespace engine
