/*
 * Ties a collider to the physics of its scene's engine. Going live registers it, going dead or
 * being destroyed takes it out, and its world shape and body are worked out when asked for.
 */
#include "engine/scene3d/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/scene3d/Physics.h"
#include "engine/scene3d/Rigidbody.h"

namespace engine {

namespace {
uint32_t g_nextColliderId = 1;
}

Collider::Collider() : id_(g_nextColliderId++) {}

Collider::~Collider() {
    // A Physics that is destroyed first clears physics_, so this cannot reach a dead one.
    if (physics_) physics_->Unregister(this);
}

CollisionShape Collider::WorldShape() const {
    Node* node = GetNode();
    return ShapeFor(node ? node->WorldMatrix() : Mat4{});
}

Rigidbody* Collider::AttachedRigidbody() const {
    Node* node = GetNode();
    if (!node) return nullptr;
    const Scene* scene = node->GetScene();
    // A null body is cached too, so a collider without one walks up its parents once per scene
    // version.
    if (scene && scene == bodyScene_ && scene->Version() == bodyVersion_) return bodyCache_;
    Rigidbody* body = node->GetComponentInParent<Rigidbody>();
    // Only a tree inside a scene can be trusted to move the version when a
    // body comes or goes.
    bodyScene_ = scene;
    bodyVersion_ = scene ? scene->Version() : 0;
    bodyCache_ = scene ? body : nullptr;
    return body;
}

void Collider::OnEnable() {
    Node* node = GetNode();
    Scene* scene = node ? node->GetScene() : nullptr;
    if (Physics* p = Physics::Of(scene ? scene->GetEngine() : nullptr)) p->Register(this);
}

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(this);
}

}  // namespace engine
