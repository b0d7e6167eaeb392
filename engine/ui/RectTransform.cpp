#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

namespace {

// The world rect of a local rect placed at a pivot with a scale; a mirrored
// or negative size still gives a rect with w, h >= 0.
Rect Place(Vec2 pivot, Vec2 scale, const Rect& local) {
    float x0 = pivot.x + scale.x * local.x, x1 = pivot.x + scale.x * (local.x + local.w);
    float y0 = pivot.y + scale.y * local.y, y1 = pivot.y + scale.y * (local.y + local.h);
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

RectFrame RectFrame::Root(const Rect& rect, Vec2 pivotAt) {
    RectFrame f;
    f.pivot = {rect.x + rect.w * pivotAt.x, rect.y + rect.h * pivotAt.y};
    f.local = {-rect.w * pivotAt.x, -rect.h * pivotAt.y, rect.w, rect.h};
    f.world = rect;
    return f;
}

RectFrame RectFrame::Child(const Node& node, const RectTransform* rt) const {
    RectFrame c;
    Vec2 offset{node.localPosition.x, node.localPosition.y};
    if (rt) {
        // Anchor box in the parent's own units (relative to its pivot point).
        float ax0 = local.x + rt->anchorMin.x * local.w, ax1 = local.x + rt->anchorMax.x * local.w;
        float ay0 = local.y + rt->anchorMin.y * local.h, ay1 = local.y + rt->anchorMax.y * local.h;
        float w = (ax1 - ax0) + rt->sizeDelta.x, h = (ay1 - ay0) + rt->sizeDelta.y;
        offset.x += ax0 + (ax1 - ax0) * rt->pivot.x + rt->anchoredPosition.x;
        offset.y += ay0 + (ay1 - ay0) * rt->pivot.y + rt->anchoredPosition.y;
        c.local = {-w * rt->pivot.x, -h * rt->pivot.y, w, h};
    } else {
        c.local = local;
    }
    c.pivot = {pivot.x + scale.x * offset.x, pivot.y + scale.y * offset.y};
    c.scale = {scale.x * node.localScale.x, scale.y * node.localScale.y};
    c.world = Place(c.pivot, c.scale, c.local);
    c.clipped = c.childClipped = childClipped;
    c.clip = c.childClip = childClip;
    c.alpha = alpha;
    c.blocksRaycasts = blocksRaycasts;
    c.interactable = interactable;
    return c;
}

void RectFrame::ApplyEffects(const CanvasGroup* group, const Mask* mask) {
    if (group) {
        alpha *= std::clamp(group->alpha, 0.f, 1.f);
        blocksRaycasts = blocksRaycasts && group->blocksRaycasts;
        interactable = interactable && group->interactable;
    }
    if (mask) {
        childClip = childClipped ? childClip.Intersect(world) : world;
        childClipped = true;
    }
}

RectTransform* RectTransform::Of(const Node* node) {
    return node ? node->GetComponent<RectTransform>() : nullptr;
}

RectTransform& RectTransform::Ensure(Node& node) {
    if (auto* rt = node.GetComponent<RectTransform>()) return *rt;
    return *node.AddComponent<RectTransform>();
}

static const Mask* LiveMask(const Node* n) {
    const Mask* m = n->GetComponent<Mask>();
    return m && m->IsActiveAndEnabled() ? m : nullptr;
}
static const CanvasGroup* LiveGroup(const Node* n) {
    const CanvasGroup* g = n->GetComponent<CanvasGroup>();
    return g && g->IsActiveAndEnabled() ? g : nullptr;
}

RectFrame RectTransform::FrameOf(const Node* node) {
    if (!node) return {};
    // The chain from the node up to its root canvas (or to the top).
    std::vector<const Node*> chain;
    const Canvas* root = nullptr;
    for (const Node* n = node; n; n = n->Parent()) {
        chain.push_back(n);
        if (const Canvas* c = n->GetComponent<Canvas>(); c && c->IsRootCanvas()) {
            root = c;
            break;
        }
    }
    RectFrame f;
    size_t i = chain.size();
    if (root) {
        f = root->Frame();
        --i;
    } else {
        f = RectFrame::Root({}, {0.5f, 0.5f});
    }
    // Below the root canvas: lay out each node from its parent, then add
    // its group and mask. The root's own group and mask are in its Frame().
    for (; i-- > 0;) {
        const Node* n = chain[i];
        f = f.Child(*n, n->GetComponent<RectTransform>());
        f.ApplyEffects(LiveGroup(n), LiveMask(n));
    }
    return f;
}

Rect RectTransform::WorldRect() const {
    return FrameOf(GetNode()).world;
}

Vec2 RectTransform::Size() const {
    RectFrame f = FrameOf(GetNode());
    return {f.local.w, f.local.h};
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With stretched anchors, sizeDelta is the growth over the anchor box and
    // anchoredPosition the pivot's shift from the box's pivot point.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

}  // namespace engine
