#pragma once
// Animated dots on a waiting advert button: one dot more every 0.3 s, then
// none, and again.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace pawtrove {

class DotAnimation : public engine::Component {
  public:
    const char* TypeName() const override { return "DotAnimation"; }

    static constexpr float Space = 0.3f;
    std::vector<engine::Ref<engine::Node>> Dots;
    int32_t CurDotIndex = 0;
    float PassedTime = 0;

    void Show();
    void Hide();

    void OnEnable() override;
    void Update() override;

  private:
    void HideAllDots();
};

}  // namespace pawtrove
