#pragma once
// The app-metrics sink, a scene component of the start scene. The hub's
// reports go through the Static forms; LogEvent is the direct form (the
// first-open report uses it). Both reach the service, which keeps reports
// made before its activation and sends them, in order, once activated.
//
// At its creation the component also activates the app-metrics service with
// the app's key from the settings (analytics.appmetrica_key): the vendor's own
// start-up component has no counterpart in this engine, and every report
// after this point must find the service up.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Object.h"
#include "game/analytics/AdImpressionData.h"

namespace pawtrove {

class AppMetricaEventMgr : public engine::Component, public engine::SceneOwned<AppMetricaEventMgr> {
  public:
    const char* TypeName() const override { return "AppMetricaEventMgr"; }

    // Report to the service without looking for the sink.
    static void LogEvent(const std::string& eventStr);
    static void LogEvent(const std::string& eventStr, const std::string& p1, const std::string& p2);
    // The hub's forms: without the sink, the line "AppMetricaEventMgr not
    // inited!" (once until a sink comes) and the report goes to the service,
    // which holds it until activated.
    static void StaticLogEvent(const std::string& eventStr);
    static void StaticLogEvent(const std::string& eventStr, const std::string& p1, const std::string& p2);
    // Upload the buffered events now (the hub's flush).
    static void SendEventBuff();
    // The service's ad-revenue record of one paid impression.
    static void ReportAdRevenue(AdRevenueFormat format, const AdImpressionData& impression);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace pawtrove
