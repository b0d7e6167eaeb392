/*
 * Keeps a process-wide count and the last requested length, and writes one log line per request; a
 * length of 0 or below is recorded like any other.
 */
#include "game/platform/Vibration.h"

#include <string>

#include "engine/core/Log.h"

namespace pawtrove {

namespace {
int32_t count = 0;
int32_t lastMilliseconds = 0;
}  // namespace

void Vibration::Vibrate(int32_t milliseconds) {
    ++count;
    lastMilliseconds = milliseconds;
    engine::Log::Info("Vibrate " + std::to_string(milliseconds));
}

int32_t Vibration::Count() { return count; }
int32_t Vibration::LastMilliseconds() { return lastMilliseconds; }
void Vibration::ResetForTests() {
    count = 0;
    lastMilliseconds = 0;
}

}  // namespace pawtrove
