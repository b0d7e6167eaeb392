/*
 * Drives the language pop-up through one button number, 0 to 3, that ties the tapped node, the
 * language stored for it and the mark on screen together. OnCreate loads the panel and binds the
 * nodes the other methods work on; OnFocused replays the pop-in and marks the stored choice. A tap
 * arrives in OnClick, which stores language and number, marks the buttons again and then syncs the
 * texts.
 */
#include "game/ui/UILanguage.h"

#include "engine/device/Device.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/platform/MusicManager.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {

// Button number -> the language it stores; the default button follows the device.
int LanguageOfButton(int button) {
    switch (button) {
        case 1:
            return int(engine::SystemLanguageCode::ChineseSimplified);
        case 2:
            return int(engine::SystemLanguageCode::English);
        case 3:
            return int(engine::SystemLanguageCode::Spanish);
        default:
            return engine::Device::SystemLanguage();
    }
}

}  // namespace

int UILanguage::PlayerSelctedLanguageBtn() {
    return engine::PlayerPrefs::GetInt(kSelectedBtnKey, 0);
}

void UILanguage::RegisterScreen() {
    UIScreenRegistry::Register<UILanguage>(UITagType::UILanguage);
}

void UILanguage::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    // Set during creation because UIManager::ShowUI sorts the screen into the stack right after
    // OnCreate, by this value.
    PanelLayer = int32_t(UILayer::Low);
    BindUIObjects();
    ReceiveMessage();
}

void UILanguage::BindUIObjects() {
    Root = GetUIObject("Root");
    Close = BindClick("Close");
    DefaultBtn = BindClick("DefaultBtn");
    Chinese = BindClick("Chinese");
    English = BindClick("English");
    Spanish = BindClick("Spanish");
}

void UILanguage::OnFocused() {
    MusicManager::Instance().PlayShotMusic("show", 1);
    if (engine::Node* root = Root.Get()) {
        // Interface motion runs on real time: it must not stall when the game is slowed.
        engine::TweenManager::Main().KillTarget(root);
        // A pop-in left from an earlier focus must be gone before this reset, or two tweens would
        // drive one scale. The new one grows to 1.15 in 0.35 s and settles at 1 in 0.15 s.
        root->localScale = engine::Vec3(0, 0, 0);
        engine::TweenManager::Main()
            .Sequence()
            .Append(engine::DOScale(root, 1.15f, 0.35f))
            .Append(engine::DOScale(root, 1.0f, 0.15f))
            .SetTarget(root)
            .SetUpdate(true);
    }
    MarkButtons();
    OnComponentsFocused();
}

// The index is the stored button number, so this order must match LanguageOfButton: Spanish sits
// at 3, and 3 gives Spanish there.
std::array<engine::Node*, 4> UILanguage::Buttons() const {
    return {DefaultBtn.Get(), Chinese.Get(), English.Get(), Spanish.Get()};
}

void UILanguage::MarkButtons() {
    int marked = PlayerSelctedLanguageBtn();
    // A stored number outside 0..3 (a damaged store) marks the default.
    if (marked < 0 || marked > 3) marked = 0;
    const std::array<engine::Node*, 4> buttons = Buttons();
    for (int i = 0; i < 4; ++i) {
        engine::Node* button = buttons[size_t(i)];
        if (!button) continue;
        if (engine::Node* release = button->Find("Release")) release->SetActive(i != marked);
        if (engine::Node* selected = button->Find("Selected")) selected->SetActive(i == marked);
    }
}

void UILanguage::OnClick(engine::Node* node) {
    if (!node) return;
    if (node == Close.Get()) {
        UIManager::HideUI(UITagType::UILanguage);
        MusicManager::Instance().PlayShotMusic("click", 1);
        return;
    }
    const std::array<engine::Node*, 4> buttons = Buttons();
    for (int i = 0; i < 4; ++i) {
        // An unbound button is null here and never matches, since node was checked above.
        if (node != buttons[size_t(i)]) continue;
        PlayerPrefsManager::SetGameLanguage(LanguageOfButton(i));
        MusicManager::Instance().PlayShotMusic("click", 1);
        // MarkButtons reads this key back, so the number has to be stored first.
        engine::PlayerPrefs::SetInt(kSelectedBtnKey, i);
        MarkButtons();
        LanguageMgr::Instance().SyncTextLanguage();
        return;
    }
}

}  // namespace pawtrove
