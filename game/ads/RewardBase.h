#pragma once
// The plain rewarded-video button: on a click it runs ClickDelegate and, if a
// video is ready, shows it with RewardDelegate as the reward action. No
// waiting state, no show or close action.
#include <functional>

#include "engine/core/Component.h"

namespace pawtrove {

// Hooks a reward button's click: the node's own engine::Button when
// isButtonSelf, else the game's click relay (UIEventManager). The handler is
// dropped once the component is gone. Returns false (and logs a line) when
// the node has no Button to hook.
bool HookRewardButtonClick(engine::Component& owner, bool isButtonSelf, std::function<void()> onClick);

class RewardBase : public engine::Component {
  public:
    const char* TypeName() const override { return "RewardBase"; }

    bool IsButtonSelf = true;
    bool RewardAdReady = false;
    std::function<void()> ClickDelegate;
    std::function<void()> RewardDelegate;

    void OnClick();

    void Start() override;
};

}  // namespace pawtrove
