/*
 * Shows the player's options and writes each change straight to the stored preferences. There is
 * no local copy of a switch: a tap stores the new value, reads it back and draws the result, so
 * the look follows what the getter reports. Focusing redraws all three switches, which covers
 * changes made while the pop-up was hidden. Buttons that leave the pop-up hide it before the
 * shared click sound at the end of OnClick.
 */
#include "game/screens/UISetting.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/platform/MusicManager.h"
#include "game/screens/GameLinks.h"
#include "game/screens/PopUpEffect.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void UISetting::RegisterScreen() {
    UIScreenRegistry::Register<UISetting>(UITagType::UISetting);
}

void UISetting::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    PanelLayer = int32_t(UILayer::Low);
    BindUIObjects();
    ReceiveMessage();
}

void UISetting::BindUIObjects() {
    Root = GetUIObject("Root");
    Close = BindClick("Close");
    Music = BindClick("Music");
    Sound = BindClick("Sound");
    Vibrate = BindClick("Vibrate");
    RateUs = BindClick("RateUs");
    Language = BindClick("Language");
}

void UISetting::OnFocused() {
    MusicManager::Instance().PlayShotMusic("show", 1);
    PopUpEffect::ScaleIn(Root.Get());
    ShowSwitches();
    OnComponentsFocused();
}

// Either child may be missing from the template; the one that exists is still drawn.
void UISetting::ShowSwitch(engine::Node* button, bool on) {
    if (!button) return;
    if (engine::Node* onLook = button->Find("On")) onLook->SetActive(on);
    if (engine::Node* offLook = button->Find("Off")) offLook->SetActive(!on);
}

void UISetting::ShowSwitches() {
    ShowSwitch(Sound.Get(), PlayerPrefsManager::Sound() == 1);
    ShowSwitch(Music.Get(), PlayerPrefsManager::Music());
    ShowSwitch(Vibrate.Get(), PlayerPrefsManager::Vibrate() == 1);
}

void UISetting::OnClick(engine::Node* node) {
    if (!node) return;
    if (node == Close.Get()) {
        UIManager::HideUI(UITagType::UISetting);
    } else if (node == Music.Get()) {
        // Toggled from the option as read, remote switch included.
        PlayerPrefsManager::SetMusic(PlayerPrefsManager::Music() ? 0 : 1);
        // Read back instead of negating the old value, because the getter can still say off after
        // 1 was stored. Switch and player both follow this one reading, so they cannot disagree.
        const bool on = PlayerPrefsManager::Music();
        ShowSwitch(Music.Get(), on);
        MusicManager::Instance().MusicState(on);
    } else if (node == Sound.Get()) {
        // Compared with 1, not with 0: a stored 1 becomes 0, and any other value becomes 1.
        // Vibration below follows the same rule.
        PlayerPrefsManager::SetSound(PlayerPrefsManager::Sound() == 1 ? 0 : 1);
        ShowSwitch(Sound.Get(), PlayerPrefsManager::Sound() == 1);
    } else if (node == Vibrate.Get()) {
        PlayerPrefsManager::SetVibrate(PlayerPrefsManager::Vibrate() == 1 ? 0 : 1);
        ShowSwitch(Vibrate.Get(), PlayerPrefsManager::Vibrate() == 1);
    } else if (node == RateUs.Get()) {
        // Only a page that was really asked for counts as rating: a build
        // without its package id must not stop the game asking for good.
        if (GameLinks::OpenStorePage()) PlayerPrefsManager::SetPlayerRated(1);
        UIManager::HideUI(UITagType::UISetting);
    } else if (node == Language.Get()) {
        UIManager::HideUI(UITagType::UISetting);
        UIManager::ShowUI(UITagType::UILanguage);
    } else {
        // An unknown node leaves here, before the click sound that the handled buttons share.
        return;
    }
    MusicManager::Instance().PlayShotMusic("click", 1);
}

}  // namespace pawtrove
