/*
 * Simulates an ad SDK inside the game, with delays, fill and failure rates taken from settings.
 * All state sits in the one State behind S(), and results reach the game through callbacks that
 * Later runs on the main thread. A full-screen advert goes from Load to ready, then Show builds an
 * overlay whose clock drives Tick, and FinishShowing removes it and reports it hidden. The banner
 * follows its own path: CreateBanner starts the loading, while ShowBanner and HideBanner switch
 * its strip. Calls and events are recorded in the service log along the way.
 */
#include "services/ads/AdMediation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/resources/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ServiceLog.h"
#include "services/analytics/ServiceScheduler.h"

namespace pawtrove::services {

namespace {

constexpr const char* kLogFile = "ads.jsonl";
constexpr const char* kService = "ad_mediation";
// Drawn above every screen canvas the game makes.
constexpr int kOverlayOrder = 32000;
// Below the overlay's order, so a full-screen advert covers the banner.
constexpr int kBannerOrder = 31000;
// A banner that found no fill tries again on its own, as real banners refresh.
constexpr double kBannerRetrySeconds = 10.0;

// These names go into the records, into AdInfo::format and into Dump, so a change shows up in all
// three.
const char* FormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
    }
    return "?";
}

// Both false means that nothing is held for the unit. The two are never true together: Load starts
// only when both are false, and its result clears loading before it sets ready.
struct UnitState {
    bool loading = false;
    bool ready = false;
};

// The one full-screen advert on screen. Show fills it and moves it into State::showing, and
// FinishShowing takes it out again.
struct Showing {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    AdInfo info;
    // Seconds left to watch; Tick counts it down.
    float remaining = 0;
    bool timeUp = false;  // watched to the end, waiting for the close tap
    // Set once Tick has queued the reward, so that closing the advert does not grant it a second
    // time.
    bool rewardDelivered = false;
    engine::Ref<engine::Node> overlay;
    engine::Ref<engine::Text> countdown;
};

struct Banner {
    std::string unit;
    bool created = false, loaded = false, visible = false;
    // Kept even while no strip exists; EnsureStrip paints a new strip with it.
    engine::Color color{0, 0, 0, 1};
    // The root canvas node, not its child named "BannerStrip", so hiding or destroying it takes
    // the whole banner along.
    engine::Ref<engine::Node> strip;
    engine::Ref<engine::Image> image;
};

struct State {
    // Raised by each Restart. Later compares it to drop tasks that were queued before.
    uint64_t generation = 1;
    bool initStarted = false, initialized = false;
    // Indexed by int(AdFormat), so another format needs a larger array as well as a case in
    // FormatName.
    FullScreenAdCallbacks callbacks[3];
    BannerAdCallbacks bannerCallbacks;
    // Keyed by format and unit, so the same unit string under two formats has two separate states.
    std::map<std::pair<int, std::string>, UnitState> units;
    std::optional<Showing> showing;
    Banner banner;
};

State& S() {
    static State* s = new State();  // outlives statics that may call at exit
    return *s;
}

// How the stand-in behaves; the deployment's own ids are read by the game.
const engine::NumberSetting kInitDelay{"ads.init_delay", 0.5, {.min = 0}};
// Like the other settings here, read with Get at the moment it is needed rather than once at
// start-up.
const engine::NumberSetting kLoadDelay{"ads.load_delay", 1.0, {.min = 0}};
const engine::NumberSetting kFillRate{"ads.fill_rate", 1.0, {.min = 0, .max = 1}};
const engine::NumberSetting kDisplayFailureRate{"ads.display_failure_rate", 0.0, {.min = 0, .max = 1}};
const engine::NumberSetting kRevenue{"ads.revenue", 0.002, {.min = 0}};
const engine::NumberSetting kShowSeconds{"ads.show_seconds", 5.0, {.min = 0}};
const engine::TextSetting kNetworkName{"ads.network_name", "HouseNetwork"};
const engine::TextSetting kPrecision{"ads.precision", "estimated"};
const engine::TextSetting kDspName{"ads.dsp_name"};
const engine::TextSetting kWaterfallName{"ads.waterfall_name", "Default Waterfall"};
const engine::TextSetting kWaterfallTestName{"ads.waterfall_test_name"};

void Record(std::string_view call, std::string_view event = {},
            const nlohmann::ordered_json& params = nlohmann::ordered_json::object()) {
    ServiceLog::Write(kLogFile, kService, call, event, params);
}

// The ad unit identifier is left out on purpose of the record rule in ServiceLog: no SDK ids in
// params.
nlohmann::ordered_json InfoParams(const AdInfo& i) {
    return {{"format", i.format},
            {"network", i.networkName},
            {"placement", i.placement},
            {"revenue", i.revenue},
            {"precision", i.revenuePrecision},
            {"dsp", i.dspName},
            {"waterfall", i.waterfallName},
            {"waterfall_test", i.waterfallTestName}};
}

// Runs fn on the main thread after the delay unless the SDK was restarted meanwhile.
void Later(double delay, std::function<void()> fn) {
    // The generation is taken when the task is queued and compared when it runs. A task queued in
    // generation 1 does nothing if Restart has made it 2 by then. Callbacks with no delay go
    // through here too, to get the same check.
    uint64_t gen = S().generation;
    ServiceScheduler::OnMainThread(delay, [gen, fn = std::move(fn)] {
        if (S().generation == gen) fn();
    });
}

// A draw against a rate: 0 never, 1 always, between through the seeded source.
bool Draw(double rate) {
    // The two ends return before drawing, so rates of 0 and 1 use up no value of the random
    // sequence.
    if (rate >= 1) return true;
    if (rate <= 0) return false;
    return engine::Random::Value() < rate;
}

// Leaves placement unset; Show fills it in, as only a full-screen show is given one.
AdInfo MakeInfo(const std::string& unit, const char* format) {
    AdInfo i;
    i.adUnitIdentifier = unit;
    i.format = format;
    i.networkName = kNetworkName.Get();
    i.revenuePrecision = kPrecision.Get();
    i.dspName = kDspName.Get();
    i.waterfallName = kWaterfallName.Get();
    i.waterfallTestName = kWaterfallTestName.Get();
    i.revenue = kRevenue.Get();
    return i;
}

// Steps the countdown of the advert on screen.
class AdOverlayClock : public engine::Component {
  public:
    const char* TypeName() const override { return "AdOverlayClock"; }
    // Unscaled time, so the countdown does not follow the game's time scale.
    void Update() override { AdMediation::Tick(engine::Time::UnscaledDeltaTime()); }
};

// Returns null when no engine is running. Callers must handle that: BuildOverlay reports failure
// and EnsureStrip leaves the banner without a strip.
engine::Node* NewRootCanvas(const char* name, int order) {
    engine::Engine* eng = engine::Engine::Current();
    if (!eng) return nullptr;
    engine::Node* root = eng->GetScene().CreateNode(name);
    // Keeps the canvas when scenes change, so an advert or banner outlives the screen it was
    // opened from.
    root->dontDestroyOnLoad = true;
    engine::RectTransform::Ensure(*root);
    root->AddComponent<engine::Canvas>()->sortingOrder = order;
    return root;
}

engine::Text* AddText(engine::Node* parent, const char* name, const std::string& text, engine::Vec2 pos,
                      engine::Vec2 size, int fontSize) {
    engine::Node* n = parent->CreateChild(name);
    auto& rt = engine::RectTransform::Ensure(*n);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    auto* t = n->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

// Rounds up, so 4.2 seconds reads "5" and the last second reads "1" until it is over. Negative
// values read "0".
std::string CountdownText(float remaining) {
    int s = int(std::ceil(std::max(0.0f, remaining)));
    return std::to_string(s);
}

// The full-screen advert: a panel that takes every touch, what it is, the
// seconds left and a close control.
bool BuildOverlay(Showing& sh) {
    // The only way to fail is to have no engine, and that is found out before anything is built,
    // so a false return leaves no nodes behind.
    engine::Node* root = NewRootCanvas("AdOverlay", kOverlayOrder);
    if (!root) return false;
    engine::Node* panel = root->CreateChild("Panel");
    engine::RectTransform::Ensure(*panel).SetStretch();
    panel->AddComponent<engine::Image>()->color = {0.05f, 0.05f, 0.08f, 0.96f};
    std::string title = sh.format == AdFormat::Rewarded ? "Advertisement - watch to the end for your reward"
                                                        : "Advertisement";
    AddText(panel, "Title", title, {0, 300}, {640, 120}, 40);
    AddText(panel, "Network", sh.info.networkName, {0, 180}, {640, 60}, 28);
    sh.countdown = AddText(panel, "Countdown", CountdownText(sh.remaining), {0, 0}, {200, 120}, 64);
    engine::Node* close = panel->CreateChild("Close");
    auto& rt = engine::RectTransform::Ensure(*close);
    // Anchored to the top right corner, then moved 60 units inwards on both axes.
    rt.SetAnchor({1, 1});
    rt.anchoredPosition = {-60, -60};
    rt.sizeDelta = {80, 80};
    close->AddComponent<engine::Image>()->color = {1, 1, 1, 0.85f};
    close->AddComponent<engine::Button>()->onClick.AddListener([] { AdMediation::TapClose(); });
    AddText(close, "X", "X", {0, 0}, {80, 80}, 40)->color = {0, 0, 0, 1};
    // The clock sits on the overlay itself, so the countdown ends with the overlay and needs no
    // separate stop.
    root->AddComponent<AdOverlayClock>();
    sh.overlay = root;
    return true;
}

// Goes through the engine when there is one and otherwise destroys the node directly. The
// reference is cleared either way, so calling it again does nothing.
void DestroyNode(engine::Ref<engine::Node>& ref) {
    if (engine::Node* n = ref.Get()) {
        if (engine::Engine* eng = engine::Engine::Current())
            eng->Destroy(n);
        else
            n->Destroy();
    }
    ref = nullptr;
}

void BannerLoad();

void BannerImpression() {
    Banner& b = S().banner;
    // The info is built now and captured by value, so the later callback does not depend on the
    // banner's state at that time.
    AdInfo info = MakeInfo(b.unit, "BANNER");
    Later(0, [info] {
        Record("OnRevenuePaid", "BANNER", InfoParams(info));
        if (auto& cb = S().bannerCallbacks.revenuePaid) cb(info.adUnitIdentifier, info);
    });
}

// Makes one attempt and, on no fill, books the next. With the default load delay of 1 second, a
// failed attempt is followed by the next result 11 seconds later: 10 of waiting and 1 of loading.
// A success ends the chain, and so does Restart, because each link goes through Later.
void BannerLoad() {
    Later(kLoadDelay.Get(), [] {
        Banner& b = S().banner;
        if (Draw(kFillRate.Get())) {
            b.loaded = true;
            AdInfo info = MakeInfo(b.unit, "BANNER");
            Record("OnLoaded", "BANNER", InfoParams(info));
            if (auto& cb = S().bannerCallbacks.loaded) cb(b.unit, info);
            if (b.visible) BannerImpression();
        } else {
            Record("OnLoadFailed", "BANNER", {{"code", 204}});
            if (auto& cb = S().bannerCallbacks.loadFailed) cb(b.unit, AdError{204, "No Fill"});
            Later(kBannerRetrySeconds, [] { BannerLoad(); });
        }
    });
}

void EnsureStrip() {
    Banner& b = S().banner;
    if (b.strip) return;
    engine::Node* root = NewRootCanvas("AdBanner", kBannerOrder);
    if (!root) return;
    engine::Node* strip = root->CreateChild("BannerStrip");
    auto& rt = engine::RectTransform::Ensure(*strip);
    // Anchors from the left to the right edge with no extra width, and a pivot on the bottom edge,
    // make a strip as wide as the canvas and 100 high that rests on its bottom.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 0};
    rt.pivot = {0.5f, 0};
    rt.sizeDelta = {0, 100};
    rt.anchoredPosition = {0, 0};
    b.image = strip->AddComponent<engine::Image>();
    b.image->color = b.color;
    // Picks a readable label colour from the background's brightness. The default black sums to 0
    // and gets white text; white sums to 3 and gets black.
    engine::Color ink =
        (b.color.r + b.color.g + b.color.b) > 1.5f ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    AddText(strip, "Label", "Advertisement", {0, 0}, {400, 80}, 28)->color = ink;
    strip->AddComponent<engine::Button>()->onClick.AddListener([] { AdMediation::TapBanner(); });
    b.strip = root;
}

}  // namespace

void AdMediation::SetSdkKey(const std::string& key) {
    // The key itself is a secret of the deployment: only whether one was given.
    Record("SetSdkKey", {}, {{"given", !key.empty()}});
}

void AdMediation::InitializeSdk(std::function<void()> onInitialized) {
    State& s = S();
    // Tests initStarted and not initialized, so a second call is also turned away while the first
    // still waits. The second caller's onInitialized is dropped.
    if (s.initStarted) {
        engine::Log::Info("Ad mediation: initialisation already started");
        return;
    }
    s.initStarted = true;
    Record("InitializeSdk");
    Later(kInitDelay.Get(), [fn = std::move(onInitialized)] {
        S().initialized = true;
        Record("OnSdkInitialized");
        if (fn) fn();
    });
}

bool AdMediation::IsInitialized() {
    return S().initialized;
}

// Replaces the whole set for this format. Events look the set up when they fire, so one already
// queued reaches the new callbacks.
void AdMediation::SetCallbacks(AdFormat format, FullScreenAdCallbacks callbacks) {
    S().callbacks[int(format)] = std::move(callbacks);
    Record("SetCallbacks", FormatName(format));
}

void AdMediation::SetBannerCallbacks(BannerAdCallbacks callbacks) {
    S().bannerCallbacks = std::move(callbacks);
    Record("SetCallbacks", "BANNER");
}

// Starts one simulated request for the unit; the result comes later through loaded or loadFailed.
// A call while the unit is loading or ready is ignored and brings no callback of its own.
void AdMediation::Load(AdFormat format, const std::string& unit) {
    State& s = S();
    UnitState& u = s.units[{int(format), unit}];
    if (u.loading || u.ready) return;  // the SDK keeps one advert per unit
    u.loading = true;
    Record("Load", FormatName(format));
    // Whether the SDK was ready is judged at the time of the call. With the default delays, a Load
    // at 0 s fails at 1 s with code -1, although initialisation started at the same moment is done
    // at 0.5 s.
    bool initialized = s.initialized;
    Later(kLoadDelay.Get(), [format, unit, initialized] {
        State& st = S();
        UnitState& us = st.units[{int(format), unit}];
        // Cleared before any callback runs, so a loadFailed handler can call Load again at once
        // without being ignored.
        us.loading = false;
        auto& cbs = st.callbacks[int(format)];
        if (initialized && Draw(kFillRate.Get())) {
            // Set before the loaded callback, so that the handler may call Show directly.
            us.ready = true;
            AdInfo info = MakeInfo(unit, FormatName(format));
            Record("OnLoaded", FormatName(format), InfoParams(info));
            if (cbs.loaded) cbs.loaded(unit, info);
        } else {
            AdError err = initialized ? AdError{204, "No Fill"} : AdError{-1, "SDK not initialised"};
            Record("OnLoadFailed", FormatName(format), {{"code", err.code}});
            if (cbs.loadFailed) cbs.loadFailed(unit, err);
        }
    });
}

bool AdMediation::IsReady(AdFormat format, const std::string& unit) {
    // Looks up with find, because operator[] would add an entry for a unit that was never loaded,
    // and Dump would list it.
    auto it = S().units.find({int(format), unit});
    return it != S().units.end() && it->second.ready;
}

// Shows a loaded advert, or only logs and records the reason when none is ready or another is on
// screen; neither of these refusals calls back.
void AdMediation::Show(AdFormat format, const std::string& unit, const std::string& placement) {
    State& s = S();
    auto it = s.units.find({int(format), unit});
    if (it == s.units.end() || !it->second.ready) {
        engine::Log::Info(std::string("Ad mediation: no ") + FormatName(format) + " advert ready to show");
        Record("Show", FormatName(format), {{"result", "not_ready"}});
        return;
    }
    if (s.showing) {
        // One full-screen advert at a time; the ready one stays for later.
        engine::Log::Info("Ad mediation: an advert is already showing");
        Record("Show", FormatName(format), {{"result", "busy"}});
        return;
    }
    // The advert is used up from here on, even if displaying it fails below, so the game has to
    // Load again in both cases.
    it->second.ready = false;
    // This one AdInfo, with its placement, is handed to all the callbacks of this showing, from
    // displayed to hidden.
    AdInfo info = MakeInfo(unit, FormatName(format));
    info.placement = placement;
    Record("Show", FormatName(format), {{"result", "ok"}, {"placement", placement}});

    Showing sh;
    sh.format = format;
    sh.unit = unit;
    sh.info = info;
    sh.remaining = float(kShowSeconds.Get());
    bool fails = Draw(kDisplayFailureRate.Get());
    // The overlay is built only if the draw did not already decide on failure.
    if (!fails && !BuildOverlay(sh)) {
        engine::Log::Info("Ad mediation: no scene to show the advert in");
        fails = true;
    }
    // A failed display never enters s.showing, so displayFailed is the only callback and no hidden
    // follows.
    if (fails) {
        Later(0, [format, unit, info] {
            AdError err{-23, "Display failed"};
            Record("OnDisplayFailed", FormatName(format), {{"code", err.code}});
            if (auto& cb = S().callbacks[int(format)].displayFailed) cb(unit, err, info);
        });
        return;
    }
    // Stored before the displayed callback is queued, so IsShowing is true as soon as Show
    // returns.
    s.showing = std::move(sh);
    Later(0, [format, unit, info] {
        Record("OnDisplayed", FormatName(format), InfoParams(info));
        auto& cbs = S().callbacks[int(format)];
        if (cbs.displayed) cbs.displayed(unit, info);
        Record("OnRevenuePaid", FormatName(format), InfoParams(info));
        if (cbs.revenuePaid) cbs.revenuePaid(unit, info);
    });
}

namespace {

// The common end of a showing, reached from Tick when the advert closes by itself and from
// TapClose. Does nothing when no advert is showing.
void FinishShowing(bool watchedToEnd) {
    State& s = S();
    if (!s.showing) return;
    // Moved out and cleared before the hidden callback is queued, so that its handler can show the
    // next advert without being told it is busy.
    Showing sh = std::move(*s.showing);
    s.showing.reset();
    DestroyNode(sh.overlay);
    // When timeUp is set, Tick has already recorded "Finished", so nothing more is written here.
    if (!sh.timeUp) Record(watchedToEnd ? "Finished" : "Closed", FormatName(sh.format));
    AdFormat format = sh.format;
    std::string unit = sh.unit;
    AdInfo info = sh.info;
    // True only for a rewarded advert that closes by itself at the end. After a tap on a finished
    // one the reward was already queued by Tick, and after an early tap watchedToEnd is false.
    bool grant = format == AdFormat::Rewarded && watchedToEnd && !sh.rewardDelivered;
    Later(0, [format, unit, info, grant] {
        auto& cbs = S().callbacks[int(format)];
        // The reward comes before hidden in the same task, so a game that settles up in its hidden
        // handler already knows about it.
        if (grant) {
            AdReward reward;
            Record("OnReceivedReward", FormatName(format),
                   {{"label", reward.label}, {"amount", reward.amount}});
            if (cbs.receivedReward) cbs.receivedReward(unit, reward, info);
        }
        Record("OnHidden", FormatName(format));
        if (cbs.hidden) cbs.hidden(unit, info);
    });
}

}  // namespace

// Headless runs (and tests, which have no application) have nobody to tap
// the close control, so an advert that has run its time closes by itself.
static bool ClosesByItself() {
    engine::Application* app = engine::Application::Current();
    // A missing application counts the same as a headless one.
    return !app || app->GetOptions().headless;
}

// Advances the countdown by the given seconds and, at zero, either closes the advert or leaves it
// waiting for the close tap. Once timeUp is set, further calls do nothing.
void AdMediation::Tick(float unscaledDelta) {
    State& s = S();
    if (!s.showing || s.showing->timeUp) return;
    Showing& sh = *s.showing;
    sh.remaining -= unscaledDelta;
    // The small margin counts a rest left by repeated float subtraction as zero, so the advert
    // does not last one frame longer.
    if (sh.remaining > 1e-6f) {
        if (engine::Text* t = sh.countdown.Get()) t->text = CountdownText(sh.remaining);
        return;
    }
    if (ClosesByItself()) {
        // sh refers into s.showing, which this call resets, so sh must not be touched afterwards.
        FinishShowing(true);
        return;
    }
    // On a device the advert stays until its close control is tapped; a
    // rewarded one has earned its reward now.
    sh.timeUp = true;
    if (engine::Text* t = sh.countdown.Get()) t->text = "Tap X to close";
    Record("Finished", FormatName(sh.format));
    if (sh.format == AdFormat::Rewarded) {
        sh.rewardDelivered = true;
        // Copied, because the advert may have been closed and its Showing gone by the time the
        // task runs.
        std::string unit = sh.unit;
        AdInfo info = sh.info;
        Later(0, [unit, info] {
            AdReward reward;
            Record("OnReceivedReward", "REWARDED", {{"label", reward.label}, {"amount", reward.amount}});
            if (auto& cb = S().callbacks[int(AdFormat::Rewarded)].receivedReward) cb(unit, reward, info);
        });
    }
}

// Closes the advert at any time. Before the time is up a rewarded advert ends without a reward:
// the game gets hidden but no receivedReward.
void AdMediation::TapClose() {
    Record("TapClose");
    // Must be read before FinishShowing, which clears the showing.
    bool watched = S().showing && S().showing->timeUp;
    FinishShowing(watched);
}

engine::Node* AdMediation::Overlay() {
    return S().showing ? S().showing->overlay.Get() : nullptr;
}
bool AdMediation::IsShowing() {
    return S().showing.has_value();
}

// Allows a single banner, whatever the unit, until Restart. Loading starts at once although the
// banner is still hidden, so that a later ShowBanner may find it filled.
void AdMediation::CreateBanner(const std::string& unit, BannerPosition /*position: bottom centre only*/) {
    Banner& b = S().banner;
    if (b.created) {
        engine::Log::Info("Ad mediation: banner already created");
        return;
    }
    b.created = true;
    b.unit = unit;
    Record("CreateBanner", "BANNER", {{"position", "bottom_center"}});
    BannerLoad();
}

void AdMediation::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
    Banner& b = S().banner;
    // Like ShowBanner and HideBanner, acts only for the unit the banner was created with.
    if (!b.created || b.unit != unit) return;
    b.color = color;
    if (engine::Image* img = b.image.Get()) img->color = color;
    Record("SetBannerBackgroundColor", "BANNER",
           {{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}});
}

void AdMediation::ShowBanner(const std::string& unit) {
    Banner& b = S().banner;
    if (!b.created || b.unit != unit) {
        engine::Log::Info("Ad mediation: show of a banner never created");
        return;
    }
    Record("ShowBanner", "BANNER");
    // Taken before visible is set below, since the last line needs to know whether this call is
    // what brought the banner up.
    bool wasVisible = b.visible && b.strip;
    b.visible = true;
    EnsureStrip();
    if (engine::Node* n = b.strip.Get()) n->SetActive(true);
    // Reports an impression for a filled banner that was not up before. If no fill has arrived
    // yet, BannerLoad reports it when one does.
    if (!wasVisible && b.loaded) BannerImpression();
}

// The strip is only deactivated, so the next ShowBanner reuses it with its colour. The loading and
// its retries carry on.
void AdMediation::HideBanner(const std::string& unit) {
    Banner& b = S().banner;
    if (!b.created || b.unit != unit) return;
    Record("HideBanner", "BANNER");
    b.visible = false;
    if (engine::Node* n = b.strip.Get()) n->SetActive(false);
}

engine::Node* AdMediation::BannerStrip() {
    return S().banner.strip.Get();
}
// Tells what was last asked for through ShowBanner and HideBanner, not whether an advert has been
// loaded.
bool AdMediation::BannerVisible() {
    return S().banner.visible;
}
engine::Color AdMediation::BannerColor() {
    return S().banner.color;
}

void AdMediation::TapBanner() {
    Banner& b = S().banner;
    // A tap counts only on a banner that is both shown and filled, so an empty strip yields no
    // click.
    if (!b.visible || !b.loaded) return;
    AdInfo info = MakeInfo(b.unit, "BANNER");
    Later(0, [info] {
        Record("OnClicked", "BANNER");
        if (auto& cb = S().bannerCallbacks.clicked) cb(info.adUnitIdentifier, info);
    });
}

// A snapshot of the state as JSON. Units are listed by format name and not by identifier,
// "showing" is null when no advert is up, and "seconds_left" is present only while one is.
nlohmann::ordered_json AdMediation::Dump() {
    const State& s = S();
    nlohmann::ordered_json d;
    d["initialized"] = s.initialized;
    nlohmann::ordered_json ready = nlohmann::ordered_json::object();
    for (const auto& [key, u] : s.units)
        ready[FormatName(AdFormat(key.first))] = u.ready ? "ready" : (u.loading ? "loading" : "none");
    d["units"] = ready;
    d["showing"] =
        s.showing ? nlohmann::ordered_json(FormatName(s.showing->format)) : nlohmann::ordered_json();
    if (s.showing) d["seconds_left"] = std::max(0.0f, s.showing->remaining);
    d["banner_visible"] = s.banner.visible;
    d["banner_color"] = {s.banner.color.r, s.banner.color.g, s.banner.color.b, s.banner.color.a};
    return d;
}

// Returns to the state before InitializeSdk: callbacks, units and banner are gone and must be set
// up again. The nodes are destroyed first, because the references to them are lost with the old
// state.
void AdMediation::Restart() {
    State& s = S();
    if (s.showing) DestroyNode(s.showing->overlay);
    DestroyNode(s.banner.strip);
    // Carried across the reset, since a new State starts at 1 again and tasks queued in generation
    // 1 would then pass the check in Later.
    uint64_t gen = s.generation + 1;
    s = State();
    s.generation = gen;
}

namespace {
// A fresh process starts the stand-in as Restart leaves it.
const bool kJoined = engine::Globals::Join("services::AdMediation", &AdMediation::Restart);
}  // namespace

}  // namespace pawtrove::services
