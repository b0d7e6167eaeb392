#pragma once
// Turns a model (TarTrf) about its own y axis as the finger drags across
// the area: 0.2 degrees per screen pixel, the other way from the finger, so
// the model's front follows the drag. DragEnable switches every such area
// off at once (while a pop-up covers the model).
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/PointerEvents.h"

namespace pawtrove {

class OnPanelDrag : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
  public:
    static constexpr float kDegreesPerPixel = -0.2f;

    const char* TypeName() const override { return "OnPanelDrag"; }

    engine::Ref<engine::Node> TarTrf;
    float xPos = 0;  // the pointer's screen x at the last drag event
    static inline bool DragEnable = true;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
};

}  // namespace pawtrove
