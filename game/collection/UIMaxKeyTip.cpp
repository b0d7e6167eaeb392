#include "game/collection/UIMaxKeyTip.h"

#include "game/analytics/GAEvent.h"
#include "game/platform/MusicManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void UIMaxKeyTip::RegisterScreen() {
    UIScreenRegistry::Register<UIMaxKeyTip>(UITagType::UIMaxKeyTip);
}

void UIMaxKeyTip::OnCreate(const std::string& UITag) {
    CreateOn(UITag, UILayer::High);
}

void UIMaxKeyTip::BindUIObjects() {
    Root = GetUIObject("Root");
    UnlockAnimals = BindClick("UnlockAnimals");
    Close = BindClick("Close");
}

void UIMaxKeyTip::OnFocused() {
    MusicManager::Instance().PlayShotMusic("PopOpen", 2);
    GAEvent::ShowMaxKeyEvent();
    DropIn();
    OnComponentsFocused();
}

void UIMaxKeyTip::Update() {
    if (BackKeyCloses(UITagType::UIMaxKeyTip)) UIManager::HideUI(UITagType::UIMaxKeyTip);
}

void UIMaxKeyTip::OnClick(engine::Node* node) {
    if (!node) return;
    if (node == UnlockAnimals.Get()) {
        MusicManager::Instance().PlayShotMusic("MainClick", 1);
        GAEvent::TapUnlockEvent();
        // On the High layer the tip would stay in front of the collection.
        UIManager::HideUI(UITagType::UIMaxKeyTip);
        UIManager::ShowUI(UITagType::UIUnlock);
    } else if (node == Close.Get()) {
        UIManager::HideUI(UITagType::UIMaxKeyTip);
    }
}

void UIMaxKeyTip::OnHide() {
    MusicManager::Instance().PlayShotMusic("Close", 1);
    DropOut();
}

}  // namespace pawtrove
