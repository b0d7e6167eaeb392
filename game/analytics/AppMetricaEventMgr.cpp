/*
 * Forwards events and ad revenue to the app-metrics service. Awake registers the component and
 * activates the service, and the Static forms and the buffer flush check that registration before
 * passing anything on. LogEvent and ReportAdRevenue skip the check and call the service directly.
 */
#include "game/analytics/AppMetricaEventMgr.h"

#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "services/analytics/AppMetrics.h"

namespace pawtrove {

engine::Ref<AppMetricaEventMgr> AppMetricaEventMgr::instance_;

namespace {
bool SinkReady() {
    if (AppMetricaEventMgr::Instance()) return true;
    engine::Log::Error("AppMetricaEventMgr not inited!");
    return false;
}
}  // namespace

AppMetricaEventMgr* AppMetricaEventMgr::Instance() { return instance_.Get(); }

void AppMetricaEventMgr::Awake() {
    // A later component replaces an earlier one here, so the newest one is the registered sink.
    instance_ = this;
    // Activation belongs to the service, not to this component, so a second Awake must not repeat
    // it.
    if (!services::AppMetrics::IsActivated())
        services::AppMetrics::Activate(engine::Settings::GetString("analytics.appmetrica_key", ""));
}

void AppMetricaEventMgr::OnDestroy() {
    // Clears the registration only if it is still this component's; otherwise destroying an old
    // one would unregister its replacement.
    if (instance_ == this) instance_.Reset();
}

void AppMetricaEventMgr::LogEvent(const std::string& eventStr) { services::AppMetrics::ReportEvent(eventStr); }

void AppMetricaEventMgr::LogEvent(const std::string& eventStr, const std::string& p1, const std::string& p2) {
    nlohmann::ordered_json params;
    // The first string becomes the key: "level" and "3" give {"level": "3"}, with the value sent
    // as text.
    params[p1] = p2;
    services::AppMetrics::ReportEvent(eventStr, params);
}

void AppMetricaEventMgr::StaticLogEvent(const std::string& eventStr) {
    if (!SinkReady()) return;
    LogEvent(eventStr);
}

void AppMetricaEventMgr::StaticLogEvent(const std::string& eventStr, const std::string& p1, const std::string& p2) {
    if (!SinkReady()) return;
    LogEvent(eventStr, p1, p2);
}

void AppMetricaEventMgr::SendEventBuff() {
    if (!SinkReady()) return;
    services::AppMetrics::SendEventsBuffer();
}

void AppMetricaEventMgr::ReportAdRevenue(AdRevenueFormat format, const AdImpressionData& impression) {
    services::AdRevenue r;
    r.revenue = impression.revenue;
    r.currency = "USD";
    switch (format) {
        case AdRevenueFormat::Banner: r.adType = services::AdType::Banner; break;
        case AdRevenueFormat::Interstitial: r.adType = services::AdType::Interstitial; break;
        case AdRevenueFormat::Rewarded: r.adType = services::AdType::Rewarded; break;
        case AdRevenueFormat::Other: r.adType = services::AdType::Other; break;
    }
    r.adNetwork = impression.networkName;
    r.adUnitId = impression.adUnitIdentifier;
    // The impression carries no separate unit name, so the identifier fills both fields; likewise
    // the format name stands in as the placement name below.
    r.adUnitName = impression.adUnitIdentifier;
    r.adPlacementId = impression.placement;
    r.adPlacementName = impression.adFormat;
    r.precision = impression.revenuePrecision;
    services::AppMetrics::ReportAdRevenue(r);
}

}  // namespace pawtrove
