#pragma once
// Shown when the player tries to buy an animal without a key: keys are
// found on the board, so "PlayGame" closes this tip and the collection at
// once and the level is there to play; "Close" (or the back key once the
// tip has landed, while it is the top screen) plays "Close" and drops the
// tip out, back to the collection.
#include <string>

#include "engine/core/Node.h"
#include "game/collection/DropTip.h"

namespace pawtrove {

class UILackKey : public DropTip {
  public:
    engine::Ref<engine::Node> PlayGame;
    engine::Ref<engine::Node> Close;
    // The next hide drops the tip out; cleared on focus, so any other hide
    // (the "PlayGame" way, or a screen that hides it) is immediate.
    bool HideWithAnimation = false;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
    void Update() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    static void RegisterScreen();

  private:
    void CloseTip();
};

}  // namespace pawtrove
