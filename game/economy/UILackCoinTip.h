#pragma once
// The coin-shortage tip: tells the player that coins are missing and leads
// to the coin shop ("YesBtn"), or just closes ("Close").
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class UILackCoinTip : public UIBase {
  public:
    engine::Ref<engine::Node> Root;
    engine::Ref<engine::Node> Close;
    engine::Ref<engine::Node> YesBtn;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    static void RegisterScreen();
};

}  // namespace pawtrove
