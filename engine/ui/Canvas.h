#pragma once
// The 2D canvas: a component on the node whose subtree is the UI.
//
// Scaling: the canvas is laid out in "canvas units" at a reference
// resolution (720 x 1280, portrait) and scaled to the screen by
//     scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match)
// (match 0: fit the width, 1: fit the height, 0.5: the geometric mean of
// both). Averaging in log space treats halving and doubling alike, so a
// screen twice as wide and half as tall as the reference keeps scale 1. The
// canvas then measures screen / scale units: on a wider screen than the
// reference it gains width, on a taller one height, and anchors absorb it.
//
// Drawing: the canvas draws its subtree depth-first, parent before
// children, siblings in order (so later siblings are in front). Canvases
// are drawn by sortingOrder, lowest first, ties in scene order. A canvas
// nested in another is part of it unless overrideSorting is set; then it is
// drawn and hit-tested as its own layer with its own sortingOrder (its rect
// and scale still come from the parent canvas).
//
// A root canvas drives its own node: the node's RectTransform fields and
// transform are ignored, its rect is the whole canvas.
//
// The screen size is one value for the process (the device sets it at start
// and on resize); it defaults to the reference 720 x 1280.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Node;
class Scene;
class Graphic;
class Mask;
class CanvasGroup;
class Canvas;

// One layer of a canvas flattened in draw order, rebuilt when the scene's
// structure changed (nodes or components added, removed, moved, activated).
// Holds only active nodes and live components; fields are read live.
struct CanvasBatch {
    struct Entry {
        Node* node = nullptr;
        const RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        const Mask* mask = nullptr;
        const CanvasGroup* group = nullptr;
        int parent = -1;  // index of the parent entry; -1 for the canvas node
    };
    std::vector<Entry> entries;  // entries[0] is the canvas node

    // Frames of every entry, in entry order, from the canvas node's frame.
    void ComputeFrames(const RectFrame& canvasFrame, std::vector<RectFrame>& out) const;

  private:
    friend class Canvas;
    void Build(Canvas& canvas);
    bool Stale(const Canvas& canvas) const;
    const Scene* scene_ = nullptr;
    unsigned version_ = 0;
    // Nested canvases met while building, with their overrideSorting then:
    // flipping it changes which layer their nodes belong to.
    std::vector<std::pair<const Canvas*, bool>> nested_;
};

class Canvas : public Component {
  public:
    Canvas();
    ~Canvas() override;
    const char* TypeName() const override { return "Canvas"; }

    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    static void SetScreenSize(int width, int height);
    static Vec2 ScreenSize();

    // Screen pixels per canvas unit (a nested canvas uses its root's).
    float ScaleFactor() const;
    // Size of the root canvas in canvas units.
    Vec2 Size() const;
    // Screen pixels (top-left origin, y down) to canvas units (bottom-left
    // origin, y up) and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvasPos) const;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    const Canvas* RootCanvas() const;
    // Drawn and hit-tested as a layer of its own: a root canvas, or a nested
    // one with overrideSorting.
    bool IsLayer() const;
    // The layer this canvas's nodes are drawn in (itself, or the nearest
    // layer above it).
    Canvas* LayerCanvas();

    // The frame of the canvas node: the whole canvas for a root canvas, its
    // laid-out rect for a nested one.
    RectFrame Frame() const;
    // The flattened layer (call on a layer canvas).
    const CanvasBatch& Batch();

    // Every enabled layer canvas of the scene, in draw order (back to front).
    static void Layers(const Scene* scene, std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::unique_ptr<CanvasBatch> batch_;
};

// The node called `name` in the subtree of `root` (root included): of
// several, the front-most active one, so a script's "tap CloseBtn" finds the
// button on the screen in front; an inactive match only when there is no
// active one. nullptr when there is none.
Node* FindNodeByName(Node* root, std::string_view name);

// True when a is drawn before b in a depth-first walk of the tree (a parent
// before its children, siblings in order).
bool DrawsBefore(const Node* a, const Node* b);

}  // namespace engine
