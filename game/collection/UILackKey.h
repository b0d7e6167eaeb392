#pragma once
// Shown when the player tries to buy an animal without a key: keys are
// found on the board, so "PlayGame" closes this tip and the collection at
// once and the level is there to play; "Close" (or the back key once the
// tip has landed, while it is the top screen) plays "Close" and drops the
// tip out, back to the collection.
#include "game/collection/DropTip.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

class UILackKey : public DropTip {
  public:
    UILackKey() : DropTip(UITagType::UILackKey, UILayer::Low, true) {}

    engine::Ref<engine::Node> PlayGame, Close;
    // The next hide drops the tip out; cleared on focus, so any other hide
    // (the "PlayGame" way, or a screen that hides it) is immediate.
    bool HideWithAnimation = false;

    void OnHide() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

  protected:
    void OnTipFocused() override { HideWithAnimation = false; }
    void OnBackKey() override;
};

}  // namespace pawtrove
