// Frame cost of the tweening library. Target: 10,000 running tweens update
// in well under a millisecond a frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// kind 0: float values through getter and setter (target-bound, as UI
// opacity tweens are); kind 1: local position shortcuts; kind 2: half each.
void BM_Tweens10k(benchmark::State& state) {
    const int kind = int(state.range(0));
    TweenManager tw;
    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<float> values(kTweens, 0.0f);
    nodes.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        nodes.push_back(std::make_unique<Node>("n"));
        Node* n = nodes.back().get();
        float* v = &values[size_t(i)];
        bool asFloat = kind == 0 || (kind == 2 && i % 2 == 0);
        if (asFloat)
            tw.To(
                n, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f);
        else
            tw.DOLocalMove(n, {1, 2, 3}, 1e6f);
    }
    tw.Update(kFrame, kFrame);  // every tween past its start
    for (auto _ : state) {
        tw.Update(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    if (tw.ActiveCount() != kTweens) state.SkipWithError("tweens ended early");
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.SetLabel(kind == 0 ? "float" : kind == 1 ? "position" : "mixed");
}
BENCHMARK(BM_Tweens10k)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Steady churn: 1,000 short sequences (two tweens and a callback, 0.2 s in
// all), each replaced by a new one from its OnComplete; a quarter of them
// finish every frame, so creation, compaction and slot reuse are measured.
struct Churn {
    TweenManager tw;
    std::vector<std::unique_ptr<Node>> nodes;
    long finished = 0;

    void Start(Node* n) {
        tw.Sequence()
            .Append(tw.DOScale(n, 1.2f, 0.1f))
            .Append(tw.DOLocalMoveX(n, 3, 0.1f))
            .AppendCallback([this] { ++finished; })
            .OnComplete([this, n] { Start(n); });
    }
};

void BM_SequenceChurn(benchmark::State& state) {
    Churn churn;
    constexpr int kSequences = 1000;
    for (int i = 0; i < kSequences; ++i) {
        churn.nodes.push_back(std::make_unique<Node>("n"));
        Node* n = churn.nodes.back().get();
        // Spread the start times so that completions are even over frames.
        churn.tw.DelayedCall(0.05f * float(i % 4), [&churn, n] { churn.Start(n); });
    }
    for (int i = 0; i < 30; ++i) churn.tw.Update(0.05f, 0.05f);
    const long before = churn.finished;
    for (auto _ : state) churn.tw.Update(0.05f, 0.05f);
    state.counters["sequences/frame"] =
        benchmark::Counter(double(churn.finished - before) / double(state.iterations()));
    state.SetItemsProcessed(churn.finished - before);
}
BENCHMARK(BM_SequenceChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
