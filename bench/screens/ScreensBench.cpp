// How long the game takes to put a screen up, headless (the CPU side: no
// window, nothing drawn): the first ShowUI of a screen in a freshly started
// game (its template read and parsed, its images' headers read, the tree
// built and bound), the same followed by laying out every label of the
// canvases as the window's renderer does on the next frame, ShowUI of a screen made anew from an already
// parsed template, ShowUI of a screen shown before and hidden again, and one frame of the play screen over
// the largest board of the first level set.
//
// The collection screen is shown with every unit owned (first show and
// show again).
//
// Each measurement times only the ShowUI call (manual time); starting the
// game, hiding the screen and letting its animations finish happen outside
// the clock.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/storage/PrefsStore.h"
#include "engine/text/TextEngine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "game/GameComponents.h"
#include "game/collection/UnlockManager.h"
#include "game/core/MessageMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/puzzle/BottomUnit.h"
#include "game/puzzle/PlayMgr.h"
#include "game/puzzle/board/SceneMgr.h"
#include "game/ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The game's own log lines (start-up, services) would drown the table; they
// are caught here and dropped with each game.
engine::LogCapture* quietLog = nullptr;

constexpr float kStep = 1.0f / 60.0f;
// The largest board (15 x 15, 42 groups) of the first level set.
constexpr int kFullBoardLevel = 195;

// A headless game as the binary starts it, run past the loading screen so
// the play screen is up; the data directory is its own and goes with it.
class Game {
  public:
    explicit Game(int level) {
        char tmpl[] = "/tmp/pawtrove-bench-screens-XXXXXX";
        dir_ = mkdtemp(tmpl);
        {
            engine::PrefsStore store;
            if (store.Open(dir_ + "/prefs.sqlite")) {
                store.SetInt("CurrentLevel", level);
                store.Close();
            }
        }
        // A fresh process has read nothing yet.
        engine::Globals::ResetAll();
        std::string error;
        int status = 0;
        ok_ = app_.Start({"--headless", "--data-dir", dir_, "--seed", "1", "--clock", "2026-12-23T10:00:00"},
                         error, status);
        if (!ok_) {
            std::fprintf(stderr, "bench_screens: the game did not start: %s\n", error.c_str());
            return;
        }
        pawtrove::RegisterGameComponents();
        std::unique_ptr<engine::Node> start = engine::Template::Instantiate("Scenes/Start");
        if (!start) {
            ok_ = false;
            std::fprintf(stderr, "bench_screens: no start scene\n");
            return;
        }
        engine::Scene& scene = app_.GetEngine().GetScene();
        while (start->ChildCount() > 0) scene.Add(start->Child(0)->Detach());
        engine::DelayedCall(
            0, [] { pawtrove::PlayMgr::Instance().Play(pawtrove::PlayerPrefsManager::CurrentLevel()); });
        // The loading screen hands over to the play screen at 5.5 s.
        Frames(6.0f);
        if (pawtrove::UIManager::TopUI() != "UIPlay") {
            ok_ = false;
            std::fprintf(stderr,
                         "bench_screens: the play screen is not up after the loading screen (top: %s)\n",
                         pawtrove::UIManager::TopUI().c_str());
        }
    }
    ~Game() {
        // The application's teardown resets the process state.
        if (ok_) app_.Finish();
        if (quietLog) quietLog->Clear();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Ok() const { return ok_; }
    void Frames(float seconds) {
        for (int i = 0, n = int(seconds / kStep + 0.5f); i < n; ++i) app_.GetEngine().Frame(kStep);
    }
    void Frame() { app_.GetEngine().Frame(kStep); }
    engine::Scene& GetScene() { return app_.GetEngine().GetScene(); }

  private:
    std::string dir_;
    engine::Application app_{engine::OpenHeadlessBackend};
    bool ok_ = false;
};

double TimedShow(const std::string& tag) {
    const auto t0 = Clock::now();
    pawtrove::UIManager::ShowUI(tag);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

bool Shown(benchmark::State& state, const std::string& tag) {
    if (pawtrove::UIManager::TopUI() == tag) return true;
    state.SkipWithError(
        ("ShowUI(\"" + tag + "\") did not put it on top; top is " + pawtrove::UIManager::TopUI()).c_str());
    return false;
}

// The collection screen is measured with every unit of the catalogue owned,
// so each of its cells shows its icon (read on first use).
constexpr const char* kCollection = "UIUnlock";

void OwnEveryUnit() {
    pawtrove::UnlockManager& unlocks = pawtrove::UnlockManager::Instance();
    for (const pawtrove::UnlockUnit& u : unlocks.UnlockInfo().Units) {
        if (u.Unlocked) continue;
        if (u.UnlockType == pawtrove::UnlockType::Coin) unlocks.RandomUnlockAnimal(u.Id);
        if (u.UnlockType == pawtrove::UnlockType::Level) unlocks.UnlockAnimalByPassLevel(u.Value);
    }
}

const char* const kTags[] = {"UISetting", "UIRate", "UICoinShop", "UICompleted", "UIFailed", kCollection};

// What the window's canvas renderer does with the texts of a frame, without
// drawing: every text item of every layer laid out (layouts are cached by
// the engine, so labels seen before cost a lookup).
class TextLayoutPass : public engine::CanvasRenderer {
  public:
    explicit TextLayoutPass(engine::TextEngine& text) : text_(text) {}
    void DrawCanvas(const engine::Canvas& canvas, const std::vector<engine::DrawItem>& items) override {
        const float scale = canvas.ScaleFactor();
        for (const engine::DrawItem& item : items) {
            if (item.kind != engine::DrawItem::Kind::Text || item.text.empty() || item.rect.w <= 0 ||
                item.rect.h <= 0)
                continue;
            engine::TextLayoutParams params;
            params.text = item.text;
            params.font = item.font;
            params.fontSize = std::max(1, int(std::lround(float(item.fontSize) * scale)));
            params.width = item.rect.w * scale;
            params.height = item.rect.h * scale;
            params.alignment = item.alignment;
            params.wrap = item.wrap;
            params.bestFit = item.bestFit;
            params.bestFitMinSize = std::max(1, int(std::lround(float(item.bestFitMinSize) * scale)));
            params.bestFitMaxSize = std::max(1, int(std::lround(float(item.bestFitMaxSize) * scale)));
            benchmark::DoNotOptimize(text_.Layout(params).quads.size());
            ++texts;
        }
    }
    int texts = 0;

  private:
    engine::TextEngine& text_;
};

// The first show of a screen in a game just started: one game per sample.
void BM_ShowFirst(benchmark::State& state) {
    const std::string tag = kTags[state.range(0)];
    state.SetLabel(tag);
    for (auto _ : state) {
        Game game(1);
        if (!game.Ok()) {
            state.SkipWithError("the game did not start");
            break;
        }
        if (tag == kCollection) OwnEveryUnit();
        state.SetIterationTime(TimedShow(tag));
        if (!Shown(state, tag)) break;
    }
}

// The first show and the next frame's text layout, as in the window: the
// fonts are loaded and the play screen's labels laid out before the clock
// starts (the loading screen has done that in the real game); the screen's
// own labels are new to the layout cache. Each sample has its own game and
// text engine, so nothing of the screen is laid out before.
void BM_ShowFirstWithTextLayout(benchmark::State& state) {
    const std::string tag = kTags[state.range(0)];
    state.SetLabel(tag);
    int texts = 0;
    for (auto _ : state) {
        Game game(1);
        if (!game.Ok()) {
            state.SkipWithError("the game did not start");
            break;
        }
        engine::TextEngine text;
        TextLayoutPass warm(text);
        engine::RenderCanvases(game.GetScene(), warm);
        const auto t0 = Clock::now();
        pawtrove::UIManager::ShowUI(tag);
        TextLayoutPass pass(text);
        engine::RenderCanvases(game.GetScene(), pass);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (!Shown(state, tag)) break;
        texts = pass.texts;
    }
    state.counters["labels"] = texts;
}

// The opening animation of a pop-up as the window would lay out its texts:
// the first second of frames after the first ShowUI, each frame followed
// by the text pass. A label whose box changes size while the panel scales
// in is laid out anew on every such frame; "layouts" counts the layouts
// the animation added to the cache.
void BM_PopUpOpeningTextLayout(benchmark::State& state) {
    const std::string tag = kTags[state.range(0)];
    state.SetLabel(tag);
    size_t added = 0;
    for (auto _ : state) {
        Game game(1);
        if (!game.Ok()) {
            state.SkipWithError("the game did not start");
            break;
        }
        engine::TextEngine text;
        TextLayoutPass warm(text);
        engine::RenderCanvases(game.GetScene(), warm);
        const size_t before = text.LayoutCacheSize();
        double seconds = 0;
        pawtrove::UIManager::ShowUI(tag);
        for (int i = 0; i < 60; ++i) {
            game.Frame();
            const auto t0 = Clock::now();
            TextLayoutPass pass(text);
            engine::RenderCanvases(game.GetScene(), pass);
            seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        }
        state.SetIterationTime(seconds);
        added = text.LayoutCacheSize() - before;
    }
    state.counters["layouts"] = double(added);
}

// A screen destroyed and shown again: made anew from the template document
// already in memory (the pre-placed result screens cannot be made twice).
void BM_ShowRecreated(benchmark::State& state) {
    const std::string tag = kTags[state.range(0)];
    state.SetLabel(tag);
    Game game(1);
    if (!game.Ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    pawtrove::UIManager::ShowUI(tag);
    for (auto _ : state) {
        pawtrove::UIManager::DestroyUI(tag);
        game.Frames(0.1f);  // the old panel's deferred destroy
        state.SetIterationTime(TimedShow(tag));
        if (!Shown(state, tag)) break;
        game.Frame();
    }
}

// A screen hidden and shown again: the panel is kept, only shown and bound
// to the current state.
void BM_ShowAgain(benchmark::State& state) {
    const std::string tag = kTags[state.range(0)];
    state.SetLabel(tag);
    Game game(1);
    if (!game.Ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    if (tag == kCollection) OwnEveryUnit();
    pawtrove::UIManager::ShowUI(tag);
    game.Frames(1.0f);
    for (auto _ : state) {
        pawtrove::UIManager::HideUI(tag);
        game.Frames(1.0f);  // closing animations run out
        state.SetIterationTime(TimedShow(tag));
        if (!Shown(state, tag)) break;
        game.Frame();
    }
}

// One headless frame (input, physics steps, updates, tweens; no drawing) on
// the play screen over the largest board.
void BM_PlayFrameFullBoard(benchmark::State& state) {
    Game game(kFullBoardLevel);
    if (!game.Ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    const pawtrove::SceneMgr* board = pawtrove::SceneMgr::Current();
    if (!board || board->SceneWidth * board->SceneHeight < 225) {
        state.SkipWithError("the full board did not load");
        return;
    }
    state.SetLabel(std::to_string(board->SceneWidth) + " x " + std::to_string(board->SceneHeight));
    game.Frames(1.0f);
    for (auto _ : state) game.Frame();
}

}  // namespace

BENCHMARK(BM_ShowFirst)
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ShowFirstWithTextLayout)
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PopUpOpeningTextLayout)
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ShowRecreated)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ShowAgain)
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayFrameFullBoard)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    engine::LogCapture quiet;
    quietLog = &quiet;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
