#pragma once
// Trigger volumes and ray casts for one engine.
//
// Make one Physics per engine (the application owns the game's; tests make
// their own); it must not outlive its engine. It hooks the engine's Physics
// phase and runs Step() once per fixed step, after FixedUpdate. Colliders
// that are live (node active in the scene, component enabled) take part;
// a collider whose node or any ancestor has been asked to be destroyed
// counts as gone at once, though it lives until the end of the frame.
//
// Trigger rules:
//  - a pair is reported when the two volumes overlap (share inside volume,
//    see CollisionShape.h), at least one of them is a trigger, and at least
//    one of them belongs to a Rigidbody (on its node or an ancestor). Two
//    colliders of the same body never pair, nor do layers set to ignore each
//    other. Two static volumes (no body) never pair, however they overlap.
//  - in the step a pair starts to overlap both sides get OnTriggerEnter; in
//    every later step it still does, OnTriggerStay; in the step it stops
//    (volumes apart, a side disabled or deactivated, the pair no longer
//    qualifying) OnTriggerExit. A step delivers all its Exits first, then
//    the Enters, then the Stays, each in the order of the pair's collider
//    ids, the lower id's side first.
//  - calls go only to live things: before each call the receiving collider
//    and the handler are checked to be live and not being destroyed, and the
//    other collider to still exist (and, for Enter and Stay, to be live).
//    A handler may destroy, deactivate or move anything, its own node
//    included; what it destroys or switches off is seen by the calls
//    after it.
//  - a side that was not told of the Enter (it, or the other side, was no
//    longer live when the call was due) gets no Stay or Exit for that pair:
//    nobody hears of a leaving without having heard of the coming. A node
//    that is destroyed gets no Exit, and when the other side of a pair is
//    destroyed the pair ends without an Exit: there is nothing left to tell
//    about. A side that was merely disabled or deactivated is told about by
//    an Exit to the side still live.
//  - Step runs the calls after it has found every pair, so what a handler
//    moves or switches on is seen by the next step. A handler must not
//    delete the Physics itself.
//
// Ray casts hit live colliders whose node layer is in the mask; trigger
// volumes only when asked (they are sensing volumes, not touch targets: a
// key lying on a floor tile must not swallow the tap on the tile).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene3d/Collider.h"
#include "engine/scene3d/Ray.h"

namespace engine {

class Engine;
class Node;
class Rigidbody;

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit3D {
    Collider* collider = nullptr;  // nullptr: nothing was hit
    Node* node = nullptr;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics {
  public:
    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The physics made last and not yet deleted, and the one of an engine.
    static Physics* Current();
    static Physics* Of(const Engine* engine);

    // Finds the overlapping pairs and makes the trigger calls. The engine's
    // Physics phase calls it; a call from inside a trigger call is refused.
    void Step();

    // The front-most collider along the ray within maxDistance, through the
    // current physics; false (and hit cleared) when nothing is hit. The ray's
    // direction need not be of unit length; a zero direction hits nothing.
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit3D& hit, uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // The same against this physics' colliders.
    bool CastRay(const Ray& ray, float maxDistance, RaycastHit3D& hit, uint32_t layerMask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore) const;

    // Layers (0..31) that never pair with each other for triggers.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    int ColliderCount() const { return int(colliders_.size()); }
    // Pairs overlapping after the last step, and whether two colliders are one.
    int ContactCount() const { return int(contacts_.size()); }
    bool InContact(const Collider* a, const Collider* b) const;

    // What the last step did: live volumes, pairs that qualify and whose
    // bounds met, and of those the pairs that overlap.
    struct StepStats {
        int colliders = 0;
        int boundsPairs = 0;
        int overlaps = 0;
    };
    const StepStats& LastStep() const { return stats_; }

  private:
    friend class Collider;
    void Register(Collider* c);
    void Unregister(Collider* c);

    struct Proxy {
        Collider* collider;
        Rigidbody* body;
        CollisionShape shape;
        uint32_t id;
        uint32_t layerBit;  // 0 for a layer outside 0..31
        int layer;
        bool trigger;
    };
    struct Contact {
        uint64_t key;
        Ref<Collider> a, b;  // a has the lower id
        bool enteredA = false, enteredB = false;
    };
    enum class Call { Enter, Stay, Exit };

    void BuildProxies();
    void FindOverlaps();
    bool Qualifies(const Proxy& a, const Proxy& b) const;
    // Makes one call to each live handler of `receiver`; false when the
    // receiver was not live to be told.
    bool Deliver(Call call, Collider* receiver, const Ref<Collider>& other);

    Engine* engine_;
    int hookId_ = 0;
    bool idle_ = false;  // a second physics for one engine does nothing
    bool stepping_ = false;
    std::vector<Collider*> colliders_;
    std::vector<Contact> contacts_;  // sorted by key
    uint32_t ignoreLayers_[32] = {};
    StepStats stats_;
    // Scratch kept between steps.
    std::vector<Proxy> proxies_;
    struct SweepEntry {
        float lo, hi;  // bounds along the sweep axis
        Bounds bounds;
        int proxy;
        bool trigger, body;
    };
    std::vector<SweepEntry> sweep_;
    std::vector<int> activeTriggers_, activeOthers_;
    struct Overlap {
        uint64_t key;
        int a, b;  // proxy indices, a with the lower id
    };
    std::vector<Overlap> overlaps_;
};

}  // namespace engine
