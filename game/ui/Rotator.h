#pragma once
// Keeps a node turning: each frame by direction x speed x frame time
// degrees about the node's own axes (wheels, sun rays, loading spinners).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace pawtrove {

class Rotator : public engine::Component {
  public:
    const char* TypeName() const override { return "Rotator"; }

    engine::Vec3 direction{0, 0, 1};
    float speed = 0;  // degrees per second

    void Update() override;
};

// Turns a node by Euler angles (degrees) about its own axes, as if the turn
// were applied inside its current rotation: the result is its rotation
// followed by this one, written back as Euler angles. Turning about a single
// axis of a node not otherwise turned simply adds to that angle.
void RotateLocal(engine::Node& node, engine::Vec3 eulerDegrees);

}  // namespace pawtrove
