#pragma once
// Interstitial pacing and the banner gate, a scene component of the start
// scene: the first-show rules (minutes played, levels completed), ad removal,
// the remote switches, the minimum interval between interstitials, the push
// back after a rewarded video, and the count of interstitial opportunities.
//
// Both clocks grow by the scaled frame time. WaitedTime is reset only when an
// interstitial is really displayed (AppLovinAdMgr), so a request that finds
// no loaded advert leaves the next request free to try at once.
#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Object.h"

namespace pawtrove {

class AdsShowManager : public engine::Component, public engine::SceneOwned<AdsShowManager> {
  public:
    const char* TypeName() const override { return "AdsShowManager"; }

    float WaitedTime = 0;           // seconds since the last interstitial displayed
    float FakePopAdWaitedTime = 0;  // seconds since the last counted opportunity

    // The paced request; the three differ only in their callers.
    void ShowInterstitial();
    void ShowInterstitialInFailed() { ShowInterstitial(); }
    void ShowInterstitialInOther() { ShowInterstitial(); }
    // The request without the interval test.
    void ShowInterstitialDirectly();
    // Pushes the next interstitial back after a rewarded video.
    void ReduceWaitingTimeOnRewarded();
    void StartBanner();
    void HideBanner();

    // Minutes played, levels completed, ad removal and the remote switch.
    static bool FirstShowGatePasses();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace pawtrove
