#pragma once
// Clips the node's children, in drawing and in hit tests, to the node's
// rect (scroll views). Masks nest: a child is clipped by every mask above
// it. The node's own graphic is drawn unless showMaskGraphic is false (it
// still catches taps then, so a scroll view can be dragged by its empty
// parts).
#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
  public:
    const char* TypeName() const override { return "Mask"; }

    bool showMaskGraphic = true;
};

}  // namespace engine
