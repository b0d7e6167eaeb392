#pragma once
// Stand-in for the ad-mediation SDK: the calls the game makes of it and the
// callbacks it answers with, nothing more.
//
// Behaviour comes from the deployment settings ("ads.*"):
//   init_delay             seconds until initialisation completes (0.5)
//   load_delay             seconds until a load is answered (1.0)
//   fill_rate              chance a load fills, 0..1 (1.0); 0 makes every load fail
//   display_failure_rate   chance a show fails to display, 0..1 (0)
//   revenue                US dollars paid per impression (0.002)
//   show_seconds           how long a full-screen advert runs (5)
//   network_name, waterfall_name, waterfall_test_name, dsp_name, precision:
//                          what the ad information record carries
// Fill and display draws go through engine::Random, so a seeded run repeats.
//
// Every answer is delivered on the main thread through ServiceScheduler,
// never inside the call that caused it. Every call and callback is one line
// in "ads.jsonl" (ServiceLog); ad unit ids and the SDK key are never written,
// the format names the unit instead.
//
// A shown full-screen advert is a node tree at the scene root on a canvas
// drawn above every screen: a panel saying it is an advert, a countdown and a
// "Close" button. Headless it closes by itself when its time is up; on a
// device it then waits for the close tap (a rewarded one has granted its
// reward when the time was up). A tap on "Close" before the time is up ends
// it early, and a rewarded one grants nothing. The banner is a strip
// at the bottom centre, created on its own canvas.
//
// Main thread only.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace pawtrove::services {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string format;  // "INTER", "REWARDED", "APPOPEN", "BANNER"
    std::string networkName;
    std::string placement;
    std::string revenuePrecision;
    std::string dspName;
    std::string waterfallName;
    std::string waterfallTestName;
    double revenue = 0;  // US dollars
};

struct AdError {
    int code = 0;  // 204: no fill, -23: display failed, -24: not ready
    std::string message;
};

struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

// One set per full-screen format; any member may be empty.
struct FullScreenAdCallbacks {
    std::function<void(const std::string& unit, const AdInfo&)> loaded;
    std::function<void(const std::string& unit, const AdError&)> loadFailed;
    std::function<void(const std::string& unit, const AdInfo&)> displayed;
    std::function<void(const std::string& unit, const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> clicked;
    std::function<void(const std::string& unit, const AdInfo&)> hidden;
    std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
    // Rewarded videos only, before hidden, and only when watched to the end.
    std::function<void(const std::string& unit, const AdReward&, const AdInfo&)> receivedReward;
};

struct BannerAdCallbacks {
    std::function<void(const std::string& unit, const AdInfo&)> loaded;
    std::function<void(const std::string& unit, const AdError&)> loadFailed;
    std::function<void(const std::string& unit, const AdInfo&)> clicked;
    std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
    std::function<void(const std::string& unit, const AdInfo&)> expanded;
    std::function<void(const std::string& unit, const AdInfo&)> collapsed;
};

enum class AdFormat { Interstitial, Rewarded, AppOpen };
enum class BannerPosition { BottomCenter };

class AdMediation {
  public:
    static void SetSdkKey(const std::string& key);
    // Completes after ads.init_delay; a second call is ignored.
    static void InitializeSdk(std::function<void()> onInitialized);
    static bool IsInitialized();

    static void SetCallbacks(AdFormat format, FullScreenAdCallbacks callbacks);
    static void SetBannerCallbacks(BannerAdCallbacks callbacks);

    // Loading a unit that is loading or ready does nothing. Before
    // initialisation the load fails (answered like any other failure).
    static void Load(AdFormat format, const std::string& unit);
    static bool IsReady(AdFormat format, const std::string& unit);
    // Shows the ready advert; without one, logs a line and does nothing.
    static void Show(AdFormat format, const std::string& unit, const std::string& placement = "");

    static void LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
    static bool IsInterstitialReady(const std::string& unit) { return IsReady(AdFormat::Interstitial, unit); }
    static void ShowInterstitial(const std::string& unit, const std::string& placement = "") {
        Show(AdFormat::Interstitial, unit, placement);
    }
    static void LoadRewardedAd(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
    static bool IsRewardedAdReady(const std::string& unit) { return IsReady(AdFormat::Rewarded, unit); }
    static void ShowRewardedAd(const std::string& unit, const std::string& placement = "") {
        Show(AdFormat::Rewarded, unit, placement);
    }
    static void LoadAppOpenAd(const std::string& unit) { Load(AdFormat::AppOpen, unit); }
    static bool IsAppOpenAdReady(const std::string& unit) { return IsReady(AdFormat::AppOpen, unit); }
    static void ShowAppOpenAd(const std::string& unit, const std::string& placement = "") {
        Show(AdFormat::AppOpen, unit, placement);
    }

    // The banner: created once per unit (it loads at once), coloured, shown
    // and hidden. Each show of a loaded banner is one paid impression.
    static void CreateBanner(const std::string& unit, BannerPosition position);
    static void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
    static void ShowBanner(const std::string& unit);
    static void HideBanner(const std::string& unit);

    // What is on screen (tests, the dump): the overlay of the advert now
    // showing, its format, the banner strip and its colour.
    static engine::Node* Overlay();
    static bool IsShowing();
    static engine::Node* BannerStrip();
    static bool BannerVisible();
    static engine::Color BannerColor();
    // A tap on the overlay's "Close" button / on the banner strip.
    static void TapClose();
    static void TapBanner();

    // State for the application's dump ("ads" section): readiness per
    // format, what is showing, the banner. No unit ids.
    static nlohmann::ordered_json Dump();

    // Called by the overlay each frame with the unscaled step.
    static void Tick(float unscaledDelta);
    // A simulated process restart: forgets everything, drops the overlay.
    static void Restart();
};

}  // namespace pawtrove::services
