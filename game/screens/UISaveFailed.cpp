/*
 * Shows why saving fails, in the player's language, and lets either button dismiss the notice. The
 * wording is worked out again on each focus, so reopening after a different failure shows the new
 * reason.
 */
#include "game/screens/UISaveFailed.h"

#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/platform/MusicManager.h"
#include "game/ui/AnimationUtility.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void UISaveFailed::RegisterScreen() {
    UIScreenRegistry::Register<UISaveFailed>(UITagType::UISaveFailed);
}

// Matches parts of the message, case-sensitively, and the first hit wins: a text with both "full"
// and "permission" reports full storage. An empty or unknown message gets the general wording. The
// returned English sentence is also the lookup key for the translation, so changing it here means
// changing the text table too.
const char* UISaveFailed::ReasonWording(const std::string& problem) {
    const auto has = [&](const char* word) { return problem.find(word) != std::string::npos; };
    if (has("full") || has("quota") || has("largest size")) return "The device's storage is full.";
    if (has("read-only") || has("permission")) return "The save file is read-only.";
    return "The device's storage reported an error.";
}

void UISaveFailed::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    // Above the play and result screens, whichever opens after it.
    PanelLayer = int32_t(UILayer::High);
    BindUIObjects();
    ReceiveMessage();
}

void UISaveFailed::BindUIObjects() {
    Root = GetUIObject("Root");
    Close = BindClick("Close");
    OkBtn = BindClick("OkBtn");
    Reason = GetUIObject("Reason");
}

void UISaveFailed::OnFocused() {
    MusicManager::Instance().PlayShotMusic("PopOpen", 2);
    // The reason is the store's at the moment the notice opens; the label
    // has no fixed wording of its own to translate.
    if (engine::Node* reason = Reason.Get())
        if (auto* text = reason->GetComponent<engine::Text>())
            text->text = LanguageMgr::Instance().GetLanguageStrByEnglishStr(
                ReasonWording(engine::PlayerPrefs::SaveProblem()));
    if (engine::Node* root = Root.Get()) {
        // Stops an entrance still running from an earlier opening, which would otherwise move the
        // same node along with the new one. This finds it because DownUpAnimation sets the node as
        // its sequence's target.
        engine::TweenManager::Main().KillTarget(root);
        AnimationUtility::DownUpAnimation(root, kDropInTime);
    }
    OnComponentsFocused();
}

void UISaveFailed::OnHide() {
    MusicManager::Instance().PlayShotMusic("Close", 1);
    if (ThisPanel) ThisPanel->SetActive(false);
}

void UISaveFailed::OnClick(engine::Node* node) {
    if (node && (node == Close.Get() || node == OkBtn.Get())) UIManager::HideUI(UITagType::UISaveFailed);
}

}  // namespace pawtrove
