#pragma once
// The rewarded-video button with animated dots while it waits; otherwise as
// RewardAdBtnMgr, except that it always answers clicks once ready.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ads/DotAnimation.h"

namespace pawtrove {

class RewardAdBtnDotAniMgr : public engine::Component {
public:
    const char* TypeName() const override { return "RewardAdBtnDotAniMgr"; }

    bool IsButtonSelf = true;
    engine::Ref<pawtrove::DotAnimation> DotAnimation;

    bool RewardAdReady = false;
    float CurTime = 0;
    float JudgeSpaceTime = 0;
    bool EnableResponse = true;

    std::function<void()> ClickDelegate;
    std::function<void()> RewardDelegate;
    std::function<void()> ShowDelegate;
    std::function<void()> LoadedDelegate;
    std::function<void()> CloseDelegate;

    void OnClick();
    void OnVideoClosed();

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
};

}  // namespace pawtrove
