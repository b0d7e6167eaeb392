/*
 * Scrolling changes the content node's anchoredPosition; no separate scroll offset is stored.
 * Drags reach ScrollBy, which shifts the content and ends in Clamp, and SetNormalizedPosition ends
 * there too, so both leave the enabled axes held to the viewport. Rects are compared in canvas
 * units, so a shift is divided by the parent's scale before it is added.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How far the content rect must move along one axis to cover the viewport
// (lo, hi: the viewport's edges). Content shorter than the viewport is held
// at `lo` when holdLow is true, else at `hi`.
float Correction(float cLo, float cHi, float vLo, float vHi, bool holdLow) {
    // With the viewport at 0..100 and content at 20..60, holding low gives -20 and holding high
    // gives 100 - 60 = 40.
    if (cHi - cLo <= vHi - vLo) return holdLow ? vLo - cLo : vHi - cHi;
    // Content longer than the viewport can have at most one edge inside it, so the order of these
    // two tests does not matter.
    if (cLo > vLo) return vLo - cLo;
    if (cHi < vHi) return vHi - cHi;
    return 0;
}

// Scale of the node's parent: converts canvas units to the units of the
// node's anchoredPosition.
Vec2 ParentScale(const Node* n) {
    Vec2 s = n->Parent() ? RectTransform::FrameOf(n->Parent()).scale : Vec2{1, 1};
    // A zero scale becomes 1 because the callers divide by the result.
    return {s.x != 0 ? s.x : 1, s.y != 0 ? s.y : 1};
}

}  // namespace

Node* ScrollRect::ViewportNode() const {
    return viewport ? viewport.Get() : GetNode();
}

void ScrollRect::ScrollBy(Vec2 delta) {
    Node* c = content.Get();
    if (!c) return;
    RectTransform& rt = RectTransform::Ensure(*c);
    Vec2 s = ParentScale(c);
    if (horizontal) rt.anchoredPosition.x += delta.x / s.x;
    if (vertical) rt.anchoredPosition.y += delta.y / s.y;
    Clamp();
}

void ScrollRect::Clamp() {
    Node* c = content.Get();
    Node* v = ViewportNode();
    if (!c || !v) return;
    RectTransform& rt = RectTransform::Ensure(*c);
    Rect cr = RectTransform::FrameOf(c).world, vr = RectTransform::FrameOf(v).world;
    Vec2 s = ParentScale(c);
    if (horizontal) rt.anchoredPosition.x += Correction(cr.x, cr.XMax(), vr.x, vr.XMax(), true) / s.x;
    if (vertical) rt.anchoredPosition.y += Correction(cr.y, cr.YMax(), vr.y, vr.YMax(), false) / s.y;
}

Vec2 ScrollRect::NormalizedPosition() const {
    Node* c = content.Get();
    Node* v = ViewportNode();
    if (!c || !v) return {};
    Rect cr = RectTransform::FrameOf(c).world, vr = RectTransform::FrameOf(v).world;
    Vec2 out;
    float roomX = cr.w - vr.w, roomY = cr.h - vr.h;
    // Content at x -50 and 300 wide, in a viewport at 0 and 100 wide, has a room of 200 and gives
    // 50 / 200 = 0.25.
    if (roomX > 0) out.x = std::clamp((vr.x - cr.x) / roomX, 0.f, 1.f);
    if (roomY > 0) out.y = std::clamp((vr.y - cr.y) / roomY, 0.f, 1.f);
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Node* c = content.Get();
    Node* v = ViewportNode();
    if (!c || !v) return;
    RectTransform& rt = RectTransform::Ensure(*c);
    Rect cr = RectTransform::FrameOf(c).world, vr = RectTransform::FrameOf(v).world;
    Vec2 s = ParentScale(c);
    float roomX = cr.w - vr.w, roomY = cr.h - vr.h;
    if (horizontal && roomX > 0) {
        // The inverse of NormalizedPosition: 0.25 with a room of 200 and the viewport at 0 asks
        // for a left edge at -50.
        float wantX = vr.x - std::clamp(position.x, 0.f, 1.f) * roomX;
        rt.anchoredPosition.x += (wantX - cr.x) / s.x;
    }
    if (vertical && roomY > 0) {
        float wantY = vr.y - std::clamp(position.y, 0.f, 1.f) * roomY;
        rt.anchoredPosition.y += (wantY - cr.y) / s.y;
    }
    Clamp();
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = content.Get() != nullptr;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (dragging_) ScrollBy(data.delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

}  // namespace engine
