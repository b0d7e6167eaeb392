#pragma once
// The triangles of a canvas image, on the CPU: Simple (stretched, or fitted
// with preserveAspect), Sliced (nine-slice) and Filled (horizontal,
// vertical and radial wipes). Positions are canvas units (y up), texture
// coordinates run 0..1 over the sprite with v = 0 on its top row (PNG
// rows are top-down). Kept apart from GL so the shapes are tested directly.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {

struct CanvasVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color color;
};

// Appends whole triangles (three vertices each) for the item. spriteSize is
// the sprite's pixel size; zero for an image without a sprite (a plain
// rectangle). Nothing is added for a rect without area or an empty fill.
void AppendImageTriangles(const DrawItem& item, Vec2 spriteSize, std::vector<CanvasVertex>& out);

// Signed area of the triangles appended from `first` on (canvas units²),
// for tests and sanity checks.
float TrianglesArea(const std::vector<CanvasVertex>& v, size_t first = 0);

}  // namespace engine
