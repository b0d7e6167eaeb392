#pragma once
// A clickable control: calls its onClick listeners when it is clicked (a
// press and release on it without dragging) and it is interactable. A
// button that is not interactable still takes the click, so a parent's
// click handler does not fire through a disabled button.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Component, public IPointerClickHandler {
  public:
    const char* TypeName() const override { return "Button"; }

    bool interactable = true;
    UiEvent onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
