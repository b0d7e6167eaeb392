// Cost of the preference store's calls as the game makes them: a committed,
// kill-safe write (WAL, synchronous=NORMAL) and a read from the in-memory copy.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/PrefsStore.h"

namespace {

// A store in a private folder on /tmp holding a realistic handful of keys.
class BenchStore {
  public:
    BenchStore() {
        std::string pattern = "/tmp/pawtrove-bench-prefs-XXXXXX";
        if (mkdtemp(pattern.data())) dir_ = pattern;
        opened_ = !dir_.empty() && store_.Open(dir_ + "/prefs.db");
        for (int i = 0; opened_ && i < 50; ++i) store_.SetString("setting." + std::to_string(i), "value");
    }
    ~BenchStore() {
        store_.Close();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool Ok() const { return opened_; }
    engine::PrefsStore& Store() { return store_; }

  private:
    std::string dir_;
    bool opened_ = false;
    engine::PrefsStore store_;
};

void BM_PrefsWriteInt(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Ok()) return state.SkipWithError("could not open the store");
    int value = 0;
    for (auto _ : state) {
        // A new value every time: setting the held value again would skip SQLite.
        if (!bench.Store().SetInt("bench.counter", ++value)) return state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_PrefsWriteInt);

void BM_PrefsReadInt(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Ok() || !bench.Store().SetInt("bench.counter", 42)) return state.SkipWithError("setup failed");
    for (auto _ : state) benchmark::DoNotOptimize(bench.Store().GetInt("bench.counter", 0));
}
BENCHMARK(BM_PrefsReadInt);

void BM_PrefsWriteString(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Ok()) return state.SkipWithError("could not open the store");
    // Two different player names taking turns, so each write changes the value.
    const std::string names[2] = {"Captain Whiskers of the Eastern Hills",
                                  "Lady Marmalade of the Western Sea"};
    int turn = 0;
    for (auto _ : state) {
        if (!bench.Store().SetString("player.name", names[turn ^= 1]))
            return state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_PrefsWriteString);

}  // namespace

BENCHMARK_MAIN();
