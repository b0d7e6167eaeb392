#include "game/analytics/FaceBookEventMgr.h"

#include "services/analytics/SocialSdk.h"

namespace pawtrove {

// The SDK keeps events made before its initialisation and sends them once it
// is up, so nothing is checked here.

void FaceBookEventMgr::LogEvent(const std::string& p1, float p2) {
    services::SocialSdk::LogAppEvent(p1, p2);
}

void FaceBookEventMgr::LogEvent(const std::string& p1) {
    services::SocialSdk::LogAppEvent(p1);
}

}  // namespace pawtrove
