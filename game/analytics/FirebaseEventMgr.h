#pragma once
// The event-analytics sink. Plain and one-parameter events wait for nothing:
// until the service is up (AnalyticsManager::FirebaseInitialized) they are
// dropped, not queued. Value and impression events go to the service as they
// are, whatever the flag says.
#include <string>

#include "game/analytics/AdImpressionData.h"

namespace pawtrove {

class FirebaseEventMgr {
public:
    static FirebaseEventMgr& Instance();

    // A plain event named p1.
    static void LogFirebaseAnalytics(const std::string& p1);
    // Event p1 with one text parameter p2 = p3.
    static void LogFirebaseAnalytics(const std::string& p1, const std::string& p2, const std::string& p3);
    // Event valueEvent with the service's "value" parameter.
    static void LogValue(const std::string& valueEvent, double value);
    // "ad_impression" and then "ad_impression2", each with ad_platform,
    // ad_source, ad_unit_name, ad_format, value and currency. adUnitId is not
    // used: the impression carries its own unit.
    static void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdImpressionData& impressionData);
};

}  // namespace pawtrove
