#include "engine/scene3d/Physics.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/scene3d/Rigidbody.h"

namespace engine {

namespace {

std::vector<Physics*>& Instances() {
    static std::vector<Physics*> all;
    return all;
}

// Says a misuse once per process: the callers that get it wrong do it every
// frame.
Global<std::set<std::string>> g_told{"engine::Physics warnings"};
void WarnOnce(const std::string& line) {
    if (g_told->insert(line).second) Log::Warning(line);
}

Mat4 LocalMatrix(const Node& n) {
    // Most board and zoo nodes are not rotated; skip the trigonometry.
    if (n.localEuler == Vec3{}) {
        Mat4 m = Mat4::Scaling(n.localScale);
        m.m[12] = n.localPosition.x;
        m.m[13] = n.localPosition.y;
        m.m[14] = n.localPosition.z;
        return m;
    }
    return n.LocalMatrix();
}

// a * b for matrices whose last row is (0, 0, 0, 1), as every node's is.
Mat4 AffineProduct(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        const float x = b.m[c * 4 + 0], y = b.m[c * 4 + 1], z = b.m[c * 4 + 2];
        for (int row = 0; row < 3; ++row)
            r.m[c * 4 + row] = a.m[row] * x + a.m[4 + row] * y + a.m[8 + row] * z;
    }
    r.m[12] += a.m[12];
    r.m[13] += a.m[13];
    r.m[14] += a.m[14];
    return r;
}

// World matrices of the nodes met during one step or one ray cast, so that
// the pieces under one container share its matrix, and whether a node or an
// ancestor is being destroyed. Only inner nodes are kept (a collider's own
// node is asked once); direct-mapped, so a clash only costs a recompute.
class WorldMatrices {
  public:
    void Get(const Node* n, Mat4& world, bool& dying) { Find(n, world, dying, false); }

    // Forgets every matrix (the nodes may have moved).
    void Reset() {
        if (++stamp_ == 0) {
            for (Slot& s : slots_) s.stamp = 0;
            stamp_ = 1;
        }
    }

  private:
    void Find(const Node* n, Mat4& world, bool& dying, bool keep) {
        const Scene* scene = n->GetScene();
        if (scene && scene->Root() == n) {  // the scene root does not move its roots
            world = Mat4{};
            dying = false;
            return;
        }
        Slot* s = nullptr;
        if (keep) {
            s = &slots_[(reinterpret_cast<uintptr_t>(n) >> 4) % kSlots];
            if (s->node == n && s->stamp == stamp_) {
                world = s->world;
                dying = s->dying;
                return;
            }
        }
        dying = n->IsDestroyRequested();
        if (const Node* p = n->Parent()) {
            Mat4 parent;
            bool parentDying;
            Find(p, parent, parentDying, true);
            world = AffineProduct(parent, LocalMatrix(*n));
            dying = dying || parentDying;
        } else {
            world = LocalMatrix(*n);
        }
        if (s) *s = Slot{n, stamp_, world, dying};
    }

    static constexpr size_t kSlots = 256;
    struct Slot {
        const Node* node = nullptr;
        unsigned stamp = 0;
        Mat4 world;
        bool dying = false;
    };
    Slot slots_[kSlots];
    unsigned stamp_ = 1;
};

// A node or an ancestor asked to be destroyed.
bool DyingChain(const Node* n) {
    for (; n; n = n->Parent())
        if (n->IsDestroyRequested()) return true;
    return false;
}

bool LiveCollider(const Collider* c) {
    return c && c->IsActiveAndEnabled() && !c->IsDestroyRequested() && !DyingChain(c->GetNode());
}

uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

bool InMask(int layer, uint32_t mask) {
    return mask == kAllLayers || (LayerBit(layer) & mask) != 0;
}

}  // namespace

Physics::Physics(Engine& engine) : engine_(&engine) {
    if (Of(&engine)) {
        Log::Warning("Physics: this engine already has a physics; the second one stays idle");
        idle_ = true;
        return;
    }
    Instances().push_back(this);
    hookId_ = engine.AddHook(FramePhase::Physics, [this] { Step(); });
    // Colliders that went live before the physics existed.
    std::vector<Collider*> live;
    engine.GetScene().Root()->GetComponentsInChildren(live, false);
    for (Collider* c : live)
        if (c->IsActiveAndEnabled()) Register(c);
}

Physics::~Physics() {
    if (idle_) return;
    engine_->RemoveHook(hookId_);
    for (Collider* c : colliders_) {
        c->physics_ = nullptr;
        c->slot_ = -1;
    }
    std::erase(Instances(), this);
}

Physics* Physics::Current() {
    return Instances().empty() ? nullptr : Instances().back();
}

Physics* Physics::Of(const Engine* engine) {
    if (!engine) return nullptr;
    for (Physics* p : Instances())
        if (p->engine_ == engine) return p;
    return nullptr;
}

void Physics::Register(Collider* c) {
    if (c->physics_ == this) return;
    if (c->physics_) c->physics_->Unregister(c);
    c->physics_ = this;
    c->slot_ = int(colliders_.size());
    colliders_.push_back(c);
}

void Physics::Unregister(Collider* c) {
    if (c->physics_ != this) return;
    const int slot = c->slot_;
    Collider* last = colliders_.back();
    colliders_[size_t(slot)] = last;
    last->slot_ = slot;
    colliders_.pop_back();
    c->physics_ = nullptr;
    c->slot_ = -1;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning("Physics: IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                     "): layers are 0..31");
        return;
    }
    if (ignore) {
        ignoreLayers_[a] |= 1u << b;
        ignoreLayers_[b] |= 1u << a;
    } else {
        ignoreLayers_[a] &= ~(1u << b);
        ignoreLayers_[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (ignoreLayers_[a] >> b) & 1u;
}

bool Physics::InContact(const Collider* a, const Collider* b) const {
    if (!a || !b || a == b) return false;
    const uint64_t lo = std::min(a->Id(), b->Id()), hi = std::max(a->Id(), b->Id());
    const uint64_t key = (lo << 32) | hi;
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, uint64_t k) { return c.key < k; });
    return it != contacts_.end() && it->key == key && it->a && it->b;
}

// --- the step ----------------------------------------------------------------

void Physics::BuildProxies() {
    static WorldMatrices matrices;  // large; one per process is enough (main thread)
    matrices.Reset();
    proxies_.clear();
    proxies_.reserve(colliders_.size());
    for (Collider* c : colliders_) {
        if (c->IsDestroyRequested()) continue;
        Mat4 world;
        bool dying;
        matrices.Get(c->GetNode(), world, dying);
        if (dying) continue;
        const int layer = c->GetNode()->layer;
        proxies_.push_back(Proxy{c, c->AttachedRigidbody(), c->ShapeFor(world), c->Id(), LayerBit(layer),
                                 layer, c->isTrigger});
    }
    stats_.colliders = int(proxies_.size());
}

bool Physics::Qualifies(const Proxy& a, const Proxy& b) const {
    if (!a.trigger && !b.trigger) return false;
    if (!a.body && !b.body) return false;
    if (a.body && a.body == b.body) return false;
    if (a.layerBit && b.layerBit && (ignoreLayers_[a.layer] & b.layerBit)) return false;
    return true;
}

void Physics::FindOverlaps() {
    overlaps_.clear();
    stats_.boundsPairs = 0;
    const int n = int(proxies_.size());
    // Sort and sweep along the axis the volumes are most spread on (x or z
    // on a board lying flat).
    Vec3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    for (const Proxy& p : proxies_) {
        const Vec3 c = p.shape.center;
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    const Vec3 spread = hi - lo;
    const int axis = (spread.x >= spread.y && spread.x >= spread.z) ? 0 : (spread.y >= spread.z ? 1 : 2);
    auto along = [axis](Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };

    sweep_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const Proxy& p = proxies_[size_t(i)];
        sweep_[size_t(i)] =
            SweepEntry{along(p.shape.bounds.min), along(p.shape.bounds.max), p.shape.bounds, i, p.trigger,
                       p.body != nullptr};
    }
    std::sort(sweep_.begin(), sweep_.end(),
              [](const SweepEntry& a, const SweepEntry& b) { return a.lo < b.lo; });

    // Every pair needs a trigger, so the sweep keeps the volumes it has
    // passed and that still reach the sweep point in two lists: triggers,
    // met by everything, and the rest, met only by triggers. A board full of
    // plain pieces and a few keys then costs little more than the sort.
    auto prune = [this](std::vector<int>& active, float at) {
        std::erase_if(active, [&](int k) { return sweep_[size_t(k)].hi < at; });
    };
    auto test = [this](const SweepEntry& a, const SweepEntry& b) {
        if (!(a.body || b.body) || !a.bounds.Intersects(b.bounds)) return;
        int ia = a.proxy, ib = b.proxy;
        if (proxies_[size_t(ia)].id > proxies_[size_t(ib)].id) std::swap(ia, ib);
        const Proxy& pa = proxies_[size_t(ia)];
        const Proxy& pb = proxies_[size_t(ib)];
        if (!Qualifies(pa, pb)) return;
        ++stats_.boundsPairs;
        if (ShapesOverlap(pa.shape, pb.shape))
            overlaps_.push_back(Overlap{(uint64_t(pa.id) << 32) | pb.id, ia, ib});
    };
    activeTriggers_.clear();
    activeOthers_.clear();
    size_t othersRoom = 64;
    for (int k = 0; k < n; ++k) {
        const SweepEntry& e = sweep_[size_t(k)];
        prune(activeTriggers_, e.lo);
        if (e.trigger) {
            prune(activeOthers_, e.lo);
            for (int o : activeOthers_) test(sweep_[size_t(o)], e);
        }
        for (int t : activeTriggers_) test(sweep_[size_t(t)], e);
        if (e.trigger) {
            activeTriggers_.push_back(k);
        } else {
            activeOthers_.push_back(k);
            if (activeOthers_.size() > othersRoom) {  // no trigger came by for a while
                prune(activeOthers_, e.lo);
                othersRoom = std::max<size_t>(64, activeOthers_.size() * 2);
            }
        }
    }
    std::sort(overlaps_.begin(), overlaps_.end(),
              [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
    stats_.overlaps = int(overlaps_.size());
}

bool Physics::Deliver(Call call, Collider* receiver, const Ref<Collider>& other) {
    auto otherFit = [call](Collider* them) {
        if (!them || them->IsDestroyRequested() || DyingChain(them->GetNode())) return false;
        return call == Call::Exit || LiveCollider(them);
    };
    if (!LiveCollider(receiver) || !otherFit(other.Get())) return false;
    // The handlers are taken first and each checked again before its call:
    // an earlier one may destroy, disable or add components.
    std::vector<Ref<Component>> handlers;
    Node* own = receiver->GetNode();
    Rigidbody* body = receiver->AttachedRigidbody();
    Node* bodyNode = body ? body->GetNode() : nullptr;
    for (Node* node : {own, bodyNode == own ? nullptr : bodyNode}) {
        if (!node) continue;
        for (const auto& c : node->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<ITriggerHandler*>(c.get()))
                handlers.emplace_back(c.get());
    }
    const Ref<Collider> self(receiver);
    for (const Ref<Component>& r : handlers) {
        Component* c = r.Get();
        Collider* me = self.Get();
        Collider* them = other.Get();
        if (!me || !LiveCollider(me) || !otherFit(them)) return true;
        if (!c) continue;
        if (!c->IsActiveAndEnabled() || c->IsDestroyRequested() || DyingChain(c->GetNode())) continue;
        auto* h = dynamic_cast<ITriggerHandler*>(c);
        switch (call) {
            case Call::Enter:
                h->OnTriggerEnter(them);
                break;
            case Call::Stay:
                h->OnTriggerStay(them);
                break;
            case Call::Exit:
                h->OnTriggerExit(them);
                break;
        }
    }
    return true;
}

void Physics::Step() {
    if (idle_) return;
    if (stepping_) {
        WarnOnce("Physics: Step called from inside a trigger call is ignored");
        return;
    }
    stepping_ = true;
    BuildProxies();
    FindOverlaps();

    // Merge this step's overlaps with the pairs of the last step.
    std::vector<Contact> next;
    next.reserve(overlaps_.size());
    std::vector<Contact> ended;
    std::vector<size_t> entering, staying;
    size_t old = 0;
    for (const Overlap& o : overlaps_) {
        while (old < contacts_.size() && contacts_[old].key < o.key)
            ended.push_back(std::move(contacts_[old++]));
        Contact c{o.key, proxies_[size_t(o.a)].collider, proxies_[size_t(o.b)].collider};
        if (old < contacts_.size() && contacts_[old].key == o.key) {
            c.enteredA = contacts_[old].enteredA;
            c.enteredB = contacts_[old].enteredB;
            ++old;
            staying.push_back(next.size());
        } else {
            entering.push_back(next.size());
        }
        next.push_back(std::move(c));
    }
    while (old < contacts_.size()) ended.push_back(std::move(contacts_[old++]));
    contacts_ = std::move(next);

    for (Contact& c : ended) {
        if (c.enteredA) Deliver(Call::Exit, c.a.Get(), c.b);
        if (c.enteredB) Deliver(Call::Exit, c.b.Get(), c.a);
    }
    for (size_t i : entering) {
        // Index, not reference: contacts_ is not touched by the calls, but be plain about it.
        const Ref<Collider> a = contacts_[i].a, b = contacts_[i].b;
        contacts_[i].enteredA = Deliver(Call::Enter, a.Get(), b);
        contacts_[i].enteredB = Deliver(Call::Enter, b.Get(), a);
    }
    for (size_t i : staying) {
        const Ref<Collider> a = contacts_[i].a, b = contacts_[i].b;
        if (contacts_[i].enteredA) Deliver(Call::Stay, a.Get(), b);
        if (contacts_[i].enteredB) Deliver(Call::Stay, b.Get(), a);
    }
    stepping_ = false;
}

// --- ray casts -----------------------------------------------------------------

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit3D& hit, uint32_t layerMask,
                      QueryTriggers triggers) {
    hit = RaycastHit3D{};
    Physics* p = Current();
    if (!p) {
        WarnOnce("Physics: Raycast with no physics made; nothing is hit");
        return false;
    }
    return p->CastRay(ray, maxDistance, hit, layerMask, triggers);
}

bool Physics::CastRay(const Ray& ray, float maxDistance, RaycastHit3D& hit, uint32_t layerMask,
                      QueryTriggers triggers) const {
    hit = RaycastHit3D{};
    const float len = ray.direction.Length();
    if (!(len > 0) || !std::isfinite(len)) {
        WarnOnce("Physics: Raycast with a zero or broken direction hits nothing");
        return false;
    }
    const Ray unit{ray.origin, ray.direction * (1.0f / len)};
    static WorldMatrices matrices;  // apart from the step's: a trigger call may cast a ray
    matrices.Reset();
    float best = maxDistance;
    for (Collider* c : colliders_) {
        if (c->isTrigger && triggers == QueryTriggers::Ignore) continue;
        Node* node = c->GetNode();
        if (!InMask(node->layer, layerMask) || c->IsDestroyRequested()) continue;
        Mat4 world;
        bool dying;
        matrices.Get(node, world, dying);
        if (dying) continue;
        float distance;
        Vec3 normal;
        if (!RayEnters(unit, best, c->ShapeFor(world), distance, normal)) continue;
        // Equal distances keep the first found, so a tie goes the same way every time.
        if (hit.collider && distance >= hit.distance) continue;
        hit = RaycastHit3D{c, node, unit.GetPoint(distance), normal, distance};
        best = distance;
    }
    return hit.collider != nullptr;
}

}  // namespace engine
