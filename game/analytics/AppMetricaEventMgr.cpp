/*
 * Forwards reports to the app-metrics service and activates that service when the scene component
 * awakes. The report methods are static and need no instance; the component matters for the
 * activation and for the warning about a missing sink. The Static forms check for the sink and
 * then call the matching LogEvent, so both routes end in the same service call.
 */
#include "game/analytics/AppMetricaEventMgr.h"
#include "engine/core/Globals.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "services/analytics/AppMetrics.h"

namespace pawtrove {

namespace {
// Marked secret because it is the app's key; it is read when Awake activates the service.
const engine::TextSetting kAppMetricaKey{"analytics.appmetrica_key", "", {.secret = true}};

// Said once while the sink is missing, not per report.
engine::Global<std::atomic<bool>> g_toldMissing{"pawtrove::AppMetricaEventMgr"};

// Without the component the report still goes to the service, which keeps
// it until the component's creation activates it: a report is never lost
// for coming early.
void NoteMissingSink() {
    if (AppMetricaEventMgr::Current()) return;
    // exchange returns the old value, so only the caller that turns the flag from false to true
    // logs, even if two threads arrive together. Awake clears it again.
    if (!g_toldMissing->exchange(true))
        engine::Log::Warning(
            "AppMetricaEventMgr not inited! Reports go to the app-metrics service, which keeps them "
            "until it is activated");
}
}  // namespace

void AppMetricaEventMgr::Awake() {
    // Paired with Release in OnDestroy.
    Claim(this);
    *g_toldMissing = false;
    // If the component is created again, the service is already active and keeps its first
    // activation.
    if (!services::AppMetrics::IsActivated()) services::AppMetrics::Activate(kAppMetricaKey.Get());
}

void AppMetricaEventMgr::OnDestroy() {
    Release(this);
}

void AppMetricaEventMgr::LogEvent(const std::string& eventStr) {
    services::AppMetrics::ReportEvent(eventStr);
}

void AppMetricaEventMgr::LogEvent(const std::string& eventStr, const std::string& p1, const std::string& p2) {
    // Becomes an object with one member: p1 "default" and p2 "007" give {"default": "007"}.
    nlohmann::ordered_json params;
    params[p1] = p2;
    services::AppMetrics::ReportEvent(eventStr, params);
}

void AppMetricaEventMgr::StaticLogEvent(const std::string& eventStr) {
    NoteMissingSink();
    LogEvent(eventStr);
}

void AppMetricaEventMgr::StaticLogEvent(const std::string& eventStr, const std::string& p1,
                                        const std::string& p2) {
    NoteMissingSink();
    LogEvent(eventStr, p1, p2);
}

void AppMetricaEventMgr::SendEventBuff() {
    NoteMissingSink();
    services::AppMetrics::SendEventsBuffer();
}

// Does not call NoteMissingSink, so a missing component is not logged from here.
void AppMetricaEventMgr::ReportAdRevenue(AdRevenueFormat format, const AdImpressionData& impression) {
    services::AdRevenue r;
    r.revenue = impression.revenue;
    r.currency = "USD";
    // With no default label, the compiler can warn when a new format has no case here.
    switch (format) {
        case AdRevenueFormat::Banner:
            r.adType = services::AdType::Banner;
            break;
        case AdRevenueFormat::Interstitial:
            r.adType = services::AdType::Interstitial;
            break;
        case AdRevenueFormat::Rewarded:
            r.adType = services::AdType::Rewarded;
            break;
        case AdRevenueFormat::Other:
            r.adType = services::AdType::Other;
            break;
    }
    r.adNetwork = impression.networkName;
    r.adUnitId = impression.adUnitIdentifier;
    // The impression carries no separate unit name, so the identifier fills both fields.
    r.adUnitName = impression.adUnitIdentifier;
    r.adPlacementId = impression.placement;
    r.adPlacementName = impression.adFormat;
    r.precision = impression.revenuePrecision;
    services::AppMetrics::ReportAdRevenue(r);
}

}  // namespace pawtrove
