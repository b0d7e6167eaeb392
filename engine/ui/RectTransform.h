#pragma once
// The layout of a 2D canvas node.
//
// Canvas units: the origin is the bottom-left corner of the root canvas, x
// grows to the right and y grows UP, as anchors do (anchor (0, 0) is the
// bottom-left corner of the parent, (1, 1) the top-right). Every rect in this
// module (WorldRect, draw items, clip rects, raycasts) is in these units.
// Screen pixels are the window's: origin top-left, y down; Canvas converts.
//
// A rect is computed from the parent's rect, as in the common UI toolkits:
//   anchor box   = the part of the parent's rect between anchorMin and anchorMax
//   size         = anchor box size + sizeDelta (stretched anchors: sizeDelta
//                  is how much larger than the anchor box the rect is)
//   pivot point  = the point of the anchor box at `pivot`, + anchoredPosition
//                  + the node's localPosition (x, y)
//   rect         = size placed so that its own `pivot` sits on the pivot point
// The node's localScale (x, y) scales the rect and everything below it about
// the pivot point. localPosition is an extra offset on top of
// anchoredPosition, so position tweens written for plain nodes move UI nodes
// too; rotation (localEuler) is not applied to rects.
//
// Rects are not cached: WorldRect() walks up to the canvas (a handful of
// parents), and the canvas's own walks (drawing, raycasts) compute the whole
// tree top-down in one pass. So fields may be set freely, tweens included,
// with nothing to mark dirty. A node without a RectTransform fills its parent.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Node;
class Mask;
class CanvasGroup;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: bottom-left corner

    float XMax() const { return x + w; }
    float YMax() const { return y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Half-open on the far edges, so two rects that share an edge never both
    // contain a point of it. An empty rect contains nothing.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool Overlaps(const Rect& o) const {
        return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
    }
    // The common part (w, h = 0 when they do not meet).
    Rect Intersect(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

// Insets from the four edges of a rect (slice borders, layout padding).
struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const Border&) const = default;
};

// What a node's layout and the groups and masks above it give it: its rect,
// the clip of every mask above it, and the combined group settings.
struct RectFrame {
    Vec2 pivot;        // pivot point, canvas units
    Vec2 scale{1, 1};  // combined scale of the node and its parents
    Rect local;        // the rect relative to the pivot point, before scale
    Rect world;        // canvas units

    bool clipped = false;  // the masks above this node clip it to `clip`
    Rect clip;
    bool childClipped = false;  // what clips the node's children (its own mask too)
    Rect childClip;
    float alpha = 1;             // product of the group alphas, this node's included
    bool blocksRaycasts = true;  // false in a group that lets hits pass through
    bool interactable = true;    // false in a group that takes no input

    // The frame of a child node from its layout (rt nullptr: it fills this
    // frame), its localPosition and localScale, inheriting clip and groups.
    RectFrame Child(const Node& node, const class RectTransform* rt) const;
    // Adds what the node's own group does to it and its children, and what
    // its own mask does to its children. Pass only live components.
    void ApplyEffects(const CanvasGroup* group, const Mask* mask);
    // The frame of a rect at the given place with nothing above it.
    static RectFrame Root(const Rect& rect, Vec2 pivot);
};

class RectTransform : public Component {
  public:
    const char* TypeName() const override { return "RectTransform"; }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};

    // Canvas units (see the top of this file). Below a rotation-free,
    // mirrored (negative) scale the rect is still given with w, h >= 0.
    Rect WorldRect() const;
    // Size of the rect in the node's own units (before scale).
    Vec2 Size() const;

    // Both anchors at one point (a fixed-size rect).
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Stretch over the whole parent with these insets from its edges.
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    static RectTransform* Of(const Node* node);
    // The node's RectTransform, added when it has none.
    static RectTransform& Ensure(Node& node);
    // The full frame of any node (rect, clip, groups), walking up to its root
    // canvas; a node outside any canvas is laid out in a zero-size parent at
    // the origin.
    static RectFrame FrameOf(const Node* node);
};

}  // namespace engine
