/*
 * Passes a click on to onClick while interactable, active and enabled.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
