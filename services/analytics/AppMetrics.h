#pragma once
// Stand-in for the app-metrics service: activation with the app's API key,
// events with or without a parameter map, ad-revenue records and the upload
// of buffered events. Every call is recorded in analytics.jsonl (service
// "app_metrics"); the key itself is never written anywhere.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pawtrove::services {

// The service's ad-type codes.
enum class AdType : int { Banner = 1, Rewarded = 2, Interstitial = 3, Other = 4 };

struct AdRevenue {
    double revenue = 0;
    std::string currency;
    AdType adType = AdType::Banner;
    std::string adNetwork;
    std::string adUnitId;
    std::string adUnitName;
    std::string adPlacementId;
    std::string adPlacementName;
    std::string precision;
    // Free-form extra data for the report; empty = none.
    std::string payload;
};

class AppMetrics {
  public:
    // Once per launch; later calls are ignored. An empty key is accepted by
    // this stand-in with one warning line (the real service needs one).
    static void Activate(std::string_view apiKey);
    static bool IsActivated();

    // Reports made before activation wait for it, in order, as the vendor's
    // library buffers them: at most kMaxWaitingReports, past that the oldest
    // are dropped and counted in one line at the activation.
    static constexpr std::size_t kMaxWaitingReports = 256;
    static void ReportEvent(std::string_view name);
    static void ReportEvent(std::string_view name, const nlohmann::ordered_json& parameters);
    static void ReportAdRevenue(const AdRevenue& revenue);
    static void SendEventsBuffer();

    // Forgets this launch (simulated process restart).
    static void Restart();
};

}  // namespace pawtrove::services
