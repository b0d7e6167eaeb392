/*
 * Copies the text and its style settings into a draw item unchanged, so both fontSize and the
 * best-fit range reach the renderer.
 */
#include "engine/ui/Text.h"

#include "engine/ui/CanvasRenderer.h"

namespace engine {

void Text::FillDrawItem(DrawItem& item) const {
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    item.font = font;
    item.fontSize = fontSize;
    item.alignment = alignment;
    item.wrap = wrap;
    item.bestFit = bestFit;
    item.bestFitMinSize = bestFitMinSize;
    item.bestFitMaxSize = bestFitMaxSize;
}

}  // namespace engine
