/*
 * Shows the icon and name of a newly unlocked animal and announces when the card has been claimed.
 * The id arrives by message while the panel is active and fills the card; a claim only hides it,
 * and the announcement waits for the end of the drop-out.
 */
#include "game/collection/UIUnlockTip.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/UnlockManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/ui/LanguageUnit.h"
#include "game/ui/UIManager.h"

namespace pawtrove {

void UIUnlockTip::BindUIObjects() {
    RoleIcon = GetUIObject("RoleIcon");
    RoleName = GetUIObject("RoleName");
    ClaimBtn = BindClick("ClaimBtn");
}

void UIUnlockTip::ReceiveMessage() {
    // The framework's listener goes quiet once the screen is destroyed.
    ReceiveMsg("UnlockMessage", [this](const MessageKeyValue& kv) {
        engine::Node* panel = ThisPanel.Get();
        // Checks the whole parent chain, so an id sent while the card is hidden is ignored, not
        // kept for later.
        if (kv.key != "UnlockId" || !panel || !panel->ActiveInHierarchy()) return;
        if (const std::string* id = kv.As<std::string>())
            ShowAnimal(*id);
        else
            engine::Log::Warning("UIUnlockTip: \"UnlockId\" without a text id; the card keeps its animal");
    });
}

void UIUnlockTip::ShowAnimal(const std::string& id) {
    UnlockId = id;
    engine::Node* icon = RoleIcon.Get();
    auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
    if (image) image->sprite = UnlockManager::Instance().GetSpriteById(id).sprite;
    engine::Node* name = RoleName.Get();
    if (auto* text = name ? name->GetComponent<engine::Text>() : nullptr) text->text = ShownName(id);
}

std::string UIUnlockTip::ShownName(const std::string& id) {
    // Compares the text field the language uses, not the language itself, so any language mapped
    // to the English field shows the name too.
    if (LanguageUnit::FieldForLanguage(PlayerPrefsManager::GameLanguage()) != &LanguageUnit::English)
        return "";
    for (const UnlockUnit& unit : UnlockManager::Instance().UnlockInfo().Units)
        if (unit.Id == id) return unit.Name;
    return "";
}

void UIUnlockTip::OnClick(engine::Node* node) {
    if (node && node == ClaimBtn.Get()) UIManager::HideUI(UITagType::UIUnlockTip);
}

void UIUnlockTip::OnGone() {
    // Sent from here and not from OnClick, so a claim by back key is announced as well.
    SendMsg(kClaimedMsg, kClaimedKey);
}

}  // namespace pawtrove
