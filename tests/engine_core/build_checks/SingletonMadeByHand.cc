// Built by the engine_core build checks, twice: as it stands it must build;
// with MADE_BY_HAND a singleton's instance made outside Instance() must not.
#include "engine/core/Globals.h"

class Scoreboard : public engine::Singleton<Scoreboard> {
  public:
    explicit Scoreboard(Key key) : Singleton(key) {}
    int best = 0;
};

int Best() {
#ifdef MADE_BY_HAND
    static Scoreboard board;  // a second, private copy the registry never resets
    return board.best;
#else
    return Scoreboard::Instance().best;
#endif
}
