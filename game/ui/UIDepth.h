#pragma once
// Puts a sub-canvas or a 3D effect in front of or behind the screens by
// giving it its own sorting order at creation.
#include <cstdint>

#include "engine/core/Component.h"

namespace pawtrove {

class UIDepth : public engine::Component {
  public:
    const char* TypeName() const override { return "UIDepth"; }

    int32_t Order = 0;
    // True: the node is 2D and becomes a canvas layer of its own.
    bool IsUI = false;

    void Awake() override;
};

}  // namespace pawtrove
