/*
 * Turns a process-wide screen size and a list of enabled canvases into scales, frames and a draw
 * order. Enabling a canvas adds it to the list, disabling or destroying it takes it out, and
 * Layers filters and sorts that list back to front. Each canvas caches its subtree as a flat
 * array, which Batch refills once the scene or a nested canvas's sorting flag has changed.
 * ComputeFrames then derives the entries' frames from the canvas node's own.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {
struct Screen {
    Vec2 size{720, 1280};
};
Global<Screen> g_screen{"engine::Canvas screen"};
// Enabled canvases, so the event system and the renderer find the layers
// without walking the scene.
std::vector<Canvas*> g_canvases;
}  // namespace

// --- CanvasBatch ----------------------------------------------------------

bool CanvasBatch::Stale(const Canvas& canvas) const {
    const Scene* scene = canvas.GetNode() ? canvas.GetNode()->GetScene() : nullptr;
    // Must come before the loop: nested_ holds raw pointers, which are only followed while the
    // scene is still the one, at the version, they were collected from.
    if (!scene || scene != scene_ || version_ != scene->Version()) return true;
    for (auto& [c, override] : nested_)
        if (c->overrideSorting != override) return true;
    return false;
}

void CanvasBatch::Build(Canvas& canvas) {
    entries.clear();
    nested_.clear();
    Node* top = canvas.GetNode();
    scene_ = top ? top->GetScene() : nullptr;
    version_ = scene_ ? scene_->Version() : 0;
    if (!top) return;

    struct Pending {
        Node* node;
        int parent;
    };
    // An explicit stack gives a parent-first walk, so an entry's parent index is always smaller
    // than its own.
    std::vector<Pending> stack{{top, -1}};
    while (!stack.empty()) {
        Pending p = stack.back();
        stack.pop_back();
        Node* n = p.node;
        // Drops the whole subtree, since its children are never pushed.
        if (!n->ActiveInHierarchy()) continue;
        Entry e;
        e.node = n;
        e.parent = p.parent;
        for (auto& comp : n->Components()) {
            Component* c = comp.get();
            if (auto* rt = dynamic_cast<RectTransform*>(c)) {
                // Taken before the enabled check below, so a disabled RectTransform still
                // positions its node.
                if (!e.rect) e.rect = rt;
                continue;
            }
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                if (!e.graphic) e.graphic = g;
            } else if (auto* m = dynamic_cast<Mask*>(c)) {
                if (!e.mask) e.mask = m;
            } else if (auto* g2 = dynamic_cast<CanvasGroup*>(c)) {
                if (!e.group) e.group = g2;
            } else if (auto* cv = dynamic_cast<Canvas*>(c); cv && n != top) {
                // Recorded whether or not it is a layer now, so that Stale notices the flag
                // flipping either way.
                nested_.emplace_back(cv, cv->overrideSorting);
                if (cv->IsLayer()) e.node = nullptr;  // drawn as its own layer
            }
        }
        if (!e.node) continue;
        int index = int(entries.size());
        entries.push_back(e);
        const auto& kids = n->Children();
        // Pushed in reverse because the stack pops the last one first: children A, B, C go in as
        // C, B, A, and A's whole subtree comes out before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({it->get(), index});
    }
}

void CanvasBatch::ComputeFrames(const RectFrame& canvasFrame, std::vector<RectFrame>& out) const {
    out.resize(entries.size());
    if (entries.empty()) return;
    // Taken as given: Frame has already applied a root canvas node's group and mask.
    out[0] = canvasFrame;
    for (size_t i = 1; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        RectFrame& f = out[i];
        // One forward pass is enough, as the parent's frame was filled in earlier.
        f = out[e.parent].Child(*e.node, e.rect);
        if (e.group || e.mask) f.ApplyEffects(e.group, e.mask);
    }
}

// --- Canvas ---------------------------------------------------------------

Canvas::Canvas() = default;

Canvas::~Canvas() {
    std::erase(g_canvases, this);
}

void Canvas::SetScreenSize(int width, int height) {
    // Zero or negative sizes would break the logarithms and divisions in the scale code, so the
    // last good size stays.
    if (width <= 0 || height <= 0) {
        Log::Warning("Canvas: ignoring screen size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    g_screen->size = {float(width), float(height)};
}

Vec2 Canvas::ScreenSize() {
    return g_screen->size;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    Vec2 ref = root->referenceResolution;
    // Without a usable reference, one canvas unit is one pixel.
    if (ref.x <= 0 || ref.y <= 0) return 1;
    float match = std::clamp(root->matchWidthOrHeight, 0.f, 1.f);
    float logW = std::log2(g_screen->size.x / ref.x), logH = std::log2(g_screen->size.y / ref.y);
    // A 1440 x 1280 screen with a 720 x 1280 reference gives logW 1 and logH 0; match 0.5 makes
    // the scale 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

Vec2 Canvas::Size() const {
    float s = ScaleFactor();
    return {g_screen->size.x / s, g_screen->size.y / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    float s = ScaleFactor();
    // The flip happens in pixels, before scaling: on a screen 2560 high at scale 2, y 2560 becomes
    // 0 and y 0 becomes 1280.
    return {screen.x / s, (g_screen->size.y - screen.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    float s = ScaleFactor();
    return {p.x * s, g_screen->size.y - p.y * s};
}

bool Canvas::IsRootCanvas() const {
    const Node* n = GetNode();
    for (const Node* p = n ? n->Parent() : nullptr; p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

const Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    // No early exit: each canvas found higher up replaces the last, so the topmost wins.
    for (const Node* p = GetNode() ? GetNode()->Parent() : nullptr; p; p = p->Parent())
        if (const Canvas* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

Canvas* Canvas::RootCanvas() {
    // as_const picks the const overload; without it this would call itself forever.
    return const_cast<Canvas*>(std::as_const(*this).RootCanvas());
}

bool Canvas::IsLayer() const {
    // A root counts even while disabled; an overriding nested canvas must be enabled, otherwise
    // its nodes fall back to the layer above.
    return IsRootCanvas() || (overrideSorting && IsActiveAndEnabled());
}

Canvas* Canvas::LayerCanvas() {
    if (IsLayer()) return this;
    for (Node* p = GetNode() ? GetNode()->Parent() : nullptr; p; p = p->Parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->IsLayer()) return c;
    return this;
}

RectFrame Canvas::Frame() const {
    if (!IsRootCanvas()) return RectTransform::FrameOf(GetNode());
    Vec2 size = Size();
    RectFrame f = RectFrame::Root({0, 0, size.x, size.y}, {0.5f, 0.5f});
    const Node* n = GetNode();
    const CanvasGroup* group = n ? n->GetComponent<CanvasGroup>() : nullptr;
    const Mask* mask = n ? n->GetComponent<Mask>() : nullptr;
    // Disabled effects are passed as null, matching the entries Build collects.
    f.ApplyEffects(group && group->IsActiveAndEnabled() ? group : nullptr,
                   mask && mask->IsActiveAndEnabled() ? mask : nullptr);
    return f;
}

const CanvasBatch& Canvas::Batch() {
    if (!batch_) batch_ = std::make_unique<CanvasBatch>();
    // A rebuild refills the same object, so references into entries do not outlive the next call
    // that finds it stale.
    if (batch_->Stale(*this)) batch_->Build(*this);
    return *batch_;
}

void Canvas::Awake() {
    // The canvas node's rect is the canvas; it needs one like every UI node.
    if (GetNode()) RectTransform::Ensure(*GetNode());
}

void Canvas::OnEnable() {
    // The search keeps a canvas from being listed, and so returned by Layers, twice.
    if (std::find(g_canvases.begin(), g_canvases.end(), this) == g_canvases.end()) g_canvases.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(g_canvases, this);
}

void Canvas::Layers(const Scene* scene, std::vector<Canvas*>& out) {
    out.clear();
    // A null scene selects the layers of all scenes.
    for (Canvas* c : g_canvases)
        if (c->GetNode() && (!scene || c->GetNode()->GetScene() == scene) && c->IsLayer()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return DrawsBefore(a->GetNode(), b->GetNode());
    });
}

// --- Tree helpers ---------------------------------------------------------

bool DrawsBefore(const Node* a, const Node* b) {
    if (!a || !b || a == b) return false;
    std::vector<const Node*> pa, pb;  // root first
    for (const Node* n = a; n; n = n->Parent()) pa.push_back(n);
    for (const Node* n = b; n; n = n->Parent()) pb.push_back(n);
    std::reverse(pa.begin(), pa.end());
    std::reverse(pb.begin(), pb.end());
    if (pa[0] != pb[0]) return false;  // different trees: no order
    // Skips the shared ancestors. For paths R/P/A and R/Q, i stops at 1 and the siblings P and Q
    // decide.
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
    if (i == pa.size()) return true;   // a is an ancestor of b
    if (i == pb.size()) return false;  // b is an ancestor of a
    return pa[i]->SiblingIndex() < pb[i]->SiblingIndex();
}

namespace {
// Walks the whole subtree without stopping at a match, because a later active node must replace an
// earlier one; of the inactive matches the first is kept.
void FindByName(Node* n, std::string_view name, Node*& active, Node*& inactive) {
    if (n->Name() == name) {
        if (n->ActiveInHierarchy())
            active = n;  // later in draw order wins: it is in front
        else if (!inactive)
            inactive = n;
    }
    for (auto& ch : n->Children()) FindByName(ch.get(), name, active, inactive);
}
}  // namespace

Node* FindNodeByName(Node* root, std::string_view name) {
    if (!root) return nullptr;
    Node* active = nullptr;
    Node* inactive = nullptr;
    FindByName(root, name, active, inactive);
    return active ? active : inactive;
}

}  // namespace engine
