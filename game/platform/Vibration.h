#pragma once
// The device's vibration motor. The phone build hands the request to the
// Android side; until that bridge exists here every request is logged and
// counted, so a headless run and the tests can see when the game buzzed.
// Callers check the player's "Vibrate" switch themselves. Main thread only.
#include <cstdint>

namespace pawtrove {

class Vibration {
  public:
    // One buzz of the given length (the game uses 5).
    static void Vibrate(int32_t milliseconds = 5);
    // Requests since start (or the last reset) and the last length asked for.
    static int32_t Count();
    static int32_t LastMilliseconds();
    static void ResetForTests();
};

}  // namespace pawtrove
