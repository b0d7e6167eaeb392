/*
 * Passes app events to the social SDK once it is initialised. The check is made per event, so
 * sending begins with the first event after initialisation, and earlier ones are not replayed.
 */
#include "game/analytics/FaceBookEventMgr.h"

#include <atomic>

#include "engine/core/Log.h"
#include "services/analytics/SocialSdk.h"

namespace pawtrove {

namespace {
std::atomic<bool> g_toldDropping{false};

bool MaySend() {
    if (services::SocialSdk::IsInitialized()) return true;
    // The exchange returns the old value, so just one caller logs the line, even if several
    // threads drop events together.
    if (!g_toldDropping.exchange(true))
        engine::Log::Info("FaceBookEventMgr: social SDK not initialised; events are dropped until it is");
    return false;
}
}  // namespace

FaceBookEventMgr& FaceBookEventMgr::Instance() {
    static FaceBookEventMgr instance;
    return instance;
}

void FaceBookEventMgr::LogEvent(const std::string& p1, float p2) {
    if (!MaySend()) return;
    services::SocialSdk::LogAppEvent(p1, p2);
}

void FaceBookEventMgr::LogEvent(const std::string& p1) {
    if (!MaySend()) return;
    services::SocialSdk::LogAppEvent(p1);
}

}  // namespace pawtrove
