// Solving the whole of the shipped set 1 (every level: perfect play, the
// hint's play and every opening), and its largest boards one by one; and
// what start-up pays to read that set, with and without checking each level.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "game/puzzle/rules/LevelSet.h"
#include "game/puzzle/rules/LevelValidator.h"
#include "tools/levels/LevelSolver.h"

namespace {

const std::string& SetOneText() {
    static const std::string text = [] {
        std::ifstream in(std::string(PAWTROVE_BENCH_SOURCE_DIR) + "/assets/Data/GameLevels_1.txt",
                         std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    return text;
}

const GameLevel::LevelSet& SetOne() {
    static const GameLevel::LevelSet set = GameLevel::ParseLevelSet(SetOneText(), "Data/GameLevels_1", {});
    return set;
}

// The game's load of the set at start-up: reading only (range 0), or
// reading with every level checked as the game does (range 1).
void BM_ReadSetOne(benchmark::State& state) {
    const std::string& text = SetOneText();
    if (text.empty()) {
        state.SkipWithError("assets/Data/GameLevels_1.txt not found");
        return;
    }
    std::size_t levels = 0;
    for (auto _ : state) {
        const GameLevel::LevelSet set =
            state.range(0) ? pawtrove::LevelValidator::ReadPlayableSet(text, "Data/GameLevels_1", {})
                           : GameLevel::ParseLevelSet(text, "Data/GameLevels_1", {});
        levels = set.Levels.size();
        benchmark::DoNotOptimize(set.Levels.data());
    }
    state.counters["levels"] = double(levels);
}
BENCHMARK(BM_ReadSetOne)->ArgName("checked")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SolveSetOne(benchmark::State& state) {
    const auto& levels = SetOne().Levels;
    if (levels.empty()) {
        state.SkipWithError("assets/Data/GameLevels_1.txt not found");
        return;
    }
    int64_t winnable = 0;
    for (auto _ : state) {
        winnable = 0;
        for (const GameLevel::Level& level : levels) winnable += pawtrove::LevelSolver::Solve(level).winnable;
    }
    state.counters["levels"] = double(levels.size());
    state.counters["winnable"] = double(winnable);
}
BENCHMARK(BM_SolveSetOne)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// One of the last (largest) levels: range(0) counts back from the end.
void BM_SolveLateLevel(benchmark::State& state) {
    const auto& levels = SetOne().Levels;
    if (levels.size() < 10) {
        state.SkipWithError("assets/Data/GameLevels_1.txt not found");
        return;
    }
    const GameLevel::Level& level = levels[levels.size() - 1 - std::size_t(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(pawtrove::LevelSolver::Solve(level));
}
BENCHMARK(BM_SolveLateLevel)->Arg(0)->Arg(3)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
