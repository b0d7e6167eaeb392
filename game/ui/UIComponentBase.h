#pragma once
// A part of a screen with its own nodes and focus steps, which a screen can
// keep in its UIComponents list and forward its focus to. No screen of the
// game has one yet, so every screen's list stays empty; the type keeps the
// forwarding steps of UIBase honest.
#include "engine/core/Node.h"
#include "game/ui/UIAnalysis.h"

namespace pawtrove {

class UIComponentBase {
  public:
    virtual ~UIComponentBase() = default;

    engine::Ref<engine::Node> ThisComponent;
    UIObjectMap UIObjects;
    // Only components whose state is on receive the focus steps.
    bool ComponentState = false;

    virtual void OnFocused() = 0;
    virtual void OnRefocused() = 0;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    virtual void ReceiveMessage() = 0;
};

}  // namespace pawtrove
