#pragma once
// A line or block of text in the node's rect. Shaping and glyphs are the
// window renderer's; the canvas only carries what to draw and where.
// Text does not catch taps by default (raycastTarget false), so a label on
// a button lets the tap reach the button's image. With bestFit the renderer
// picks the largest size from bestFitMinSize to bestFitMaxSize that fits the
// rect, instead of fontSize.
#include <string>

#include "engine/core/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    const char* TypeName() const override { return "Text"; }

    std::string text;
    std::string font;  // resource path of the font; empty: the default font
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // false: lines run past the rect's width
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;

    void FillDrawItem(DrawItem& item) const override;
};

}  // namespace engine
