/*
 * Polls for a lost connection and asks for the offline notice, with a latch that ends the polling
 * once the notice proves impossible to create.
 */
#include "game/screens/NetworkNotice.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {
bool gaveUp = false;
}

void NetworkNotice::CheckReachability() {
    if (gaveUp || !UIManager::Canvas) return;
    if (engine::Device::InternetReachability() != engine::Reachability::NotReachable) return;
    if (UIManager::IsUIActiveByTag(UITagType::UINoNetwork)) return;
    UIManager::ShowUI(UITagType::UINoNetwork);
    // A screen still absent right after ShowUI could not be created, so another attempt would fail
    // on each frame.
    if (!UIManager::GetUI(UITagType::UINoNetwork)) {
        gaveUp = true;
        engine::Log::Error("NetworkNotice: the offline notice cannot be shown; the offline check stops");
    }
}

void NetworkNotice::ResetForTests() { gaveUp = false; }

}  // namespace pawtrove
