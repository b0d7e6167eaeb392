#include "game/ui/UIDepth.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace pawtrove {

void UIDepth::Awake() {
    engine::Node* node = GetNode();
    if (IsUI) {
        // A canvas with overrideSorting is drawn and hit-tested as a layer
        // of its own, so it needs no separate ray-caster here.
        engine::Canvas* canvas = node->GetComponent<engine::Canvas>();
        if (!canvas) canvas = node->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = Order;
        return;
    }
    // 3D renderers (meshes, particles) have no sorting order in the engine
    // yet; say so rather than pretend the order took effect.
    engine::Log::Warning("UIDepth on \"" + node->Name() +
                         "\": no renderers with a sorting order below it; order " + std::to_string(Order) +
                         " is not applied");
}

}  // namespace pawtrove
