/*
 * Routes the two buttons of the full-key-holder tip and reports its openings and unlock taps; the
 * entrance, the exit and the back key are those of DropTip.
 */
#include "game/collection/UIMaxKeyTip.h"

#include "game/analytics/GAEvent.h"
#include "game/platform/MusicManager.h"
#include "game/ui/UIManager.h"

namespace pawtrove {

void UIMaxKeyTip::BindUIObjects() {
    UnlockAnimals = BindClick("UnlockAnimals");
    Close = BindClick("Close");
}

void UIMaxKeyTip::OnTipFocused() {
    GAEvent::ShowMaxKeyEvent();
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
        // No sound is played here because the inherited OnHide plays "Close" itself.
        UIManager::HideUI(UITagType::UIMaxKeyTip);
    }
}

}  // namespace pawtrove
