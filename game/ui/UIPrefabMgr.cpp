/*
 * Indexes the child panels by name at creation and gives each out a single time, activating it on
 * the way.
 */
#include "game/ui/UIPrefabMgr.h"

#include "engine/core/Log.h"

namespace pawtrove {

void UIPrefabMgr::Awake() {
    PreLoadUIs.clear();
    for (const auto& child : GetNode()->Children()) {
        if (!PreLoadUIs.emplace(child->Name(), engine::Ref<engine::Node>(child.get())).second)
            engine::Log::Warning("UIPrefabMgr: two pre-placed panels are named \"" + child->Name() +
                                 "\"; the first is kept");
    }
    Claim(this);
}

engine::Node* UIPrefabMgr::UseUIPrefabByTag(const std::string& uiTag) {
    auto it = PreLoadUIs.find(uiTag);
    engine::Node* panel = it != PreLoadUIs.end() ? it->second.Get() : nullptr;
    // The pointer is read before the erase, which invalidates the iterator. The entry goes even if
    // its node is gone, so a repeated request ends in the error below.
    if (it != PreLoadUIs.end()) PreLoadUIs.erase(it);
    if (!panel) {
        engine::Log::Error("UIPrefabMgr: no pre-placed panel \"" + uiTag +
                           "\" (never placed, or already used)");
        return nullptr;
    }
    panel->SetActive(true);
    return panel;
}

bool UIPrefabMgr::ContainUITag(const std::string& uiTag) const {
    auto it = PreLoadUIs.find(uiTag);
    return it != PreLoadUIs.end() && it->second;
}

}  // namespace pawtrove
