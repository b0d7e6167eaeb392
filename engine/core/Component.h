#pragma once
// A component is one job attached to a node. The engine calls its hooks in
// this order: Awake when it first becomes live (its node is in the scene and
// active in the hierarchy), OnEnable/OnDisable as it goes live or not, Start
// before its first frame, FixedUpdate per fixed step, Update, LateUpdate,
// OnDestroy when it is deleted at the end of the frame that destroyed it.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class Engine;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    Node* GetNode() const { return node_; }
    // The registry name of the component's type ("Image", "UIManager", ...).
    virtual const char* TypeName() const = 0;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Node active in the hierarchy, in the scene, and this component enabled.
    bool IsActiveAndEnabled() const;

    // Hooks. All default to nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

    // Stepwise routines, resumed once a frame after Update. A routine stops
    // when its component is disabled or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Deferred destroy of this component at the end of the frame.
    void Destroy();

    bool Awoken() const { return awoken_; }
    bool Started() const { return started_; }

  private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has been called and OnDisable not since
    bool destroyed_ = false;
};

}  // namespace engine
