#include "game/collection/UILackKey.h"

#include "game/platform/MusicManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void UILackKey::RegisterScreen() {
    UIScreenRegistry::Register<UILackKey>(UITagType::UILackKey);
}

void UILackKey::OnCreate(const std::string& UITag) {
    CreateOn(UITag, UILayer::Low);
}

void UILackKey::BindUIObjects() {
    Root = GetUIObject("Root");
    PlayGame = BindClick("PlayGame");
    Close = BindClick("Close");
}

void UILackKey::OnFocused() {
    MusicManager::Instance().PlayShotMusic("PopOpen", 2);
    HideWithAnimation = false;
    DropIn();
    OnComponentsFocused();
}

void UILackKey::Update() {
    if (BackKeyCloses(UITagType::UILackKey)) CloseTip();
}

void UILackKey::CloseTip() {
    MusicManager::Instance().PlayShotMusic("Close", 1);
    HideWithAnimation = true;
    UIManager::HideUI(UITagType::UILackKey);
}

void UILackKey::OnClick(engine::Node* node) {
    if (!node) return;
    if (node == PlayGame.Get()) {
        MusicManager::Instance().PlayShotMusic("MainClick", 1);
        UIManager::HideUI(UITagType::UILackKey);
        UIManager::HideUI(UITagType::UIUnlock);
    } else if (node == Close.Get()) {
        CloseTip();
    }
}

void UILackKey::OnHide() {
    if (HideWithAnimation) {
        DropOut();
        return;
    }
    EnableHideByBackKey = false;
    if (ThisPanel) ThisPanel->SetActive(false);
}

}  // namespace pawtrove
