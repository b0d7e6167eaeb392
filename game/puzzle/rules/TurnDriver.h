#pragma once
// Plays a level turn by turn over PlayLogic and keeps the state of every
// turn played, so that going back is choosing an earlier state: the one
// place undo is kept. No board, no animation, no engine.
//
// Play hands back what the turn did as events (PlayLogic.h); the board
// animates them and, after an undo or a restart, shows State() as it is.
// A state is a cheap copy (three id lists and a few counters), so keeping
// one per turn costs little even on the largest board.
//
// Redo is not offered: no screen asks for it.
//
// Main thread (or one thread per instance).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/puzzle/rules/Level.h"
#include "game/puzzle/rules/PlayLogic.h"

namespace pawtrove {

class TurnDriver {
  public:
    // An empty level until Start: nothing to claim, nothing to take back.
    TurnDriver();

    // Starts the level afresh and forgets every turn played.
    void Start(const GameLevel::Level& level);

    // The state after the last turn played (or taken back).
    const PlayLogic& State() const { return history_.back(); }
    // Turns that an undo can still take back.
    std::size_t TurnsPlayed() const { return history_.size() - 1; }

    // Plays the player's claim of the group and the computer's answer. The
    // claims in the order they were made; none, and nothing changes, when
    // the player may not claim the group.
    std::vector<TurnEvent> Play(int32_t groupId);

    // Takes back the last turn played (PlayLogic::TakenBackTo says where the
    // freed groups go). False, and nothing changes, when no turn is left.
    bool Undo();
    // Takes back every turn played.
    void Restart();

  private:
    // The start of the level, then the state after each turn, oldest first.
    std::vector<PlayLogic> history_;
};

}  // namespace pawtrove
