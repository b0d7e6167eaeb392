#pragma once
// The panel analyser: sits on the root of every screen panel and lists the
// nodes the screen looks up by name ("Root", "Close", ...). The list is
// assigned in the panel's template, as the "Component" array of node paths.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace pawtrove {

// Node name -> node, as screens keep it in their UIObjects.
using UIObjectMap = std::map<std::string, engine::Ref<engine::Node>>;

class UIAnalysis : public engine::Component {
  public:
    const char* TypeName() const override { return "UIAnalysis"; }

    std::vector<engine::Ref<engine::Node>> Component;

    // A new map from each listed node's name to the node, in list order.
    // Names should be unique; of two nodes with one name the first is kept
    // and the clash is logged once. Entries whose node is gone are skipped.
    UIObjectMap PanelAnalysis() const;
};

}  // namespace pawtrove
