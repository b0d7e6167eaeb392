/*
 * Decides when an interstitial or the banner may be asked for, and leaves the showing to
 * AppLovinAdMgr. Two clocks advance each frame: one paces real requests and is zeroed by
 * AppLovinAdMgr on display, the other paces the counted opportunities and is zeroed here.
 */
#include "game/ads/AdsShowManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/ads/AppLovinAdMgr.h"
#include "game/analytics/FlurryMgr.h"
#include "game/analytics/RemoteConfigMgr.h"
#include "game/core/AppState.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

bool AdsShowManager::FirstShowGatePasses() {
    return AppState::RecordedMinutes() >= RemoteConfigMgr::ads_1stPopTime_mn() &&
           PlayerPrefsManager::PlayerFinishedTimes() >= RemoteConfigMgr::ads_1stPop_finishN() &&
           PlayerPrefsManager::AdsFree() != 1 && RemoteConfigMgr::PopAdEnable() != 0;
}

void AdsShowManager::Awake() {
    Claim(this);
    WaitedTime = 0;
    FakePopAdWaitedTime = 0;
    AppLovinAdMgr::Instance().Init();
}

void AdsShowManager::OnDestroy() {
    Release(this);
}

void AdsShowManager::Update() {
    float dt = engine::Time::DeltaTime();
    WaitedTime += dt;
    FakePopAdWaitedTime += dt;
}

void AdsShowManager::ShowInterstitial() {
    if (!FirstShowGatePasses()) return;
    float space = float(RemoteConfigMgr::PopAdSpaceTime());
    if (WaitedTime >= space) AppLovinAdMgr::Instance().ShowInterstitial();
    // Counted whether or not an advert appears. With an interval of 30, both clocks at 40 and
    // nothing loaded, this one returns to 0 while WaitedTime stays at 40, so the next request
    // tries again but is not counted.
    if (FakePopAdWaitedTime >= space) {
        FakePopAdWaitedTime = 0;
        FlurryMgr::Ads_Pop_Total();
    }
}

void AdsShowManager::ShowInterstitialDirectly() {
    if (!FirstShowGatePasses()) return;
    AppLovinAdMgr::Instance().ShowInterstitial();
    FlurryMgr::Ads_Pop_Total();
    FakePopAdWaitedTime = 0;
}

void AdsShowManager::ReduceWaitingTimeOnRewarded() {
    float space = float(RemoteConfigMgr::PopAdSpaceTime());
    float reduce = float(RemoteConfigMgr::RewardAdsReduceTime());
    // Capping at the interval first makes the reduction count: with interval 60, reduction 20 and
    // 200 seconds waited, the clock becomes 40, leaving 20 to wait; uncapped, 180 would still
    // pass.
    WaitedTime = std::max(0.0f, std::min(WaitedTime, space) - reduce);
}

void AdsShowManager::StartBanner() {
    if (RemoteConfigMgr::BannerAdEnable() == 0 || PlayerPrefsManager::AdsFree() == 1 ||
        PlayerPrefsManager::CurrentLevel() <= 2 ||
        AppState::RecordedMinutes() < RemoteConfigMgr::cfg_ban_enableTime_mn())
        return;
    AppLovinAdMgr::Instance().ShowBanner();
}

void AdsShowManager::HideBanner() {
    AppLovinAdMgr::Instance().HideBanner();
}

}  // namespace pawtrove
