// Cost of the territory rules on a full 15 x 15 board cut into many small
// groups. Goal: one whole turn (the player's claim and the computer's answer)
// in at most 50 microseconds.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/puzzle/rules/PlayLogic.h"
#include "tests/game_rules/BoardSketch.h"

using pawtrove::PlayLogic;

namespace {

constexpr int32_t kSide = 15;
constexpr int32_t kGroups = 70;  // about three cells a group

const GameLevel::Level& Board() {
    static const GameLevel::Level level = pawtrove::test::GrownBoard(kSide, kSide, kGroups, 20240611u);
    return level;
}

// The state after `turns` turns in which the player takes the hint's group:
// range 0 is the opening, range 8 a board well into play.
PlayLogic StateAfter(int turns) {
    PlayLogic logic;
    logic.Init(Board());
    for (int i = 0; i < turns && !logic.IsOver(); ++i) logic.PlayTurn(logic.GetAnimalsNextGroupIdByHint());
    return logic;
}

// One turn as the board's turn cycle asks for it: the turn with its events
// (every claim with its layers and the state after it) and, when the player
// moves next, the tips.
void BM_BoardTurn(benchmark::State& state) {
    const PlayLogic start = StateAfter(int(state.range(0)));
    const int32_t move = start.GetAnimalsTipGroupIds().front();
    for (auto _ : state) {
        PlayLogic logic = start;
        std::vector<pawtrove::TurnEvent> events;
        logic.PlayTurn(move, &events);
        if (logic.AwaitsPlayer()) {
            auto tips = logic.GetAnimalsTipPositions();
            benchmark::DoNotOptimize(tips);
        }
        benchmark::DoNotOptimize(events);
    }
}
BENCHMARK(BM_BoardTurn)->Arg(0)->Arg(8);

// A solver's step: copy the state, play one turn, list the next moves.
void BM_SolverTurn(benchmark::State& state) {
    const PlayLogic start = StateAfter(int(state.range(0)));
    const int32_t move = start.LegalPlayerMoves().front();
    for (auto _ : state) {
        PlayLogic logic = start;
        logic.PlayTurn(move);
        auto moves = logic.LegalPlayerMoves();
        benchmark::DoNotOptimize(moves);
    }
}
BENCHMARK(BM_SolverTurn)->Arg(0)->Arg(8);

// Indexing a level, once per level start.
void BM_Init(benchmark::State& state) {
    for (auto _ : state) {
        PlayLogic logic;
        logic.Init(Board());
        benchmark::DoNotOptimize(logic);
    }
}
BENCHMARK(BM_Init);

}  // namespace

BENCHMARK_MAIN();
