#pragma once
// Events to the social network's SDK. Nothing in the game calls it today; it
// is kept so a campaign can start reporting without new plumbing. Events sent
// before the SDK is initialised wait in the SDK and go out once it is.
#include <string>

#include "engine/core/Globals.h"

namespace pawtrove {

class FaceBookEventMgr : public engine::Singleton<FaceBookEventMgr> {
  public:
    explicit FaceBookEventMgr(Key key) : Singleton(key) {}
    // App event p1 with the value p2 to sum.
    static void LogEvent(const std::string& p1, float p2);
    static void LogEvent(const std::string& p1);
};

}  // namespace pawtrove
