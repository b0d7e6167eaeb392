#pragma once
// The rewarded-video button with animated dots while it waits; otherwise as
// RewardAdBtnMgr, except that it always answers clicks once ready.
#include "engine/core/Object.h"
#include "game/ads/DotAnimation.h"
#include "game/ads/RewardVideoButton.h"

namespace pawtrove {

class RewardAdBtnDotAniMgr : public RewardVideoButton {
  public:
    RewardAdBtnDotAniMgr() : RewardVideoButton(true) {}
    const char* TypeName() const override { return "RewardAdBtnDotAniMgr"; }

    engine::Ref<pawtrove::DotAnimation> DotAnimation;

    void OnEnable() override;

  private:
    void SetWaiting(bool waiting) override;
};

}  // namespace pawtrove
