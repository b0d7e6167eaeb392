/*
 * Writes app-metrics calls to the analytics record, gated by a single activation flag. The
 * reporting and upload methods pass through Ready first, so a call made before Activate leaves a
 * warning and no record line. Activate therefore has to come before the first report, and again
 * after Restart, which clears the flag.
 */
#include "services/analytics/AppMetrics.h"

#include <atomic>

#include "engine/core/Log.h"
#include "services/ServiceLog.h"

namespace pawtrove::services {

namespace {
constexpr const char* kRecord = "analytics.jsonl";
constexpr const char* kService = "app_metrics";
std::atomic<bool> g_activated{false};

bool Ready(std::string_view what) {
    if (g_activated) return true;
    engine::Log::Warning("AppMetrics: not activated; " + std::string(what) + " dropped");
    return false;
}
}  // namespace

void AppMetrics::Activate(std::string_view apiKey) {
    if (g_activated) return;
    // An empty key only adds a warning; activation still goes through.
    if (apiKey.empty())
        engine::Log::Warning("AppMetrics: no API key configured (analytics.appmetrica_key); the local stand-in runs without");
    g_activated = true;
    ServiceLog::Write(kRecord, kService, "Activate");
}

bool AppMetrics::IsActivated() { return g_activated; }

// Forwards an empty object, so both overloads share one activation check and one record format.
void AppMetrics::ReportEvent(std::string_view name) { ReportEvent(name, nlohmann::ordered_json::object()); }

void AppMetrics::ReportEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
    if (!Ready("event \"" + std::string(name) + "\"")) return;
    ServiceLog::Write(kRecord, kService, "ReportEvent", name, parameters);
}

void AppMetrics::ReportAdRevenue(const AdRevenue& r) {
    if (!Ready("ad revenue report")) return;
    nlohmann::ordered_json p;
    p["revenue"] = r.revenue;
    p["currency"] = r.currency;
    // Recorded as the enum's number, so a rewarded advert appears as 2. Renumbering AdType would
    // change what existing records mean.
    p["ad_type"] = int(r.adType);
    p["ad_network"] = r.adNetwork;
    p["ad_unit_id"] = r.adUnitId;
    p["ad_unit_name"] = r.adUnitName;
    p["ad_placement_id"] = r.adPlacementId;
    p["ad_placement_name"] = r.adPlacementName;
    p["precision"] = r.precision;
    // The member is left out when there is no payload, so a reader of the record must treat it as
    // optional.
    if (!r.payload.empty()) p["payload"] = r.payload;
    ServiceLog::Write(kRecord, kService, "ReportAdRevenue", {}, p);
}

void AppMetrics::SendEventsBuffer() {
    if (!Ready("upload request")) return;
    ServiceLog::Write(kRecord, kService, "SendEventsBuffer");
}

void AppMetrics::Restart() { g_activated = false; }

}  // namespace pawtrove::services
