/*
 * Turns a model by finger movement, event by event: each drag step measures from the x that the
 * step before it stored.
 */
#include "game/ui/OnPanelDrag.h"
#include "engine/core/Globals.h"

#include "game/ui/Rotator.h"

namespace pawtrove {

void OnPanelDrag::OnBeginDrag(engine::PointerEventData& data) {
    if (!DragEnable) return;
    xPos = data.screenPosition.x;
}

void OnPanelDrag::OnDrag(engine::PointerEventData& data) {
    if (!DragEnable) return;
    // Moving from x 100 to 150 gives 50 * -0.2 = -10 degrees.
    if (engine::Node* target = TarTrf.Get())
        RotateLocal(*target, {0, (data.screenPosition.x - xPos) * kDegreesPerPixel, 0});
    xPos = data.screenPosition.x;
}

namespace {
const bool kJoined = engine::Globals::Join("pawtrove::OnPanelDrag", [] { OnPanelDrag::DragEnable = true; });
}  // namespace

}  // namespace pawtrove
