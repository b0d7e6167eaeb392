#pragma once
// The offline notice. Start-up's per-frame check (NetworkNotice) shows it
// while the device has no internet; it hides itself on the first frame the
// device reports any reachability again. "Close" hides it, but while the
// device stays offline the check shows it again on the next frame, so it
// cannot be dismissed until the connection returns. It sits on the High
// layer, in front of every screen of the game.
#include <string>

#include "engine/core/Node.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class UINoNetwork : public UIBase {
  public:
    engine::Ref<engine::Node> Close;

    void Update() override;
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // Registers the class under "UINoNetwork" with the screen registry.
    static void RegisterScreen();
};

}  // namespace pawtrove
