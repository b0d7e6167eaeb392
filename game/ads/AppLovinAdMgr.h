#pragma once
// The game's one door to the ad-mediation SDK: initialises it, keeps one
// interstitial ("pop"), one rewarded video and one app-open advert loaded,
// prepares the banner, shows what it is asked to, relays a rewarded video's
// outcome to the button that asked for it, adds impressions to the player's
// ad value and reports every paid impression to analytics.
//
// Whether an advert may be shown is not decided here (AdsShowManager,
// AppOpenManager). The SDK key and unit ids are deployment settings
// ("ads.app_key", "ads.interstitial_unit", "ads.rewarded_unit",
// "ads.banner_unit"), read at Init and never logged.
//
// Main thread only; the SDK answers on the main thread.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Globals.h"
#include "engine/core/Math.h"
#include "services/ads/AdMediation.h"

namespace pawtrove {

class AppLovinAdMgr : public engine::Singleton<AppLovinAdMgr> {
  public:
    explicit AppLovinAdMgr(Key key) : Singleton(key) {}
    // The revenue record's ad type; Other is the app-open advert.
    enum class AdType { Banner, Interstitial, Rewarded, Other };

    std::string AppKey;
    std::string PopAdUnitId;
    std::string RewardAdUnitId;
    std::string BannerAdUnitId;
    bool SdkInited = false;
    // One-shot actions of the rewarded video now asked for; each is cleared
    // when it has run (EventRewarded also when the video closes unrewarded).
    std::function<void()> EventRewardShow;
    std::function<void()> EventRewarded;
    std::function<void()> EventClosedAd;

    // Reads the settings and starts SDK initialisation (once per process).
    void Init();
    // Shows a loaded interstitial, else starts a load.
    void ShowInterstitial();
    void LoadInterstitial();
    void LoadRewardedAd();
    // Shows a loaded rewarded video (and counts the show), else nothing.
    void ShowRewardedAd();
    bool IsRewardVideoReady() const;
    void ShowBanner();
    void HideBanner();
    // How many screen pixels the banner takes at the bottom of the screen
    // while it shows, 0 while it does not: screens keep their bottom
    // controls above it.
    float BannerScreenHeight() const;
    // Everything one paid impression reports: the revenue record, the twelve
    // revenue-source events and, for the three earning formats, the
    // impression events and the value event (FlurryMgr::ReportAdRevenuePaid).
    void ReportAdRevenue(const services::AdInfo& adInfo, AdType adType);

    // White from 06:00 to 18:59 local time, black otherwise.
    static engine::Color BannerColorForHour(int hour);

    // An ad unit id as the mediation issues them: 16 lower-case hexadecimal
    // digits; empty (no unit configured) passes too.
    static bool IsAdUnitId(std::string_view id);

  private:
    void OnSdkInitialized();
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeAppOpenAds();

    bool initCalled_ = false;
};

}  // namespace pawtrove
