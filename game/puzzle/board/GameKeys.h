#pragma once
// The held gold keys on a screen: one lit or grey icon per key slot.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace pawtrove {

class GameKeys : public engine::Component {
  public:
    const char* TypeName() const override { return "GameKeys"; }

    int32_t MaxKeyCount = 3;
    std::vector<engine::Ref<engine::Node>> LightKeys;
    std::vector<engine::Ref<engine::Node>> GrayKeys;
    int32_t ShowedKeyCout = 0;

    void OnEnable() override;
    void Update() override;

  private:
    void Show(int32_t count);
};

}  // namespace pawtrove
