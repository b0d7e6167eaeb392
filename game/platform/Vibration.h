#pragma once
// The device's vibration motor as the desktop sees it: the record under
// AndroidBase::SetVibrator, which the game calls. Every request is logged
// and counted, so a headless run, the dump and the tests can see when the
// game buzzed. Callers check the player's "Vibrate" switch themselves.
// Main thread only.
#include <cstdint>

namespace pawtrove {

class Vibration {
  public:
    // One buzz of the given length (the game uses 5).
    static void Vibrate(int32_t milliseconds = 5);
    // Requests since start (or the last reset) and the last length asked for.
    static int32_t Count();
    static int32_t LastMilliseconds();
};

}  // namespace pawtrove
