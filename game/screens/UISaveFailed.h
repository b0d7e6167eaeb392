#pragma once
// The notice that the player's progress cannot be saved (a full disk, a
// read-only save file). SaveNotice opens it once each time saving starts
// failing; play goes on behind it on the values held in memory, which are
// saved as soon as the disk takes writes again. "Close" and "OkBtn" hide it.
#include <string>

#include "engine/core/Node.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class UISaveFailed : public UIBase {
  public:
    static constexpr float kDropInTime = 0.35f;

    engine::Ref<engine::Node> Root;
    engine::Ref<engine::Node> Close;
    engine::Ref<engine::Node> OkBtn;
    engine::Ref<engine::Node> Reason;

    void OnCreate(const std::string& UITag) override;
    void BindUIObjects() override;
    void OnFocused() override;
    void OnHide() override;
    void OnClick(engine::Node* node) override;

    // The English wording of the text-table row that tells the player the
    // store's reason ("the disk is full" -> "The device's storage is full.").
    static const char* ReasonWording(const std::string& problem);

    // Registers the class under "UISaveFailed" with the screen registry.
    static void RegisterScreen();
};

}  // namespace pawtrove
