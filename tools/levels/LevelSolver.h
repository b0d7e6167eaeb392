#pragma once
// Perfect play of one level under the game's own rules.
//
// The computer's side never chooses: its answer to each claim is fixed by
// the rules (PlayLogic), so a level is a one-player search over the player's
// claims. The solver replays every line of play through PlayLogic itself and
// remembers each position it has finished, so no rule is restated here.
//
// A position is remembered by which side holds each group and, for free
// groups that share their cell count with another group, how recently the
// computer took a group bordering them. That recency is all the computer's
// tie-break looks at (largest group first; among equals, the one bordering
// its most recently taken group; then the level's group order, which a game
// without undo never changes), so two lines of play that agree on it play on
// identically and share one entry.
//
// "Win" is the result screen's rule: once every cell is taken, the player's
// side holds at least as many cells as the computer's (a tie is a win).
#include <atomic>
#include <cstdint>
#include <vector>

#include "game/puzzle/rules/Level.h"

namespace pawtrove {

struct FirstMove {
    int32_t groupId = 0;
    bool wins = false;  // perfect play after this claim wins
};

struct SolveReport {
    int32_t width = 0;
    int32_t height = 0;
    int32_t groups = 0;
    int32_t totalCells = 0;  // cells held by groups: what the two sides share at the end
    // Perfect play. A level whose start offers the player no claim while
    // cells are still free can never end: it has no best line and is lost.
    bool playable = true;
    int32_t bestCells = 0;
    double bestShare = 0.0;  // bestCells / totalCells
    bool winnable = false;
    std::vector<int32_t> bestLine;  // the player's claims of one best line
    // Taking the hint's group on every turn.
    bool hintWins = false;
    int32_t hintCells = 0;
    double hintShare = 0.0;
    std::vector<int32_t> hintLine;
    std::vector<FirstMove> firstMoves;  // every legal opening claim, in tip order
    int32_t winningFirstMoves = 0;
    // False when the search gave up at its position limit: the figures of
    // perfect play are then not to be trusted and bestLine is empty (the
    // hint's figures are exact).
    bool complete = true;
    uint64_t positions = 0;  // positions remembered by the search
    double seconds = 0.0;
};

// Taking the hint's group (the largest free group bordering the player,
// ties as the rules break them) on every turn.
struct HintPlay {
    bool wins = false;
    int32_t cells = 0;
    std::vector<int32_t> line;
};

class LevelSolver {
  public:
    static HintPlay PlayHint(const GameLevel::Level& level);
    // The level must keep the level rules (LevelValidator::CheckLevel): the
    // tool checks first. `positionLimit` caps the positions remembered (a
    // position is searched at most a few times, so this caps the work and
    // the memory, 140 to 190 bytes a position); 0 searches to the end,
    // however long that takes. The generator sets one so that a rare
    // stubborn board is dropped, not waited on.
    // `stop`, when given, may be set from another thread to end the search
    // early (an editor whose board changed meanwhile): the report then reads
    // as one that gave up (complete false).
    static SolveReport Solve(const GameLevel::Level& level, uint64_t positionLimit = 0,
                             const std::atomic<bool>* stop = nullptr);
};

}  // namespace pawtrove
