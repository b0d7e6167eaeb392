/*
 * Keeps a count of open mask requests and switches the blocker node to match. Count and node are
 * static, so callers need no instance, but Awake must have handed over the scene's node before
 * anything is blocked.
 */
#include "game/ui/UIMaskManager.h"
#include "engine/core/Globals.h"

#include "engine/core/Log.h"

namespace pawtrove {

namespace {
// Requests keep counting without a blocker, but saying so once is enough.
bool g_reportedNoMask = false;

void SetMaskActive(bool active) {
    if (engine::Node* mask = UIMaskManager::StaticMaskObj.Get()) {
        mask->SetActive(active);
    } else if (active && !g_reportedNoMask) {
        g_reportedNoMask = true;
        engine::Log::Warning("UIMaskManager: no mask object in the scene; touches are not blocked");
    }
}
}  // namespace

void UIMaskManager::Awake() {
    Claim(this);
    StaticMaskObj = MaskObj;
    MaskRequestTime = 0;
    g_reportedNoMask = false;
    SetMaskActive(false);
}

void UIMaskManager::RequestMask() {
    SetMaskActive(true);
    ++MaskRequestTime;
}

void UIMaskManager::CancelMask() {
    // With two requests open, the first cancel takes 2 to 1 and the blocker stays; the second
    // takes 1 to 0 and hides it. A surplus cancel stays at 0.
    const int32_t before = MaskRequestTime;
    MaskRequestTime = before > 0 ? before - 1 : 0;
    if (before <= 1) SetMaskActive(false);
}

void UIMaskManager::ForceCancelMask() {
    MaskRequestTime = 0;
    SetMaskActive(false);
}

namespace {
const bool kJoined = engine::Globals::Join("pawtrove::UIMaskManager", [] {
    UIMaskManager::StaticMaskObj.Reset();
    UIMaskManager::MaskRequestTime = 0;
    g_reportedNoMask = false;
});
}  // namespace

}  // namespace pawtrove
