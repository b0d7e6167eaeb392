/*
 * Closes the tip in two ways, told apart by HideWithAnimation: OnBackKey sets it before the hide
 * so that OnHide drops the body out, while a hide without it switches the panel off at once.
 */
#include "game/collection/UILackKey.h"

#include "game/platform/MusicManager.h"
#include "game/ui/UIManager.h"

namespace pawtrove {

void UILackKey::BindUIObjects() {
    PlayGame = BindClick("PlayGame");
    Close = BindClick("Close");
}

void UILackKey::OnBackKey() {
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
        OnBackKey();  // the same way out
    }
}

void UILackKey::OnHide() {
    if (HideWithAnimation) {
        DropOut();
        return;
    }
    // DropOut clears this flag itself; the immediate way has to do it here.
    EnableHideByBackKey = false;
    if (ThisPanel) ThisPanel->SetActive(false);
}

}  // namespace pawtrove
