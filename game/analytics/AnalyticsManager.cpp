#include "game/analytics/AnalyticsManager.h"
#include "engine/core/Globals.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/analytics/FirebaseEventMgr.h"
#include "game/analytics/RemoteConfigMgr.h"
#include "services/analytics/AnalyticsPlatform.h"
#include "services/analytics/EventAnalytics.h"
#include "services/analytics/RemoteConfig.h"

namespace pawtrove {

std::atomic<bool> AnalyticsManager::FirebaseInitialized{false};

namespace {

// Always from the server: a launch should see today's tuning, not a cache.
constexpr double kFetchCacheSeconds = 0;

void FetchData() {
    engine::Log::Info("FetchData........");
    services::RemoteConfig::FetchAsync(kFetchCacheSeconds, [](services::TaskResult result) {
        // Vendor worker thread: hand the outcome to the main thread.
        engine::MainThread::Post([result] {
            // These branches only choose the log line; whether values are activated depends on the
            // service's own fetch status, checked below.
            if (result.IsCanceled()) {
                engine::Log::Info("RetchCanceled");
            } else if (result.IsFaulted()) {
                engine::Log::Info("RetchFailed");
            } else if (result.IsCompleted()) {
                engine::Log::Info("RetchCompleted");
            }
            // The values take effect when this second request activates them;
            // nothing waits for it.
            if (services::RemoteConfig::LastFetchStatus() == services::FetchStatus::Success)
                services::RemoteConfig::FetchAndActivateAsync();
        });
    });
}

nlohmann::ordered_json RegisteredDefaults() {
    nlohmann::ordered_json defaults = nlohmann::ordered_json::object();
    // The visit writes each default with the type it holds, so numbers and strings stay distinct
    // in the JSON.
    for (const auto& key : RemoteConfigMgr::Keys())
        std::visit([&](const auto& v) { defaults[key.name] = v; }, key.registeredDefault);
    return defaults;
}

}  // namespace

AnalyticsManager::AnalyticsManager()
    : status_(std::make_shared<std::atomic<int>>(int(services::DependencyStatus::UnavailableOther))) {}

void AnalyticsManager::Start() {
    services::AnalyticsPlatform::CheckAndFixDependenciesAsync(
        [status = status_, self = engine::Ref<AnalyticsManager>(this)](services::DependencyStatus answer) {
            // Vendor worker thread: store the answer, act on the main thread.
            status->store(int(answer));
            engine::MainThread::Post([answer, self] {
                if (!self) {
                    engine::Log::Info(
                        "AnalyticsManager: gone before the analytics platform answered; not started");
                    return;
                }
                if (answer != services::DependencyStatus::Available) {
                    engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                                       services::DependencyStatusName(answer));
                    FirebaseEventMgr::ServiceUnavailable(services::DependencyStatusName(answer));
                    return;
                }
                services::EventAnalytics::SetAnalyticsCollectionEnabled(true);
                FirebaseInitialized = true;
                // What the game sent while the check ran (the first level's
                // start among it) goes out first, in order.
                FirebaseEventMgr::ServiceReady();
                services::RemoteConfig::SetDefaultsAsync(RegisteredDefaults());
                FetchData();
                services::EventAnalytics::LogEvent(services::EventAnalytics::kEventLogin);
            });
        });
}

namespace {
const bool kJoined = engine::Globals::Join("pawtrove::AnalyticsManager",
                                           [] { AnalyticsManager::FirebaseInitialized = false; });
}  // namespace

}  // namespace pawtrove
