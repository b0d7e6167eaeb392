/*
 * Connects the game to the ad-mediation SDK: Init reads the unit ids and starts the SDK, and the
 * SDK's ready callback then registers the callbacks of each format and requests the first adverts.
 * From there the callbacks drive the cycle, as closing one full-screen advert loads the next. They
 * capture nothing and reach the shared state through Instance(). The rewarded video also carries
 * three actions set from outside, which its callbacks run and clear.
 */
#include "game/ads/AppLovinAdMgr.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/WallClock.h"
#include "engine/resources/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsShowManager.h"
#include "game/ads/AppOpenManager.h"
#include "game/analytics/AdImpressionData.h"
#include "game/analytics/AppMetricaEventMgr.h"
#include "game/analytics/FirebaseEventMgr.h"
#include "game/analytics/FlurryMgr.h"
#include "game/analytics/MyTrackerEventMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "services/analytics/AppMetrics.h"

namespace pawtrove {

namespace {

using services::AdFormat;
using services::AdInfo;
using services::AdMediation;

// The deployment's key and units. A malformed unit is named when the
// settings are loaded (never printed) so the deployment can be fixed; the
// game then runs without that unit.
const engine::SettingRules kUnitRules{
    .form = AppLovinAdMgr::IsAdUnitId, .formName = "16 lower-case hexadecimal digits", .secret = true};
// Marked secret like the units but given no form rule, so a malformed key is not caught by a check
// here.
const engine::TextSetting kAppKey{"ads.app_key", "", {.secret = true}};
const engine::TextSetting kInterstitialUnit{"ads.interstitial_unit", "", kUnitRules};
const engine::TextSetting kRewardedUnit{"ads.rewarded_unit", "", kUnitRules};
const engine::TextSetting kBannerUnit{"ads.banner_unit", "", kUnitRules};

AdImpressionData ToImpression(const AdInfo& i) {
    AdImpressionData d;
    d.networkName = i.networkName;
    d.dspName = i.dspName;
    d.waterfallName = i.waterfallName;
    d.waterfallTestName = i.waterfallTestName;
    d.adUnitIdentifier = i.adUnitIdentifier;
    d.adFormat = i.format;
    d.placement = i.placement;
    d.revenuePrecision = i.revenuePrecision;
    d.revenue = i.revenue;
    return d;
}

// Adds a single point; callers repeat it to weight a format, two for a displayed interstitial or
// app-open advert and three for an earned reward.
void AddAdValuePoint() {
    PlayerPrefsManager::SetPlayerAdValue(PlayerPrefsManager::PlayerAdValue() + 1);
}

// Runs a one-shot action and clears it first, so an action that asks for the
// next video can set a fresh one.
void RunOnce(std::function<void()>& action) {
    if (!action) return;
    // A moved-from std::function is left in an unspecified state, so the explicit null is what
    // guarantees that the action cannot run twice.
    auto fn = std::move(action);
    action = nullptr;
    fn();
}

}  // namespace

bool AppLovinAdMgr::IsAdUnitId(std::string_view id) {
    // Empty is no unit at all, as a local deployment has it.
    if (id.empty()) return true;
    // The cast matters because isdigit is undefined for negative values, which a plain char may
    // hold. Upper-case digits fail: "0123456789abcdef" passes, "0123456789ABCDEF" does not.
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

engine::Color AppLovinAdMgr::BannerColorForHour(int hour) {
    return hour >= 6 && hour <= 18 ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
}

void AppLovinAdMgr::Init() {
    if (initCalled_) return;  // a second pacing object must not re-register everything
    initCalled_ = true;
    // The ids have to be in place before InitializeSdk, since its callback creates the banner and
    // loads adverts with them.
    AppKey = kAppKey.Get();
    PopAdUnitId = kInterstitialUnit.Get();
    RewardAdUnitId = kRewardedUnit.Get();
    BannerAdUnitId = kBannerUnit.Get();
    AdMediation::SetSdkKey(AppKey);
    AdMediation::InitializeSdk([] { Instance().OnSdkInitialized(); });
}

void AppLovinAdMgr::OnSdkInitialized() {
    // Must come before the calls below: LoadInterstitial and LoadRewardedAd return without loading
    // while it is false, so the first adverts would never be requested.
    SdkInited = true;
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeAppOpenAds();
}

void AppLovinAdMgr::InitializeBannerAds() {
    AdMediation::CreateBanner(BannerAdUnitId, services::BannerPosition::BottomCenter);
    // The colour is picked once, from the hour at which the SDK became ready; nothing here changes
    // it as the day goes on.
    AdMediation::SetBannerBackgroundColor(BannerAdUnitId, BannerColorForHour(engine::WallClock::Now().hour));
    services::BannerAdCallbacks cb;
    cb.clicked = [](const std::string&, const AdInfo&) {
        FlurryMgr::ReportBannerClick();
        MyTrackerEventMgr::StaticLogEvent("mt_ads_ban_click");
    };
    cb.revenuePaid = [](const std::string&, const AdInfo& info) {
        Instance().ReportAdRevenue(info, AdType::Banner);
    };
    AdMediation::SetBannerCallbacks(std::move(cb));
}

void AppLovinAdMgr::InitializeInterstitialAds() {
    services::FullScreenAdCallbacks cb;
    cb.loadFailed = [](const std::string&, const services::AdError&) { Instance().LoadInterstitial(); };
    cb.displayFailed = [](const std::string&, const services::AdError&, const AdInfo&) {
        Instance().LoadInterstitial();
    };
    cb.displayed = [](const std::string&, const AdInfo&) {
        AddAdValuePoint();
        AddAdValuePoint();
        // Restarts the pacing interval on real display, not on request. There may be no pacing
        // object at this moment, hence the test.
        if (AdsShowManager* m = AdsShowManager::Current()) m->WaitedTime = 0;
        FlurryMgr::Ads_Pop_Total_Real();
    };
    cb.hidden = [](const std::string&, const AdInfo&) { Instance().LoadInterstitial(); };
    cb.revenuePaid = [](const std::string&, const AdInfo& info) {
        Instance().ReportAdRevenue(info, AdType::Interstitial);
    };
    AdMediation::SetCallbacks(AdFormat::Interstitial, std::move(cb));
    LoadInterstitial();
}

void AppLovinAdMgr::InitializeRewardedAds() {
    services::FullScreenAdCallbacks cb;
    cb.loadFailed = [](const std::string&, const services::AdError&) { Instance().LoadRewardedAd(); };
    cb.displayFailed = [](const std::string&, const services::AdError&, const AdInfo&) {
        Instance().LoadRewardedAd();
    };
    // Runs when the video is on screen, not when ShowRewardedAd is called.
    cb.displayed = [](const std::string&, const AdInfo&) { RunOnce(Instance().EventRewardShow); };
    cb.receivedReward = [](const std::string&, const services::AdReward&, const AdInfo&) {
        // The player's reward comes first; the pacing clock, the ad value and the count follow,
        // and they apply even if no action was set.
        RunOnce(Instance().EventRewarded);
        if (AdsShowManager* m = AdsShowManager::Current()) m->ReduceWaitingTimeOnRewarded();
        AddAdValuePoint();
        AddAdValuePoint();
        AddAdValuePoint();
        FlurryMgr::Ads_Rew_Total_Finish();
    };
    cb.hidden = [](const std::string&, const AdInfo&) {
        AppLovinAdMgr& self = Instance();
        self.LoadRewardedAd();
        // Has to stay ahead of EventClosedAd: that action may ask for another video and set a new
        // EventRewarded, which clearing afterwards would wipe out. After an earned reward RunOnce
        // has already emptied it.
        self.EventRewarded = nullptr;  // closed before the reward: it is not granted
        RunOnce(self.EventClosedAd);
    };
    cb.revenuePaid = [](const std::string&, const AdInfo& info) {
        Instance().ReportAdRevenue(info, AdType::Rewarded);
    };
    AdMediation::SetCallbacks(AdFormat::Rewarded, std::move(cb));
    LoadRewardedAd();
}

void AppLovinAdMgr::InitializeAppOpenAds() {
    services::FullScreenAdCallbacks cb;
    cb.revenuePaid = [](const std::string&, const AdInfo& info) {
        Instance().ReportAdRevenue(info, AdType::Other);
    };
    // Adds to the ad value as an interstitial does, but leaves the interstitial clock alone, so an
    // app-open advert does not delay the next interstitial.
    cb.displayed = [](const std::string&, const AdInfo&) {
        AddAdValuePoint();
        AddAdValuePoint();
    };
    // Loading goes through AppOpenManager, as this class keeps no app-open unit id.
    cb.hidden = [](const std::string&, const AdInfo&) { AppOpenManager::Instance().LoadOpenAd(); };
    AdMediation::SetCallbacks(AdFormat::AppOpen, std::move(cb));
    AppOpenManager::Instance().LoadOpenAd();
}

void AppLovinAdMgr::ShowInterstitial() {
    if (AdMediation::IsInterstitialReady(PopAdUnitId))
        AdMediation::ShowInterstitial(PopAdUnitId);
    else
        LoadInterstitial();
}

void AppLovinAdMgr::LoadInterstitial() {
    // Before initialisation the SDK has nothing to load with.
    if (!SdkInited) return;
    AdMediation::LoadInterstitial(PopAdUnitId);
}

void AppLovinAdMgr::LoadRewardedAd() {
    if (!SdkInited) return;
    AdMediation::LoadRewardedAd(RewardAdUnitId);
}

void AppLovinAdMgr::ShowRewardedAd() {
    if (!AdMediation::IsRewardedAdReady(RewardAdUnitId)) return;
    AdMediation::ShowRewardedAd(RewardAdUnitId);
    // Counts shows asked for; finished videos are counted separately when the reward arrives, so
    // the two totals can differ.
    FlurryMgr::Ads_Rew_Total_Show();
}

bool AppLovinAdMgr::IsRewardVideoReady() const {
    return AdMediation::IsRewardedAdReady(RewardAdUnitId);
}

void AppLovinAdMgr::ShowBanner() {
    // A request made before the SDK is ready is dropped, not remembered, so the caller has to ask
    // again later.
    if (!SdkInited) return;
    AdMediation::ShowBanner(BannerAdUnitId);
}

void AppLovinAdMgr::HideBanner() {
    if (!SdkInited) return;
    AdMediation::HideBanner(BannerAdUnitId);
}

// Finds the highest top edge among the banner's active strips and converts it from canvas units to
// pixels. Strips reaching 50 and 60 units on a canvas scaled by 2 give 60 * 2 = 120. A banner that
// is hidden, has no node or sits on a node without a Canvas gives 0.
float AppLovinAdMgr::BannerScreenHeight() const {
    if (!AdMediation::BannerVisible()) return 0;
    engine::Node* root = AdMediation::BannerStrip();
    if (!root || !root->ActiveInHierarchy()) return 0;
    // The SDK lays its banner out on a canvas of its own; what it covers is
    // the strip's height in that canvas's units times its scale.
    const engine::Canvas* canvas = root->GetComponent<engine::Canvas>();
    float units = 0;
    for (int i = 0; i < root->ChildCount(); ++i) {
        const engine::Node* strip = root->Child(i);
        // An inactive strip covers nothing, so it must not raise the result.
        if (strip->ActiveInHierarchy())
            units = std::max(units, engine::RectTransform::FrameOf(strip).world.YMax());
    }
    return canvas ? units * canvas->ScaleFactor() : 0;
}

// Translates this class's ad type into the analytics one. The type comes from the callback that
// was registered for the format, not from the text in adInfo.
void AppLovinAdMgr::ReportAdRevenue(const AdInfo& adInfo, AdType adType) {
    // The starting value also serves as the fallback: an AdType added without a case below would
    // be reported as Other.
    AdRevenueFormat format = AdRevenueFormat::Other;
    switch (adType) {
        case AdType::Banner:
            format = AdRevenueFormat::Banner;
            break;
        case AdType::Interstitial:
            format = AdRevenueFormat::Interstitial;
            break;
        case AdType::Rewarded:
            format = AdRevenueFormat::Rewarded;
            break;
        case AdType::Other:
            format = AdRevenueFormat::Other;
            break;
    }
    FlurryMgr::ReportAdRevenuePaid(format, ToImpression(adInfo));
}

}  // namespace pawtrove
