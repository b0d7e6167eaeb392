#pragma once
// What a window backend needs to draw the canvases: a flat list of draw
// items per canvas layer, in draw order (back to front), in canvas units.
// The backend multiplies by Canvas::ScaleFactor() and flips y to get pixels.
//
// The list leaves out what cannot show: inactive nodes, disabled graphics,
// graphics whose effective alpha is 0 and graphics entirely outside the
// masks above them. A graphic partly inside is listed with its clip rect
// (the intersection of every mask above it); the backend scissors to it.
//
// The string views in an item point into the components: draw the list in
// the frame it was built, before the UI changes.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class Canvas;
class Node;
class Scene;

struct DrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const Node* node = nullptr;
    Rect rect;    // canvas units
    Color color;  // the graphic's colour, alpha multiplied by its groups'
    bool clipped = false;
    Rect clip;  // when clipped

    // Image
    std::string_view sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // clamped to 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;
    Border border;
    bool preserveAspect = false;

    // Text
    std::string_view text;
    std::string_view font;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    int bestFitMinSize = 0;
    int bestFitMaxSize = 0;
};

// Appends the items of one canvas layer (call with a layer canvas: a root
// canvas or a nested one with overrideSorting; nested layers are not
// included, they are layers of their own).
void BuildDrawList(Canvas& canvas, std::vector<DrawItem>& out);

// Implemented by the window backend.
class CanvasRenderer {
  public:
    virtual ~CanvasRenderer() = default;
    virtual void DrawCanvas(const Canvas& canvas, const std::vector<DrawItem>& items) = 0;
};

// Builds and hands over every layer of the scene, back to front.
void RenderCanvases(const Scene& scene, CanvasRenderer& renderer);

}  // namespace engine
