#pragma once
// One tab button of the rank screen, drawn selected or released. The four
// parts are set in the template.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace pawtrove {

class GameTapState : public engine::Component {
  public:
    const char* TypeName() const override { return "GameTapState"; }

    engine::Ref<engine::Node> Release;
    engine::Ref<engine::Node> Selected;
    engine::Ref<engine::Node> SelectedText;
    engine::Ref<engine::Node> ReleaseText;

    // With changeSibling the button moves last among its siblings when
    // selected (drawn over its neighbour tab) or first when not.
    void SetTapState(bool selected, bool changeSibling);
};

}  // namespace pawtrove
