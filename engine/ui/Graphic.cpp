/*
 * Gives a graphic's node its rect on waking; without a node it does nothing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    if (GetNode()) RectTransform::Ensure(*GetNode());
}

}  // namespace engine
