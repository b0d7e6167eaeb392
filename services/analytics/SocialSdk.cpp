/*
 * Records social calls in the analytics log and holds those made too early in a WaitingCalls
 * queue. Init schedules a main-thread item that sets g_initialized and releases the queue; from
 * then on WhenInitialized runs calls at once. Restart puts both flags and the queue back.
 */
#include "services/analytics/SocialSdk.h"

#include <atomic>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "services/ServiceLog.h"
#include "services/analytics/ServiceScheduler.h"
#include "services/analytics/WaitingCalls.h"

namespace pawtrove::services {

namespace {
constexpr const char* kRecord = "analytics.jsonl";
constexpr const char* kService = "social";
const engine::NumberSetting kInitDelay{"analytics.social_init_delay", 0.2, {.min = 0}};
const engine::TextSetting kAppId{"analytics.facebook_app_id", "", {.secret = true}};

std::atomic<bool> g_initialized{false};
// Keeps the notice about waiting to one line per launch, however many calls are held.
std::atomic<bool> g_toldWaiting{false};

WaitingCalls& Waiting() {
    static auto* waiting =
        new WaitingCalls("SocialSdk", "calls", "the initialisation", SocialSdk::kMaxWaitingCalls);
    return *waiting;
}

// Runs the call now, or keeps it until the initialisation completes.
void WhenInitialized(std::function<void()> call) {
    if (g_initialized) {
        call();
        return;
    }
    // exchange returns the old value, so only the first caller logs, even when two threads arrive
    // together.
    if (!g_toldWaiting.exchange(true))
        engine::Log::Info("SocialSdk: not initialised yet; calls wait until it is");
    Waiting().Add(std::move(call));
}
}  // namespace

bool SocialSdk::IsInitialized() {
    return g_initialized;
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
    ServiceLog::Write(kRecord, kService, "Init");
    double delay = g_initialized ? 0.0 : kInitDelay.Get();
    ServiceScheduler::OnMainThread(delay, [done = std::move(onInitComplete)] {
        // Two Init calls made before the first completes both get here: the first does the work,
        // and each still runs its own callback.
        if (!g_initialized) {
            if (kAppId.Get().empty())
                engine::Log::Warning(
                    "SocialSdk: no app id configured (analytics.facebook_app_id); the local stand-in runs "
                    "without");
            // Set before Release, so a held call that makes another SDK call runs it at once
            // instead of adding it to a queue already emptied.
            g_initialized = true;
            ServiceLog::Write(kRecord, kService, "InitDone");
            Waiting().Release();
        }
        if (done) done();
    });
}

void SocialSdk::ActivateApp() {
    WhenInitialized([] { ServiceLog::Write(kRecord, kService, "ActivateApp"); });
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                            const nlohmann::ordered_json& parameters) {
    // Indexing an array or text by key would throw, so anything but an object becomes an empty
    // one.
    nlohmann::ordered_json p = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    if (valueToSum) p["_valueToSum"] = double(*valueToSum);
    // The name is copied because the caller's view may be gone by the time a held call runs.
    WhenInitialized(
        [name = std::string(name), p] { ServiceLog::Write(kRecord, kService, "LogAppEvent", name, p); });
}

void SocialSdk::FetchDeferredAppLinkData(std::function<void(const AppLinkResult&)> done) {
    WhenInitialized([done = std::move(done)]() mutable {
        ServiceLog::Write(kRecord, kService, "FetchDeferredAppLinkData");
        // Goes through the scheduler even when initialised, so done never runs inside the caller's
        // own call.
        ServiceScheduler::OnMainThread(0, [done = std::move(done)] {
            ServiceLog::Write(kRecord, kService, "FetchDeferredAppLinkDataDone", {}, {{"url", ""}});
            if (done) done(AppLinkResult{});
        });
    });
}

void SocialSdk::Restart() {
    g_initialized = false;
    g_toldWaiting = false;
    Waiting().Clear();
}

namespace {
// A fresh process starts the stand-in as Restart leaves it.
const bool kJoined = engine::Globals::Join("services::SocialSdk", &SocialSdk::Restart);
}  // namespace

}  // namespace pawtrove::services
