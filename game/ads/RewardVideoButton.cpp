/*
 * Runs a two-state cycle, waiting and ready. Physics steps poll the ad manager while waiting, a
 * click hands it this button's actions and shows the video, and the close action brings the button
 * back to waiting.
 */
#include "game/ads/RewardVideoButton.h"

#include "engine/core/Engine.h"
#include "game/ads/AppLovinAdMgr.h"
#include "game/ads/RewardBase.h"

namespace pawtrove {

void RewardVideoButton::Start() {
    HookRewardButtonClick(*this, IsButtonSelf, [this] { OnClick(); });
}

void RewardVideoButton::OnEnable() {
    RewardAdReady = false;
    // Already above the 1.0 threshold, so the first physics step after enabling polls at once.
    JudgeSpaceTime = 1.5f;
    CurTime = 0;
    SetWaiting(true);
}

void RewardVideoButton::FixedUpdate() {
    if (RewardAdReady) return;
    float step = engine::Time::DeltaTime();  // the fixed step inside FixedUpdate
    CurTime += step;
    JudgeSpaceTime += step;
    WaitingStep();
    if (JudgeSpaceTime > 1.0f) {
        if (AppLovinAdMgr::Instance().IsRewardVideoReady()) {
            SetWaiting(false);
            RewardAdReady = true;
            if (LoadedDelegate) LoadedDelegate();
        }
        JudgeSpaceTime = 0;
    }
}

void RewardVideoButton::OnClick() {
    if (!RewardAdReady || !EnableResponse) return;
    if (ClickDelegate) ClickDelegate();
    AppLovinAdMgr& ads = AppLovinAdMgr::Instance();
    // The flag dates from an earlier poll and may be stale, so readiness is asked again before the
    // manager's actions are replaced.
    if (!ads.IsRewardVideoReady()) return;
    ads.EventRewarded = RewardDelegate;
    ads.EventRewardShow = ShowDelegate;
    engine::Ref<RewardVideoButton> self(this);
    ads.EventClosedAd = [self] {
        if (self) self->OnVideoClosed();
    };
    ads.ShowRewardedAd();
}

// The poll clock is left alone here: the successful poll zeroed it, so unless the button was
// re-enabled meanwhile, the next poll comes just over a second later.
void RewardVideoButton::OnVideoClosed() {
    SetWaiting(true);
    RewardAdReady = false;
    CurTime = 0;
    if (CloseDelegate) CloseDelegate();
}

}  // namespace pawtrove
