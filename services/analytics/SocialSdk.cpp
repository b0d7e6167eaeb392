/*
 * Gates every report and lookup on one flag, g_initialized, which is set inside the callback that
 * Init queues on ServiceScheduler. Until that callback has run, the other calls log a warning and
 * return; afterwards they write a record. Answers go through the scheduler too, so a caller's
 * callback runs in a later frame, not inside the call that asked.
 */
#include "services/analytics/SocialSdk.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "services/ServiceLog.h"
#include "services/analytics/ServiceScheduler.h"

namespace pawtrove::services {

namespace {
constexpr const char* kRecord = "analytics.jsonl";
constexpr const char* kService = "social";
std::atomic<bool> g_initialized{false};

bool Ready(std::string_view what) {
    if (g_initialized) return true;
    engine::Log::Warning("SocialSdk: not initialised; " + std::string(what) + " dropped");
    return false;
}
}  // namespace

bool SocialSdk::IsInitialized() { return g_initialized; }

void SocialSdk::Init(std::function<void()> onInitComplete) {
    ServiceLog::Write(kRecord, kService, "Init");
    double delay = g_initialized ? 0.0 : engine::Settings::GetNumber("analytics.social_init_delay", 0.2);
    ServiceScheduler::OnMainThread(delay, [done = std::move(onInitComplete)] {
        // Two Init calls made before the first completes both queue a callback. The second finds
        // the flag set, so it skips the warning and InitDone but still calls its own done.
        if (!g_initialized) {
            if (engine::Settings::GetString("analytics.facebook_app_id", "").empty())
                engine::Log::Warning("SocialSdk: no app id configured (analytics.facebook_app_id); the local stand-in runs without");
            // Set before done runs, so done can already call ActivateApp or LogAppEvent.
            g_initialized = true;
            ServiceLog::Write(kRecord, kService, "InitDone");
        }
        if (done) done();
    });
}

void SocialSdk::ActivateApp() {
    if (!Ready("app activation")) return;
    ServiceLog::Write(kRecord, kService, "ActivateApp");
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                            const nlohmann::ordered_json& parameters) {
    if (!Ready("event \"" + std::string(name) + "\"")) return;
    // Anything but an object is replaced by an empty one, since adding a string key to an array or
    // text would throw.
    nlohmann::ordered_json p = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    if (valueToSum) p["_valueToSum"] = double(*valueToSum);
    ServiceLog::Write(kRecord, kService, "LogAppEvent", name, p);
}

void SocialSdk::FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> done) {
    // When dropped here, done is never called.
    if (!Ready("app link lookup")) return;
    ServiceLog::Write(kRecord, kService, "FetchDeferredAppLinkData");
    ServiceScheduler::OnMainThread(0, [done = std::move(done)] {
        ServiceLog::Write(kRecord, kService, "FetchDeferredAppLinkDataDone", {}, {{"url", ""}});
        if (done) done(AppLinkResult{});
    });
}

void SocialSdk::Restart() { g_initialized = false; }

}  // namespace pawtrove::services
