#pragma once
// The second app-metrics hook (scene component without state). No such
// service is wired in this build: the ad manager's calls are accepted and do
// nothing.
#include <string>

#include "engine/core/Component.h"

namespace pawtrove {

class MyTrackerEventMgr : public engine::Component {
  public:
    const char* TypeName() const override { return "MyTrackerEventMgr"; }

    static void LogEvent(const std::string& /*eventStr*/) {}
    static void LogEvent(const std::string& /*eventStr*/, const std::string& /*p1*/,
                         const std::string& /*p2*/) {}
    static void StaticLogEvent(const std::string& /*eventStr*/) {}
    static void StaticLogEvent(const std::string& /*eventStr*/, const std::string& /*p1*/,
                               const std::string& /*p2*/) {}
    static void SendEventBuff() {}
};

}  // namespace pawtrove
