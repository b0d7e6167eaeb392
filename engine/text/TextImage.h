#pragma once
// Text drawn on the CPU into an RGBA image: for tests, for the icon
// generator and for people to look at a layout without a window.
#include "engine/core/Math.h"
#include "engine/image/Png.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TextEngine;

// Blends the layout's glyphs in the colour over the image ("over", straight
// alpha), the box's top-left at (originX, originY). Parts outside the image
// are cut off.
void DrawTextLayout(const TextLayout& layout, const GlyphAtlas& atlas, ImageRgba& image, int originX,
                    int originY, Color color);

// Lays out the text and draws it into a new image of the box's size filled
// with the background.
ImageRgba RenderTextImage(TextEngine& engine, const TextLayoutParams& params, Color color, Color background);

}  // namespace engine
