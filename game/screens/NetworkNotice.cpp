/*
 * Each call compares the device's reachability with whether the notice is showing, so all it
 * remembers between calls is a failed attempt to show it.
 */
#include "game/screens/NetworkNotice.h"

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {
engine::Global<bool> g_gaveUp{"pawtrove::NetworkNotice"};
}

void NetworkNotice::CheckReachability() {
    if (*g_gaveUp || !UIManager::Canvas) return;
    if (engine::Device::InternetReachability() != engine::Reachability::NotReachable) return;
    if (UIManager::IsUIActiveByTag(UITagType::UINoNetwork)) return;
    UIManager::ShowUI(UITagType::UINoNetwork);
    // A lookup that finds no screen right after ShowUI counts as failure.
    if (!UIManager::GetUI(UITagType::UINoNetwork)) {
        *g_gaveUp = true;
        engine::Log::Error("NetworkNotice: the offline notice cannot be shown; the offline check stops");
    }
}

}  // namespace pawtrove
