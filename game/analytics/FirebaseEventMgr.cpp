/*
 * Sends events to the event-analytics service by two routes. Plain and one-parameter events pass a
 * gate that AnalyticsManager opens during start-up, while value and impression events go straight
 * to the service. Nothing is stored here, so a dropped event is lost.
 */
#include "game/analytics/FirebaseEventMgr.h"

#include <atomic>

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsManager.h"
#include "services/analytics/EventAnalytics.h"

namespace pawtrove {

namespace {

// Early events of every launch are lost by design; say so once, not per event.
std::atomic<bool> g_toldDropping{false};

bool MaySend() {
    if (AnalyticsManager::FirebaseInitialized) return true;
    // Setting and testing the flag in one atomic step keeps the notice to one per process,
    // whichever thread drops an event first.
    if (!g_toldDropping.exchange(true))
        engine::Log::Info("FirebaseEventMgr: analytics not initialised yet; events are dropped until it is");
    return false;
}

}  // namespace

FirebaseEventMgr& FirebaseEventMgr::Instance() {
    static FirebaseEventMgr instance;
    return instance;
}

void FirebaseEventMgr::LogFirebaseAnalytics(const std::string& p1) {
    if (!MaySend()) return;
    services::EventAnalytics::LogEvent(p1);
}

void FirebaseEventMgr::LogFirebaseAnalytics(const std::string& p1, const std::string& p2, const std::string& p3) {
    if (!MaySend()) return;
    services::EventAnalytics::LogEvent(p1, p2, p3);
}

// No gate here: a value reported before start-up has finished is still handed to the service.
void FirebaseEventMgr::LogValue(const std::string& valueEvent, double value) {
    services::EventAnalytics::LogEvent(valueEvent, services::EventAnalytics::kParameterValue, value);
}

void FirebaseEventMgr::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/, const AdImpressionData& impressionData) {
    nlohmann::ordered_json p;
    p["ad_platform"] = "AppLovin";
    p["ad_source"] = impressionData.networkName;
    p["ad_unit_name"] = impressionData.adUnitIdentifier;
    p["ad_format"] = impressionData.adFormat;
    p["value"] = impressionData.revenue;
    p["currency"] = "USD";
    // Both events carry the same parameters, so one impression of 0.02 USD is reported under each
    // name; adding the two together would count it twice.
    services::EventAnalytics::LogEvent("ad_impression", p);
    services::EventAnalytics::LogEvent("ad_impression2", p);
}

}  // namespace pawtrove
