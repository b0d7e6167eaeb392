/*
 * Runs the coin-shortage tip: it binds two buttons, scales the root in on each show, and turns a
 * click into either a plain close or a switch to the coin shop.
 */
#include "game/economy/UILackCoinTip.h"

#include "engine/tween/TweenManager.h"
#include "game/platform/MusicManager.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void UILackCoinTip::RegisterScreen() {
    UIScreenRegistry::Register<UILackCoinTip>(UITagType::UILackCoinTip);
}

void UILackCoinTip::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    PanelLayer = int32_t(UILayer::Low);
    BindUIObjects();
    ReceiveMessage();
}

void UILackCoinTip::BindUIObjects() {
    Root = GetUIObject("Root");
    Close = BindClick("Close");
    YesBtn = BindClick("YesBtn");
}

void UILackCoinTip::OnFocused() {
    // The pop-up scale-in every tip shares: past full size, then settle.
    if (engine::Node* root = Root.Get()) {
        // A scale-in left from an earlier show would fight the new one over localScale.
        engine::TweenManager::Main().KillTarget(root);
        root->localScale = engine::Vec3(0, 0, 0);
        // Grows from 0 to 1.15 in 0.35 s and settles at 1 in 0.15 s, half a second in all.
        // SetTarget ties the whole sequence to the root, which is how KillTarget above finds it on
        // the next show.
        engine::Sequence()
            .Append(engine::DOScale(root, 1.15f, 0.35f))
            .Append(engine::DOScale(root, 1.0f, 0.15f))
            .SetTarget(root)
            .SetUpdate(true);
    }
    OnComponentsFocused();
}

void UILackCoinTip::OnClick(engine::Node* node) {
    if (!node) return;
    if (node == Close.Get()) {
        UIManager::HideUI(UITagType::UILackCoinTip);
        MusicManager::Instance().PlayShotMusic("click", 1);
    } else if (node == YesBtn.Get()) {
        UIManager::HideUI(UITagType::UILackCoinTip);
        UIManager::ShowUI(UITagType::UICoinShop);
    }
}

}  // namespace pawtrove
