#pragma once
// Tells the player the key holder is full (three keys) and offers the
// collection, where a key buys an animal. It sits on the High layer;
// nothing in the game opens it yet. "UnlockAnimals" closes it and opens
// "UIUnlock"; "Close", or the back key once it has landed while it is the
// top screen, closes it. Each opening and each tap on "UnlockAnimals" is
// reported to the game-analytics hub.
#include <string>

#include "engine/core/Node.h"
#include "game/collection/DropTip.h"

namespace pawtrove {

class UIMaxKeyTip : public DropTip {
  public:
    engine::Ref<engine::Node> UnlockAnimals;
    engine::Ref<engine::Node> Close;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
    void Update() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    static void RegisterScreen();
};

}  // namespace pawtrove
