/*
 * Keeps one node per effect name in Effects and reuses it by switching it on and off. Awake enters
 * the effects placed in the scene, and Obtain builds others when they are first shown.
 */
#include "game/puzzle/board/EffectMgr.h"

#include "engine/core/Log.h"
#include "engine/resources/Template.h"

namespace pawtrove {

void EffectMgr::Awake() {
    Claim(this);
    // Effects placed under this node in the scene count as EffectObjs.
    if (EffectObjs.empty())
        for (const auto& child : GetNode()->Children()) EffectObjs.emplace_back(child.get());
    // Keyed by node name, so of two effects with the same name the later one is kept.
    for (const auto& obj : EffectObjs)
        if (obj) Effects[obj->Name()] = obj;
}

void EffectMgr::OnDestroy() {
    Release(this);
}

engine::Node* EffectMgr::Obtain(const std::string& name) {
    auto it = Effects.find(name);
    // An entry whose node has since been destroyed fails the second test and is built anew below.
    if (it != Effects.end() && it->second) return it->second.Get();
    std::unique_ptr<engine::Node> made = engine::Template::Instantiate("Effect\\" + name);
    if (!made) return nullptr;  // the template loader has said why
    // Stays hidden until ShowEffect switches it on.
    made->SetActive(false);
    engine::Node* node = GetNode()->AddChild(std::move(made));
    Effects[name] = node;
    return node;
}

engine::Node* EffectMgr::ShowEffect(const std::string& name, engine::Vec3 position, engine::Vec3 scale,
                                    bool world) {
    engine::Node* node = ShowEffect(name, position, world);
    if (node) node->localScale = scale;
    return node;
}

// Leaves the scale alone, so a node shown earlier with a scale of its own keeps it.
engine::Node* EffectMgr::ShowEffect(const std::string& name, engine::Vec3 position, bool world) {
    engine::Node* node = Obtain(name);
    if (!node) return nullptr;
    node->SetActive(true);
    if (world)
        node->SetWorldPosition(position);
    else
        node->localPosition = position;
    return node;
}

void EffectMgr::HideEffect(const std::string& name) {
    auto it = Effects.find(name);
    if (it != Effects.end() && it->second) it->second->SetActive(false);
}

void EffectMgr::DestroyEffect(const std::string& name) {
    auto it = Effects.find(name);
    if (it == Effects.end()) return;
    if (it->second) it->second->Destroy();
    // With the entry gone, the next ShowEffect for this name builds a fresh node from its
    // template.
    Effects.erase(it);
}

void EffectMgr::HideAll() {
    for (auto& [name, node] : Effects)
        if (node) node->SetActive(false);
}

void EffectMgr::DestroyAll() {
    for (auto& [name, node] : Effects)
        if (node) node->Destroy();
    Effects.clear();
    EffectObjs.clear();
}

}  // namespace pawtrove
