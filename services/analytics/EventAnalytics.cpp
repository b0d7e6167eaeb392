/*
 * Writes events to analytics.jsonl while one atomic switch is on. The shorter LogEvent overloads
 * build a JSON object and end in the overload taking parameters, the one place where the switch is
 * tested; events logged while it is off are dropped, not kept for later. A change of the switch is
 * itself recorded, even when it turns collection off. Restart turns collection on again.
 */
#include "services/analytics/EventAnalytics.h"

#include <atomic>

#include "engine/core/Globals.h"
#include "services/ServiceLog.h"

namespace pawtrove::services {

namespace {
std::atomic<bool> g_collection{true};
}

void EventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    g_collection = enabled;
    ServiceLog::Write("analytics.jsonl", "event_analytics", "SetAnalyticsCollectionEnabled", {},
                      {{"enabled", enabled}});
}

bool EventAnalytics::AnalyticsCollectionEnabled() {
    return g_collection;
}

void EventAnalytics::LogEvent(std::string_view name) {
    LogEvent(name, nlohmann::ordered_json::object());
}

void EventAnalytics::LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    p[std::string(parameterName)] = std::string(value);
    LogEvent(name, p);
}

void EventAnalytics::LogEvent(std::string_view name, std::string_view parameterName, double value) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // Kept as a JSON number, unlike the text overload: 2 becomes the floating-point 2.0, not "2".
    p[std::string(parameterName)] = value;
    LogEvent(name, p);
}

void EventAnalytics::LogEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
    if (!g_collection) return;
    ServiceLog::Write("analytics.jsonl", "event_analytics", "LogEvent", name, parameters);
}

void EventAnalytics::Restart() {
    g_collection = true;
}

namespace {
// A fresh process starts the stand-in as Restart leaves it.
const bool kJoined = engine::Globals::Join("services::EventAnalytics", &EventAnalytics::Restart);
}  // namespace

}  // namespace pawtrove::services
