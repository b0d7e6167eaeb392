#pragma once
// Marks a node (and the colliders below it) as a body that moves. There are
// no dynamics: bodies move only when scripts or tweens move their nodes.
// A body matters to triggers: a trigger volume reports only pairs in which
// at least one side belongs to a body (see Physics.h).
#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Component {
  public:
    const char* TypeName() const override { return "Rigidbody"; }

    // Moved by script rather than by forces. Kept for content; both kinds
    // take part in triggers alike.
    bool isKinematic = false;
};

}  // namespace engine
