#pragma once
// The event-analytics sink. The service may only be used once the platform
// check has answered (AnalyticsManager::FirebaseInitialized), about half a
// second into a launch, while the first level starts in the first frame: so
// events sent before then wait here, in order, and go out when
// AnalyticsManager reports the service up. At most kMaxWaitingEvents wait;
// past that the oldest are dropped, counted in one log line. When the
// platform turns out unavailable the waiting plain and one-parameter events
// are dropped (one line) and later ones are dropped silently, as the service
// is not used in that launch.
// Value and impression events never needed the flag: they go to the service
// at once, or behind the waiting events when some wait, so order holds.
#include <cstddef>
#include <string>

#include "engine/core/Globals.h"
#include "game/analytics/AdImpressionData.h"

namespace pawtrove {

class FirebaseEventMgr : public engine::Singleton<FirebaseEventMgr> {
  public:
    explicit FirebaseEventMgr(Key key) : Singleton(key) {}

    static constexpr std::size_t kMaxWaitingEvents = 256;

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

    // Called by AnalyticsManager on the main thread: the service is up (after
    // FirebaseInitialized is set), or will not be in this launch.
    static void ServiceReady();
    static void ServiceUnavailable(const std::string& statusName);
    // Forgets the waiting events and the verdict (a simulated process restart).
    static void Restart();
};

}  // namespace pawtrove
