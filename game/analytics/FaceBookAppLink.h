#pragma once
// Tells the social network's SDK that the app was opened (scene component of
// the start scene): before the first frame it initialises the SDK if needed,
// reports the activation and asks for a deferred app link, whose answer is
// not used.
#include "engine/core/Component.h"

namespace pawtrove {

class FaceBookAppLink : public engine::Component {
  public:
    const char* TypeName() const override { return "FaceBookAppLink"; }

    // The component never claims the scene's slot, so this is always
    // nullptr; callers must not count on reaching it.
    static FaceBookAppLink* Current() { return nullptr; }

    void Start() override;
};

}  // namespace pawtrove
