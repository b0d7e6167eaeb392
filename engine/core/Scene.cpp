/*
 * Builds the hidden root node and passes node creation and adoption on to it.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {
    root_ = std::make_unique<Node>("<scene>");
    root_->SetSceneRecursive(this);
    root_->RefreshActive();
}

Scene::~Scene() = default;

Node* Scene::CreateNode(std::string name) {
    return root_->CreateChild(std::move(name));
}

Node* Scene::Add(std::unique_ptr<Node> node) {
    return root_->AddChild(std::move(node));
}

void Scene::Clear() {
    if (!engine_) {
        // Without an engine, the nodes are simply dropped.
        root_->children_.clear();
        return;
    }
    // Destroy must leave children_ intact while this loop walks it; FlushDestroys then completes
    // the removal.
    for (auto& ch : root_->children_) engine_->Destroy(ch.get());
    engine_->FlushDestroys();
}

}  // namespace engine
