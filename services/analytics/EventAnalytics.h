#pragma once
// Stand-in for the event-analytics service (the same vendor serves remote
// configuration). It records every event it receives as a line of
// analytics.jsonl, service "event_analytics", call "LogEvent".
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pawtrove::services {

class EventAnalytics {
  public:
    // The service's predefined login event and value parameter.
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kParameterValue = "value";

    // Collection is on until switched off; while off, events are discarded
    // as the real service does.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value);
    static void LogEvent(std::string_view name, std::string_view parameterName, double value);
    // Parameters in the order given (a JSON object of name -> text or number).
    static void LogEvent(std::string_view name, const nlohmann::ordered_json& parameters);

    // Forgets this launch (simulated process restart).
    static void Restart();
};

}  // namespace pawtrove::services
