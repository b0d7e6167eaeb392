#pragma once
// Stand-in for the social network's SDK: initialisation with a completion
// callback, app-activation reports, app events, and the deferred app-link
// lookup (which finds no link on this machine). Callbacks arrive on the main
// thread, as that SDK delivers them. Every call is recorded in
// analytics.jsonl (service "social"); the app id is read from the settings
// (analytics.facebook_app_id) and never written anywhere.
//
// Settings: analytics.social_init_delay  seconds until Init completes (default 0.2)
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pawtrove::services {

struct AppLinkResult {
    std::string url;    // empty: the install came without a link
    std::string error;  // empty: the lookup worked
};

class SocialSdk {
  public:
    static bool IsInitialized();
    // Completes after the configured delay (at once, next frame, when already
    // initialised). Without an app id the stand-in still initialises, with
    // one warning line.
    static void Init(std::function<void()> onInitComplete);
    // Before the initialisation completes these wait for it and then run in
    // the order made, ahead of the Init callback: at most kMaxWaitingCalls,
    // past that the oldest are dropped and counted in one line.
    static constexpr std::size_t kMaxWaitingCalls = 64;
    static void ActivateApp();
    static void LogAppEvent(std::string_view name, std::optional<float> valueToSum = std::nullopt,
                            const nlohmann::ordered_json& parameters = nlohmann::ordered_json::object());
    static void FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> done);

    // Forgets this launch (simulated process restart).
    static void Restart();
};

}  // namespace pawtrove::services
