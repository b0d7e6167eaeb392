/*
 * Asks the player for a name and ends in one of two ways. An accepted text is stored in the
 * preferences, passed on through DatabaseMgr and closes this dialog alone; the home button or the
 * back key closes the rank screen with it. HideWithAni carries the choice to OnHide, which shrinks
 * the dialog after an accepted name and hides it at once otherwise.
 */
#include "game/leaderboard/UINickname.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "engine/tween/TweenManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/leaderboard/DatabaseMgr.h"
#include "game/leaderboard/NicknameInputField.h"
#include "game/platform/MusicManager.h"
#include "game/ui/AnimationUtility.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void UINickname::RegisterScreen() {
    UIScreenRegistry::Register<UINickname>(UITagType::UINickname);
}

// Only the space character counts as blank, and the text is not trimmed: "  " is refused, " a " is
// accepted with its spaces, and " null" passes because only the exact text "null" is barred.
bool UINickname::IsAcceptedNickname(const std::string& text) {
    return !text.empty() && std::any_of(text.begin(), text.end(), [](char c) { return c != ' '; }) &&
           text != "null";
}

void UINickname::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    PanelLayer = int32_t(UILayer::Middle);
    BindUIObjects();
}

void UINickname::BindUIObjects() {
    Root = GetUIObject("Root");
    Submit = BindClick("Submit");
    InputName = GetUIObject("InputName");
    HomeBtn = BindClick("HomeBtn");
    if (NicknameInputField* field = Field()) {
        // Return in the field is the Submit button.
        std::weak_ptr<UIBase> self = weak_from_this();
        // The callback holds a weak pointer, so it does not keep the screen alive and does nothing
        // once the screen is gone.
        field->OnSubmitted = [self] {
            if (auto screen = std::static_pointer_cast<UINickname>(self.lock()))
                screen->OnClick(screen->Submit.Get());
        };
    }
}

NicknameInputField* UINickname::Field() const {
    engine::Node* node = InputName.Get();
    return node ? node->GetComponent<NicknameInputField>() : nullptr;
}

void UINickname::OnFocused() {
    if (engine::Node* root = Root.Get()) {
        // Stops a tween still running on the root, which would otherwise compete with the new one
        // for its scale.
        engine::TweenManager::Main().KillTarget(root);
        AnimationUtility::ScaleShowAnimation(root);
    }
    if (NicknameInputField* field = Field()) {
        field->SetText("");
        // The dialog's one field takes the keyboard straight away.
        field->Focus();
    }
    HideWithAni = false;
    OnComponentsFocused();
}

void UINickname::Update() {
    if (UIManager::TopUI() == UITagType::UINickname && engine::Device::BackPressedThisFrame())
        CloseWithRank();
}

void UINickname::CloseWithRank() {
    UIManager::HideUI(UITagType::UINickname);
    UIManager::HideUI(UITagType::UIRank);
}

void UINickname::OnClick(engine::Node* node) {
    // A null node must stop here, or it would match a button whose reference is empty.
    if (!node) return;
    if (node == HomeBtn.Get()) {
        CloseWithRank();
        return;
    }
    if (node != Submit.Get()) return;
    NicknameInputField* field = Field();
    const std::string text = field ? field->GetText() : std::string();
    if (!IsAcceptedNickname(text)) return;
    // Set before HideUI, because OnHide reads it to decide whether to shrink.
    HideWithAni = true;
    PlayerPrefsManager::SetPlayerNickname(text);
    PlayerPrefsManager::SetSetedNickname(1);
    // The call is given no name, so the preferences are written first.
    DatabaseMgr::Instance().UpdateNickname();
    UIManager::HideUI(UITagType::UINickname);
    MusicManager::Instance().PlayShotMusic("Open", 1);
}

void UINickname::OnHide() {
    // The keyboard goes with the dialog at once, not after the shrink.
    if (NicknameInputField* field = Field()) engine::TextInput::Unfocus(field);
    engine::Node* root = Root.Get();
    if (root) engine::TweenManager::Main().KillTarget(root);
    std::function<void()> hidePanel = PanelHider();
    engine::Ref<engine::Node> rootRef = Root;
    // Captures the hider and a node reference instead of the screen, so it can run after the
    // animation without touching this object. The scale goes back to 1 before the panel is hidden,
    // undoing the shrink.
    auto shrunk = [hidePanel, rootRef] {
        if (engine::Node* r = rootRef.Get()) r->localScale = engine::Vec3(1, 1, 1);
        hidePanel();
    };
    if (!HideWithAni || !root) {
        shrunk();
        return;
    }
    AnimationUtility::ScaleHideAnimation(root, shrunk);
}

}  // namespace pawtrove
