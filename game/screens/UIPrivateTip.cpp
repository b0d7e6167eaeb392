/*
 * Loads the privacy notice, scales it in when it gains focus and routes its two buttons. Binding
 * runs before any tap can be handled, because OnClick recognises a button by comparing the tapped
 * node with the ones BindUIObjects stored. One button leaves the notice open, the other ends it.
 */
#include "game/screens/UIPrivateTip.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/platform/MusicManager.h"
#include "game/screens/GameLinks.h"
#include "game/screens/PopUpEffect.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void UIPrivateTip::RegisterScreen() {
    UIScreenRegistry::Register<UIPrivateTip>(UITagType::UIPrivateTip);
}

void UIPrivateTip::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    // No layer: it keeps 0, below every layered screen.
    BindUIObjects();
    ReceiveMessage();
}

void UIPrivateTip::BindUIObjects() {
    Root = GetUIObject("Root");
    PrivateLink = BindClick("PrivateLink");
    Continue = BindClick("Continue");
}

void UIPrivateTip::OnFocused() {
    PopUpEffect::ScaleIn(Root.Get());
    OnComponentsFocused();
}

void UIPrivateTip::OnClick(engine::Node* node) {
    if (!node) return;
    if (node == PrivateLink.Get()) {
        GameLinks::OpenPrivacyPage();
    } else if (node == Continue.Get()) {
        UIManager::HideUI(UITagType::UIPrivateTip);
        MusicManager::Instance().PlayShotMusic("Open", 1);
        // The acceptance is stored before the play screen is asked for, so that screen opens with
        // the flag already set.
        PlayerPrefsManager::SetShowedPrivacy(1);
        UIManager::ShowUI(UITagType::UIPlay);
    }
}

}  // namespace pawtrove
