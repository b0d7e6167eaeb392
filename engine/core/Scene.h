#pragma once
// The scene: a hidden, always-active root whose children are the scene's
// root nodes. A node belongs to the scene while it hangs below that root.
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {

class Engine;

class Scene {
  public:
    explicit Scene(Engine* engine, std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine* GetEngine() const { return engine_; }
    Node* Root() const { return root_.get(); }

    // A new root node of the scene (active).
    Node* CreateNode(std::string name);
    // Takes a detached node (for example an instantiated template) as a root.
    Node* Add(std::unique_ptr<Node> node);
    // First root node with this name, or a path "Canvas/UIRoot".
    Node* Find(std::string_view path) const { return root_->Find(path); }
    // Depth-first search of the whole scene for a node name.
    Node* FindDeep(std::string_view name) const { return root_->FindDeep(name); }

    // Bumped whenever the set or order of live components may have changed;
    // the engine rebuilds its walk order when it moves.
    unsigned Version() const { return version_; }
    void Touch() { ++version_; }

    // Destroys every node now, with OnDisable/OnDestroy (used at shutdown).
    void Clear();

  private:
    Engine* engine_;
    std::string name_;
    std::unique_ptr<Node> root_;
    unsigned version_ = 1;
};

}  // namespace engine
