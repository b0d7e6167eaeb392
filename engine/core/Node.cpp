/*
 * Keeps the node tree and switches components on and off as the tree changes. Changes to the
 * active flag or to a node's place in the tree end in RefreshActive, which recomputes the
 * effective state and passes each component through GoLive or GoDead, then descends. Those two
 * fire the hooks and keep the engine's start queue and routines in step. Hooks may change the tree
 * while it is being walked, so state is written before a hook is called and checked again after
 * it.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children first, so that a child's destructor never sees a half-gone parent.
    children_.clear();
    components_.clear();
}

static bool IsSceneRoot(const Node* n) {
    return n->GetScene() && n->GetScene()->Root() == n;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

// The parent's effective flag already covers its ancestors, so one look upward is enough. A node
// without a parent counts as active only when it is its scene's root. If the result is unchanged
// the whole subtree is skipped, since children depend on this node only through that flag.
void Node::RefreshActive() {
    bool should =
        activeSelf_ && !destroyed_ && scene_ && (parent_ ? parent_->activeInHierarchy_ : IsSceneRoot(this));
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    if (scene_) scene_->Touch();
    // Hooks may add components or children; walk by index over what exists
    // and re-check state each time.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (activeInHierarchy_)
            GoLive(c);
        else
            GoDead(c);
        // If a hook calls SetActive(false) during activation, the nested RefreshActive has already
        // handled this node and its children for the new state, so the outer walk must stop.
        if (activeInHierarchy_ != should) return;  // a hook flipped us back
    }
    // Hooks in one child may delete or move its siblings. Each Ref reads empty once its node is
    // deleted, and the parent test below skips nodes that have moved away.
    std::vector<Ref<Node>> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (Node* ch = k.Get(); ch && ch->parent_ == this) ch->RefreshActive();
}

// A component on an active node gets Awake once, even while disabled; OnEnable waits until it is
// enabled too.
void Node::GoLive(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        // Set before the call, so that a nested GoLive from inside Awake does not run Awake twice.
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have disabled or destroyed the component or deactivated the node, so everything is
    // tested after it.
    if (c->enabled_ && !c->live_ && activeInHierarchy_ && !c->destroyed_) {
        c->live_ = true;
        if (scene_) scene_->Touch();
        c->OnEnable();
        // OnEnable may have switched the component off again, in which case no start is queued.
        if (!c->started_ && c->live_ && scene_ && scene_->GetEngine()) scene_->GetEngine()->QueueStart(c);
    }
}

void Node::GoDead(Component* c) {
    if (!c->live_) return;
    // Cleared before OnDisable, so a nested GoDead returns at once and StartRoutine is refused
    // inside the hook.
    c->live_ = false;
    if (scene_) scene_->Touch();
    c->OnDisable();
    if (scene_ && scene_->GetEngine()) scene_->GetEngine()->StopRoutinesOf(c);
}

// Only updates the pointers and fires no hooks; callers follow it with RefreshActive.
void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return int(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, int(sib.size()) - 1);
    if (from == to) return;
    // Ownership is moved out first, so erase drops an empty slot and not the node. The target is
    // the final position: moving A to 2 in A B C D leaves B C D, then gives B C A D.
    auto self = std::move(sib[from]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + to, std::move(self));
    if (scene_) scene_->Touch();
}

Node* Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    // Parent and scene must both be set before RefreshActive, which reads them to decide whether
    // the child goes live.
    raw->SetSceneRecursive(scene_);
    if (scene_) scene_->Touch();
    raw->RefreshActive();
    return raw;
}

void Node::SetParent(Node* parent) {
    if (!parent) {
        if (!scene_ || IsSceneRoot(this)) return;
        parent = scene_->Root();
    }
    if (parent == parent_ || parent == this) return;
    // Moving a node below its own descendant would cut the subtree off from the root and form a
    // cycle of ownership.
    if (IsAncestorOf(parent)) {
        Log::Warning("Node: cannot move '" + name_ + "' below its own descendant '" + parent->Name() + "'");
        return;
    }
    // Move without passing through "detached", so an active node that stays
    // active does not see OnDisable/OnEnable.
    std::unique_ptr<Node> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
        self = std::move(*it);
        sib.erase(it);
    } else {
        // A detached node belongs to whoever holds it; it joins a tree with AddChild.
        Log::Warning("Node: '" + name_ + "' is detached; add it with AddChild");
        return;
    }
    parent_ = parent;
    parent->children_.push_back(std::move(self));
    SetSceneRecursive(parent->scene_);
    if (scene_) scene_->Touch();
    // Fires hooks only if the effective state differs under the new parent.
    RefreshActive();
}

std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    sib.erase(it);
    // The scene has to be told before SetSceneRecursive clears the pointer to it.
    if (scene_) scene_->Touch();
    parent_ = nullptr;
    SetSceneRecursive(nullptr);
    RefreshActive();
    return self;
}

// Consumes one path part per round, descending into the first child of that name. For "a/b" it
// finds a, then b below it; a missing part makes cur null and ends the loop. An empty path gives
// nullptr, not this node.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur == this ? nullptr : cur);
}

Node* Node::FindDeep(std::string_view name) {
    if (name_ == name) return this;
    for (auto& ch : children_)
        if (Node* n = ch->FindDeep(name)) return n;
    return nullptr;
}

// A node does not count as its own ancestor, and null gives false.
bool Node::IsAncestorOf(const Node* other) const {
    for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

Mat4 Node::WorldMatrix() const {
    Mat4 m = LocalMatrix();
    // Stops below the scene root, so the root's own transform has no effect on world positions.
    for (const Node* p = parent_; p && !IsSceneRoot(p); p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

void Node::SetWorldPosition(Vec3 p) {
    // Inverts what WorldMatrix applies: under a parent at (10, 0, 0) with scale 2, the world point
    // (14, 0, 0) is stored as (2, 0, 0). Directly below the scene root, local and world are the
    // same.
    if (parent_ && !IsSceneRoot(parent_))
        localPosition = parent_->WorldMatrix().Inverse().TransformPoint(p);
    else
        localPosition = p;
}

Component* Node::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before GoLive so that Awake can already reach its node. On an inactive node, Awake waits
    // for the first activation.
    raw->node_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) GoLive(raw);
    return raw;
}

void Node::Destroy() {
    if (scene_ && scene_->GetEngine()) scene_->GetEngine()->Destroy(this);
}

// --- Component -------------------------------------------------------------

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Only the flag changes while the node is inactive; GoLive reads it when the node next
    // activates.
    if (!node_ || !node_->activeInHierarchy_) return;
    if (enabled)
        node_->GoLive(this);
    else
        node_->GoDead(this);
}

bool Component::IsActiveAndEnabled() const {
    return live_ && !destroyed_;
}

RoutineId Component::StartRoutine(Routine routine) {
    Engine* e = node_ && node_->GetScene() ? node_->GetScene()->GetEngine() : nullptr;
    // live_ is set after Awake and before OnEnable, so routines can start from OnEnable but not
    // from the first Awake. A refused start returns 0.
    if (!e || !live_) {
        Log::Warning(std::string("StartRoutine on an inactive ") + TypeName() + " is ignored");
        return 0;
    }
    return e->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (Engine* e = Engine::Current()) e->StopRoutine(id);
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->StopRoutinesOf(this);
}

void Component::Destroy() {
    if (node_ && node_->GetScene() && node_->GetScene()->GetEngine())
        node_->GetScene()->GetEngine()->Destroy(this);
}

}  // namespace engine
