#pragma once
// A button that hides and shows a whole panel: a tap on its node turns the
// panel's group opacity from 0 to 1 (and activates OtherObjs) or from 1 to 0
// (and deactivates them). While the panel is half faded (any other opacity)
// a tap does nothing, so a fade in progress is never cut short.
//
// The tap arrives through the node's touch dispatcher (UIEventManager),
// attached before the first frame; a click handler the node already had is
// kept and runs first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace pawtrove {

class HideBtn : public engine::Component {
  public:
    const char* TypeName() const override { return "HideBtn"; }

    engine::Ref<engine::CanvasGroup> RootGroup;
    std::vector<engine::Ref<engine::Node>> OtherObjs;

    void Start() override;
    void OnClick();
};

}  // namespace pawtrove
