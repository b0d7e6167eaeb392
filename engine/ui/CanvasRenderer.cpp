/*
 * Flattens each canvas layer into draw items and hands them to the renderer, one layer at a time.
 * The canvas batch supplies the entries and ComputeFrames the matching rects, alphas and clips;
 * entries that cannot show are dropped, and each graphic fills in its own part of an item.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {

void BuildDrawList(Canvas& canvas, std::vector<DrawItem>& out) {
    if (!canvas.IsActiveAndEnabled()) return;
    if (!canvas.IsLayer()) {
        // Its nodes are in its parent layer's list already.
        Log::Warning("BuildDrawList: canvas '" + canvas.GetNode()->Name() +
                     "' is drawn with its parent's layer");
        return;
    }
    const CanvasBatch& batch = canvas.Batch();
    thread_local std::vector<RectFrame> frames;
    batch.ComputeFrames(canvas.Frame(), frames);
    for (size_t i = 0; i < batch.entries.size(); ++i) {
        const CanvasBatch::Entry& e = batch.entries[i];
        const RectFrame& f = frames[i];
        if (!e.graphic) continue;
        if (e.mask && !e.mask->showMaskGraphic) continue;
        Color color = e.graphic->color;
        // The colour is a copy, so the component keeps its own alpha: 0.5 under a frame alpha of
        // 0.5 draws at 0.25.
        color.a *= f.alpha;
        if (color.a <= 0) continue;
        if (f.clipped && !f.world.Overlaps(f.clip)) continue;
        DrawItem& item = out.emplace_back();
        e.graphic->FillDrawItem(item);
        item.node = e.node;
        item.rect = f.world;
        item.color = color;
        item.clipped = f.clipped;
        item.clip = f.clip;
    }
}

void RenderCanvases(const Scene& scene, CanvasRenderer& renderer) {
    std::vector<Canvas*> layers;
    Canvas::Layers(&scene, layers);
    std::vector<DrawItem> items;
    for (Canvas* c : layers) {
        // BuildDrawList appends, so without this a layer would repeat the items of the layers
        // before it.
        items.clear();
        BuildDrawList(*c, items);
        renderer.DrawCanvas(*c, items);
    }
}

}  // namespace engine
