#pragma once
// The store of pre-placed screen panels. The panels of the screens that
// exist from the start ("UIPlay", "UICompleted", "UIFailed") are placed in
// the scene as inactive children of this component's node; each is handed
// out once, to the screen that shows it first.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Node.h"

namespace pawtrove {

class UIPrefabMgr : public engine::Component, public engine::SceneOwned<UIPrefabMgr> {
  public:
    const char* TypeName() const override { return "UIPrefabMgr"; }

    // The one store in the scene; empty until its creation step.

    // Name -> panel: every direct child of this node, filled at creation.
    std::map<std::string, engine::Ref<engine::Node>> PreLoadUIs;

    void Awake() override;

    // The panel stored under uiTag, removed from the store and activated;
    // nullptr (one log line) when there is none (never placed, or used).
    engine::Node* UseUIPrefabByTag(const std::string& uiTag);
    bool ContainUITag(const std::string& uiTag) const;
};

}  // namespace pawtrove
