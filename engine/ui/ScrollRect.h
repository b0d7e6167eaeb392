#pragma once
// A basic scroll view: dragging anywhere on it (or on its children that do
// not take drags themselves) moves `content` along the enabled axes, and
// the content is held so it always covers the viewport: it stops at its
// edges, with no elastic overshoot and no inertia. Content smaller than the
// viewport sits at its top (vertical) or left (horizontal) edge.
// The viewport is the `viewport` node, or this node when it is empty; put a
// Mask on it to clip the content, and an Image (it may be clear) so drags on
// empty parts are caught.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Node;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    const char* TypeName() const override { return "ScrollRect"; }

    Ref<Node> content;
    Ref<Node> viewport;
    bool horizontal = false;
    bool vertical = true;

    // How far the content is scrolled, per axis 0..1: x 0 at the left edge,
    // y 1 at the top edge (the start of a list). 0 on an axis with nothing
    // to scroll.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    // Moves the content by a distance in canvas units, then holds it inside.
    void ScrollBy(Vec2 delta);
    // Puts the content back inside the viewport (after it changed size).
    void Clamp();

    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

  private:
    Node* ViewportNode() const;
    bool dragging_ = false;
};

}  // namespace engine
