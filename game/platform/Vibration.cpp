/*
 * Keeps a count of vibration requests and the length of the latest one, and logs each request.
 * Both values live in one global record, which reads as zero until the first request.
 */
#include "game/platform/Vibration.h"

#include <string>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"

namespace pawtrove {

namespace {
struct Buzzes {
    int32_t count = 0;
    int32_t lastMilliseconds = 0;
};
engine::Global<Buzzes> g_buzzes{"pawtrove::Vibration"};
}  // namespace

void Vibration::Vibrate(int32_t milliseconds) {
    ++g_buzzes->count;
    g_buzzes->lastMilliseconds = milliseconds;
    engine::Log::Info("Vibrate " + std::to_string(milliseconds));
}

int32_t Vibration::Count() {
    return g_buzzes->count;
}
int32_t Vibration::LastMilliseconds() {
    return g_buzzes->lastMilliseconds;
}

}  // namespace pawtrove
