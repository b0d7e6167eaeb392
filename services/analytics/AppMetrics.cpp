/*
 * Records metrics calls as lines of analytics.jsonl and holds them back until Activate has run.
 * Each report packs its data into a closure for WhenActive, which runs it at once when activated
 * and otherwise queues it in one shared WaitingCalls. Activate writes its own record before it
 * releases the queue, so its line precedes those of the waiting reports. Restart lowers both flags
 * and clears the queue.
 */
#include "services/analytics/AppMetrics.h"

#include <atomic>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "services/ServiceLog.h"
#include "services/analytics/WaitingCalls.h"

namespace pawtrove::services {

namespace {
constexpr const char* kRecord = "analytics.jsonl";
constexpr const char* kService = "app_metrics";
std::atomic<bool> g_activated{false};
std::atomic<bool> g_toldWaiting{false};

WaitingCalls& Waiting() {
    // Allocated once and not deleted, so the queue outlives the destructors of other statics at
    // exit.
    static auto* waiting =
        new WaitingCalls("AppMetrics", "reports", "the activation", AppMetrics::kMaxWaitingReports);
    return *waiting;
}

// Runs the report now, or keeps it for the activation.
void WhenActive(std::function<void()> report) {
    if (g_activated) {
        report();
        return;
    }
    // exchange returns the old value, so only the first report that waits logs this line, even
    // when two threads arrive together; Restart arms it again.
    if (!g_toldWaiting.exchange(true))
        engine::Log::Info("AppMetrics: not activated yet; reports wait for the activation");
    Waiting().Add(std::move(report));
}
}  // namespace

void AppMetrics::Activate(std::string_view apiKey) {
    if (g_activated) return;
    if (apiKey.empty())
        engine::Log::Warning(
            "AppMetrics: no API key configured (analytics.appmetrica_key); the local stand-in runs without");
    // Raised before the queue is released, so a report made from here on runs directly instead of
    // joining the queue.
    g_activated = true;
    ServiceLog::Write(kRecord, kService, "Activate");
    Waiting().Release();
}

bool AppMetrics::IsActivated() {
    return g_activated;
}

void AppMetrics::ReportEvent(std::string_view name) {
    ReportEvent(name, nlohmann::ordered_json::object());
}

void AppMetrics::ReportEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
    // The closure may run long after the caller's text is gone, so it owns a string copy of the
    // view.
    WhenActive([name = std::string(name), parameters] {
        ServiceLog::Write(kRecord, kService, "ReportEvent", name, parameters);
    });
}

void AppMetrics::ReportAdRevenue(const AdRevenue& r) {
    nlohmann::ordered_json p;
    p["revenue"] = r.revenue;
    p["currency"] = r.currency;
    p["ad_type"] = int(r.adType);
    p["ad_network"] = r.adNetwork;
    p["ad_unit_id"] = r.adUnitId;
    p["ad_unit_name"] = r.adUnitName;
    p["ad_placement_id"] = r.adPlacementId;
    p["ad_placement_name"] = r.adPlacementName;
    p["precision"] = r.precision;
    if (!r.payload.empty()) p["payload"] = r.payload;
    WhenActive([p] { ServiceLog::Write(kRecord, kService, "ReportAdRevenue", {}, p); });
}

void AppMetrics::SendEventsBuffer() {
    WhenActive([] { ServiceLog::Write(kRecord, kService, "SendEventsBuffer"); });
}

void AppMetrics::Restart() {
    g_activated = false;
    g_toldWaiting = false;
    Waiting().Clear();
}

namespace {
// A fresh process starts the stand-in as Restart leaves it.
const bool kJoined = engine::Globals::Join("services::AppMetrics", &AppMetrics::Restart);
}  // namespace

}  // namespace pawtrove::services
