#pragma once
// The frame of four bars around the board. Each bar's thickness is its own
// local x scale (the bars are turned in the scene so that holds for all four).
#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace pawtrove {

class SceneBound : public engine::Component {
  public:
    const char* TypeName() const override { return "SceneBound"; }

    int XItems = 1;
    int YItems = 1;
    float ItemLength = 1;
    float Space = 0;
    engine::Ref<engine::Node> BoundRight, BoundLeft, BoundUp, BoundDown;

    void SetSceneBound(int w, int h);
    void Awake() override;
};

}  // namespace pawtrove
