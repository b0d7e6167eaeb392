#pragma once
// A group setting for a node and everything below it.
//   alpha          multiplies the alpha of every graphic below (groups nest:
//                  the alphas multiply down the tree)
//   blocksRaycasts false: nothing below can be hit; taps pass through to
//                  whatever is behind (for panels that only show)
//   interactable   false: the graphics below still catch taps, so nothing
//                  behind reacts, but no handler below receives them (for a
//                  panel that is fading in or out)
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    const char* TypeName() const override { return "CanvasGroup"; }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
