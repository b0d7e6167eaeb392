#pragma once
// Base of what the canvas draws (Image, Text): a colour and whether taps
// stop at it. Only graphics with raycastTarget are hit by pointer events;
// everything else (plain nodes, Text by default) lets them pass through to
// what is behind.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct DrawItem;

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Every graphic needs a rect; one is added when the node has none.
    void Awake() override;

    // Fills the graphic's own fields of a draw item (kind, sprite, text...);
    // rect, colour and clip are set by the caller.
    virtual void FillDrawItem(DrawItem& item) const = 0;
};

}  // namespace engine
