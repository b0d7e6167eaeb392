#pragma once
// Counts launches, login days and 24-hour windows once per launch, and
// formats countdowns.
#include <string>

#include "engine/core/Globals.h"

namespace pawtrove {

class GameTimeMgr : public engine::Singleton<GameTimeMgr> {
  public:
    explicit GameTimeMgr(Key key) : Singleton(key) {}
    // Once per process start, when the start scene is created.
    void LoginGame();
    // h:mm:ss with the hours given at least two digits: 59 -> "00:00:59",
    // 36000 -> "10:00:00", 360000 -> "100:00:00".
    static std::string SecondsToHour(int second);
};

}  // namespace pawtrove
