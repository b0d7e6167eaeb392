#include "game/ads/RewardAdBtnMgr.h"

#include "engine/core/Engine.h"
#include "game/ads/AppLovinAdMgr.h"
#include "game/ads/RewardBase.h"

namespace pawtrove {

void RewardAdBtnMgr::Start() {
    HookRewardButtonClick(*this, IsButtonSelf, [this] { OnClick(); });
}

void RewardAdBtnMgr::SetWaiting(bool waiting) {
    if (engine::Node* n = WatchAdObj.Get()) n->SetActive(!waiting);
    if (engine::Text* t = TimeText.Get()) t->GetNode()->SetActive(waiting);
    if (engine::Node* n = WaitTrf.Get()) n->SetActive(waiting);
}

void RewardAdBtnMgr::OnEnable() {
    RewardAdReady = false;
    JudgeSpaceTime = 1.5f;
    CurTime = 0;
    SetWaiting(true);
}

void RewardAdBtnMgr::FixedUpdate() {
    if (RewardAdReady) return;
    if (engine::Node* n = WaitTrf.Get()) n->localEuler.z += 2.0f;
    float step = engine::Time::DeltaTime();  // the fixed step inside FixedUpdate
    CurTime += step;
    JudgeSpaceTime += step;
    if (engine::Text* t = TimeText.Get()) t->text = CurTime <= 9 ? std::to_string(9 - int(CurTime)) : std::string();
    if (JudgeSpaceTime > 1.0f) {
        if (AppLovinAdMgr::Instance().IsRewardVideoReady()) {
            SetWaiting(false);
            RewardAdReady = true;
            if (LoadedDelegate) LoadedDelegate();
        }
        JudgeSpaceTime = 0;
    }
}

void RewardAdBtnMgr::OnClick() {
    if (!RewardAdReady || !EnableResponse) return;
    if (ClickDelegate) ClickDelegate();
    AppLovinAdMgr& ads = AppLovinAdMgr::Instance();
    if (!ads.IsRewardVideoReady()) return;
    ads.EventRewarded = RewardDelegate;
    ads.EventRewardShow = ShowDelegate;
    engine::Ref<RewardAdBtnMgr> self(this);
    ads.EventClosedAd = [self] {
        if (self) self->OnVideoClosed();
    };
    ads.ShowRewardedAd();
}

void RewardAdBtnMgr::OnVideoClosed() {
    SetWaiting(true);
    RewardAdReady = false;
    CurTime = 0;
    if (CloseDelegate) CloseDelegate();
}

}  // namespace pawtrove
