#pragma once
// A node of the scene tree: a name, an active flag, a parent, ordered children
// and a local transform. Children are owned by their parent, roots by the
// scene. Sibling order is draw order on the canvas.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

class Node : public Object {
  public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Active flag of the node itself, and the effective one (this and every
    // ancestor active, and the node attached to a scene).
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene* GetScene() const { return scene_; }
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    int ChildCount() const { return int(children_.size()); }
    Node* Child(int i) const { return (i >= 0 && i < ChildCount()) ? children_[i].get() : nullptr; }
    int SiblingIndex() const;
    // Moves the node among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Creates a child (appended last).
    Node* CreateChild(std::string name);
    // Takes ownership of a detached node and appends it as the last child.
    Node* AddChild(std::unique_ptr<Node> child);
    // Moves this node under a new parent (nullptr: becomes a scene root of
    // the current scene). The local transform is kept.
    void SetParent(Node* parent);
    // Detaches the node from its parent and returns ownership.
    std::unique_ptr<Node> Detach();

    // First child with the given name, or a path "a/b/c" below this node.
    Node* Find(std::string_view path) const;
    // Depth-first search of the whole subtree (this node included).
    Node* FindDeep(std::string_view name);
    bool IsAncestorOf(const Node* other) const;

    // Deferred destroy of this node and its subtree at the end of the frame.
    void Destroy();

    // Transform.
    Vec3 localPosition{};
    Vec3 localEuler{};  // degrees
    Vec3 localScale{1, 1, 1};
    Mat4 LocalMatrix() const { return Mat4::TRS(localPosition, localEuler, localScale); }
    Mat4 WorldMatrix() const;
    Vec3 WorldPosition() const { return WorldMatrix().TransformPoint({}); }
    void SetWorldPosition(Vec3 p);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) {
        if (!includeInactive && !activeSelf_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() {
        for (Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Survives scene changes (the game has one scene; kept for its callers).
    bool dontDestroyOnLoad = false;

    // Free-form tag and layer, as templates set them.
    std::string tag;
    int layer = 0;

  private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    void SetSceneRecursive(Scene* scene);
    void RefreshActive();  // recompute activeInHierarchy for this subtree, firing hooks
    void GoLive(Component* c);
    void GoDead(Component* c);

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
