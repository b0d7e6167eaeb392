/*
 * Decides for each event whether it is sent now, kept for later or dropped. The log methods pack
 * their service call into a closure and hand it to Send, which looks at the initialised flag, then
 * the failure verdict, then the waiting queue. AnalyticsManager settles the wait through
 * ServiceReady or ServiceUnavailable, and Restart returns the queue and both flags to their
 * starting state.
 */
#include "game/analytics/FirebaseEventMgr.h"
#include "engine/core/Globals.h"

#include <atomic>
#include <functional>

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsManager.h"
#include "services/analytics/EventAnalytics.h"
#include "services/analytics/WaitingCalls.h"

namespace pawtrove {

namespace {

services::WaitingCalls& Waiting() {
    // Built on first use and deliberately not deleted, so an event sent during static destruction
    // still finds a live queue.
    static auto* waiting = new services::WaitingCalls(
        "FirebaseEventMgr", "events", "the analytics service was up", FirebaseEventMgr::kMaxWaitingEvents);
    return *waiting;
}

// Set when the platform check of this launch failed: nothing will be sent.
std::atomic<bool> g_unavailable{false};
// The wait is said once per launch, not per event.
std::atomic<bool> g_toldWaiting{false};

// needsService: a plain or one-parameter event, which only the initialised
// service may take.
void Send(std::function<void()> send, bool needsService) {
    // Tested before g_unavailable, so an initialised service takes events whatever the verdict
    // says.
    if (AnalyticsManager::FirebaseInitialized) {
        // Something set the flag without telling us: the waiting go first.
        if (!Waiting().Empty()) Waiting().Release();
        send();
        return;
    }
    // After a failed check nothing is queued, since no release would follow; value and impression
    // events still go straight to the service.
    if (g_unavailable) {
        if (!needsService) send();
        return;
    }
    // With an empty queue there is nothing to overtake, so a value event need not wait.
    if (!needsService && Waiting().Empty()) {
        send();
        return;
    }
    if (!g_toldWaiting.exchange(true))
        engine::Log::Info("FirebaseEventMgr: analytics not initialised yet; events wait until it is");
    // The second argument is true for value and impression events, which can do without the
    // initialised service.
    Waiting().Add(std::move(send), !needsService);
}

}  // namespace

void FirebaseEventMgr::LogFirebaseAnalytics(const std::string& p1) {
    // Captures by copy, because the closure may run long after the caller's string is gone.
    Send([p1] { services::EventAnalytics::LogEvent(p1); }, true);
}

void FirebaseEventMgr::LogFirebaseAnalytics(const std::string& p1, const std::string& p2,
                                            const std::string& p3) {
    Send([p1, p2, p3] { services::EventAnalytics::LogEvent(p1, p2, p3); }, true);
}

void FirebaseEventMgr::LogValue(const std::string& valueEvent, double value) {
    Send(
        [valueEvent, value] {
            services::EventAnalytics::LogEvent(valueEvent, services::EventAnalytics::kParameterValue, value);
        },
        false);
}

void FirebaseEventMgr::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/,
                                            const AdImpressionData& impressionData) {
    nlohmann::ordered_json p;
    p["ad_platform"] = "AppLovin";
    p["ad_source"] = impressionData.networkName;
    p["ad_unit_name"] = impressionData.adUnitIdentifier;
    p["ad_format"] = impressionData.adFormat;
    p["value"] = impressionData.revenue;
    p["currency"] = "USD";
    // One closure holds both events, so they wait as a pair and keep their order.
    Send(
        [p] {
            services::EventAnalytics::LogEvent("ad_impression", p);
            services::EventAnalytics::LogEvent("ad_impression2", p);
        },
        false);
}

void FirebaseEventMgr::ServiceReady() {
    Waiting().Release();
}

void FirebaseEventMgr::ServiceUnavailable(const std::string& statusName) {
    // Set before the queue is refused, so that from here on Send drops plain events instead of
    // queueing them.
    g_unavailable = true;
    Waiting().Refuse("the analytics platform is unavailable (" + statusName + ")");
}

// Leaves FirebaseInitialized alone; AnalyticsManager resets that flag through its own Join.
void FirebaseEventMgr::Restart() {
    Waiting().Clear();
    g_unavailable = false;
    g_toldWaiting = false;
}

namespace {
const bool kJoined = engine::Globals::Join("pawtrove::FirebaseEventMgr waiting", &FirebaseEventMgr::Restart);
}  // namespace

}  // namespace pawtrove
