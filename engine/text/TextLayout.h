#pragma once
// What a laid-out text is: glyph quads in a box, ready to draw from the
// glyph atlas (GlyphAtlas.h), and what to ask for (TextLayoutParams).
//
// Everything is in pixels of the target (the window backend multiplies the
// canvas rect and the font sizes by the canvas scale before asking, so glyphs
// are rasterised at the size they are shown). Coordinates are relative to
// the box's top-left corner, x to the right, y down. Quads may lie outside
// the box: text that does not fit overflows (the caller scissors if it
// wants to clip).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TextAnchor.h"

namespace engine {

struct TextLayoutParams {
    std::string_view text;  // UTF-8; invalid bytes show as U+FFFD
    std::string_view font;  // font resource path; empty: the default chain
    int fontSize = 28;      // pixels (em size); clamped to 1..512
    float width = 0;        // the box, pixels
    float height = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // false: one line per paragraph, running past the width
    bool bestFit = false;  // the largest size in [bestFitMinSize, bestFitMaxSize] that fits
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    float lineSpacing = 1.0f;  // multiplies the line height
};

// One glyph to draw: a rect of the box and the matching rect of an atlas
// page. UVs are 0..1 across the page, v = 0 at the page's first (top) row,
// so (u0, v0) goes with (x0, y0).
struct GlyphQuad {
    int page = 0;
    int cluster = 0;  // byte offset in the text of the character it draws (carets, tests)
    int line = 0;     // 0 for the first line
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;  // visual order, left to right within a line
    float width = 0;               // widest line, pixels
    float height = 0;              // all lines, pixels
    int lineCount = 0;             // 0 for an empty text
    int fontSize = 0;              // the size used (the best-fit choice when bestFit)
    bool fits = true;              // within the box, no word broken to fit
    // The atlas generation the quads refer to; a reset of the atlas (see
    // GlyphAtlas::Generation) makes them stale, and TextEngine::Layout
    // rebuilds them on the next call.
    uint64_t atlasGeneration = 0;
};

}  // namespace engine
