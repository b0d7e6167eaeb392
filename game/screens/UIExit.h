#pragma once
// The "leave the game?" prompt the play screen opens on the device's back
// key. It sits on the High layer, above every other pop-up. "Yes" quits,
// "RateUs" opens the game's store page (without marking the player as
// having rated: a look at the store page is not a rating, so the automatic
// rating pop-up stays on offer), "Close" hides it. It drops in from below
// when shown and vanishes at once, with the "Close" sound, when hidden.
#include <string>

#include "engine/core/Node.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class UIExit : public UIBase {
  public:
    static constexpr float kDropInTime = 0.35f;

    engine::Ref<engine::Node> Root;
    engine::Ref<engine::Node> Yes;
    engine::Ref<engine::Node> RateUs;
    engine::Ref<engine::Node> Close;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // Registers the class under "UIExit" with the screen registry.
    static void RegisterScreen();
};

}  // namespace pawtrove
