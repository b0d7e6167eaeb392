#pragma once
// Collision volumes. A collider's volume follows its node's world matrix,
// scale included. Colliders take part in ray casts; a collider marked as a
// trigger is a sensing volume that reports what enters, stays in and leaves
// it (see Physics.h for the rules and the order of the calls).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene3d/CollisionShape.h"

namespace engine {

class Collider;
class Physics;
class Rigidbody;
class Scene;

// Mix-in for components that want trigger calls. Every live component that
// implements it on the collider's node, and on its body's node when the
// body sits higher up, is called; `other` is the collider on the other side
// of the pair.
class ITriggerHandler {
  public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    Vec3 center{};  // local to the node
    bool isTrigger = false;

    // Unique for the process, rising in creation order; fixes the order of
    // trigger calls.
    uint32_t Id() const { return id_; }

    // The volume for a given world matrix of the node.
    virtual CollisionShape ShapeFor(const Mat4& world) const = 0;
    CollisionShape WorldShape() const;
    Bounds WorldBounds() const { return WorldShape().bounds; }

    // The nearest body from this node up, or nullptr.
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics;
    uint32_t id_;
    Physics* physics_ = nullptr;  // where it is registered while live
    int slot_ = -1;
    // AttachedRigidbody, valid while the scene's version stands still (any
    // component or node change moves it).
    mutable Rigidbody* bodyCache_ = nullptr;
    mutable const Scene* bodyScene_ = nullptr;
    mutable unsigned bodyVersion_ = 0;
};

class BoxCollider : public Collider {
  public:
    const char* TypeName() const override { return "BoxCollider"; }
    Vec3 size{1, 1, 1};
    CollisionShape ShapeFor(const Mat4& world) const override {
        return CollisionShape::Box(world, center, size);
    }
};

class SphereCollider : public Collider {
  public:
    const char* TypeName() const override { return "SphereCollider"; }
    float radius = 0.5f;
    CollisionShape ShapeFor(const Mat4& world) const override {
        return CollisionShape::Sphere(world, center, radius);
    }
};

}  // namespace engine
