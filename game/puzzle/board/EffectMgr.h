#pragma once
// Named visual effects: one node per name, placed in the scene or built on
// first request from "Effect\" + name, then shown and hidden.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace pawtrove {

class EffectMgr : public engine::Component, public engine::SceneOwned<EffectMgr> {
  public:
    const char* TypeName() const override { return "EffectMgr"; }

    std::vector<engine::Ref<engine::Node>> EffectObjs;  // placed in the scene
    std::map<std::string, engine::Ref<engine::Node>> Effects;

    engine::Node* ShowEffect(const std::string& name, engine::Vec3 position, engine::Vec3 scale, bool world);
    engine::Node* ShowEffect(const std::string& name, engine::Vec3 position, bool world);
    void HideEffect(const std::string& name);
    void DestroyEffect(const std::string& name);
    void HideAll();
    void DestroyAll();

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Node* Obtain(const std::string& name);
};

}  // namespace pawtrove
