/*
 * Builds the name lookup from the listed nodes. emplace leaves an existing key alone, so list
 * order settles a clash: of two nodes named "Close", the earlier one stays.
 */
#include "game/ui/UIAnalysis.h"

#include "engine/resources/Resources.h"

namespace pawtrove {

UIObjectMap UIAnalysis::PanelAnalysis() const {
    UIObjectMap map;
    for (const auto& ref : Component) {
        engine::Node* node = ref.Get();
        if (!node) continue;
        if (!map.emplace(node->Name(), ref).second) {
            const engine::Node* root = GetNode();
            engine::Resources::LogOnce("UIAnalysis on \"" + (root ? root->Name() : std::string("?")) +
                                       "\": two listed nodes are named \"" + node->Name() +
                                       "\"; the first is kept");
        }
    }
    return map;
}

}  // namespace pawtrove
