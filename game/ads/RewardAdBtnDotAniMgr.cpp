#include "game/ads/RewardAdBtnDotAniMgr.h"

#include "engine/core/Engine.h"
#include "game/ads/AppLovinAdMgr.h"
#include "game/ads/RewardBase.h"

namespace pawtrove {

void RewardAdBtnDotAniMgr::Start() {
    HookRewardButtonClick(*this, IsButtonSelf, [this] { OnClick(); });
}

void RewardAdBtnDotAniMgr::OnEnable() {
    RewardAdReady = false;
    JudgeSpaceTime = 1.5f;
    CurTime = 0;
    if (auto* dots = DotAnimation.Get()) dots->Show();
    EnableResponse = true;
}

void RewardAdBtnDotAniMgr::FixedUpdate() {
    if (RewardAdReady) return;
    float step = engine::Time::DeltaTime();
    CurTime += step;
    JudgeSpaceTime += step;
    if (JudgeSpaceTime > 1.0f) {
        if (AppLovinAdMgr::Instance().IsRewardVideoReady()) {
            if (auto* dots = DotAnimation.Get()) dots->Hide();
            RewardAdReady = true;
            if (LoadedDelegate) LoadedDelegate();
        }
        JudgeSpaceTime = 0;
    }
}

void RewardAdBtnDotAniMgr::OnClick() {
    if (!RewardAdReady || !EnableResponse) return;
    if (ClickDelegate) ClickDelegate();
    AppLovinAdMgr& ads = AppLovinAdMgr::Instance();
    if (!ads.IsRewardVideoReady()) return;
    ads.EventRewarded = RewardDelegate;
    ads.EventRewardShow = ShowDelegate;
    engine::Ref<RewardAdBtnDotAniMgr> self(this);
    ads.EventClosedAd = [self] {
        if (self) self->OnVideoClosed();
    };
    ads.ShowRewardedAd();
}

void RewardAdBtnDotAniMgr::OnVideoClosed() {
    if (auto* dots = DotAnimation.Get()) dots->Show();
    RewardAdReady = false;
    CurTime = 0;
    if (CloseDelegate) CloseDelegate();
}

}  // namespace pawtrove
