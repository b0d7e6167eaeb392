#pragma once
// Tells the player the key holder is full (three keys) and offers the
// collection, where a key buys an animal. It sits on the High layer;
// nothing in the game opens it yet. "UnlockAnimals" closes it and opens
// "UIUnlock"; "Close", or the back key once it has landed while it is the
// top screen, closes it. Each opening and each tap on "UnlockAnimals" is
// reported to the game-analytics hub.
#include "game/collection/DropTip.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

class UIMaxKeyTip : public DropTip {
  public:
    engine::Ref<engine::Node> UnlockAnimals, Close;

    UIMaxKeyTip() : DropTip(UITagType::UIMaxKeyTip, UILayer::High, true) {}
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

  protected:
    void OnTipFocused() override;
};

}  // namespace pawtrove
