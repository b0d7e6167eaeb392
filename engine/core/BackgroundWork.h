#pragma once
// Work the game runs beside the frame loop, such as an exchange with the
// leaderboard server on its worker thread. The input script's `wait` holds
// the frame loop until none is running, so a headless run (far faster than
// real time) sees a server's answer as soon as it has come, and no later.
#include <functional>

namespace engine {

class BackgroundWork {
  public:
    // The one check; an empty function removes it.
    static void SetBusyCheck(std::function<bool()> busy);
    static bool HasBusyCheck();
    // True while the check says work is running (false without a check).
    static bool Busy();
};

}  // namespace engine
