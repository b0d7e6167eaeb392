#pragma once
// The privacy notice: the policy in short, a link to the full page
// ("PrivateLink", opened in the browser; the notice stays) and "Continue",
// which accepts it (ShowedPrivacy = 1) and goes on to the play screen.
// Sets no layer (0), so any layered screen sits above it.
#include <string>

#include "engine/core/Node.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class UIPrivateTip : public UIBase {
  public:
    engine::Ref<engine::Node> Root;
    engine::Ref<engine::Node> PrivateLink;
    engine::Ref<engine::Node> Continue;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // Registers the class under "UIPrivateTip" with the screen registry.
    static void RegisterScreen();
};

}  // namespace pawtrove
