// Frame cost of the window renderer with a 15 x 15 board full of pieces,
// and the floor: a window that only clears and presents. Needs a display
// (Xvfb with Mesa's software renderer is what the figures are taken on; see
// README.md here and frame-figures.sh).
//
//   BM_BareClearPresent     clear + present, nothing else: the floor
//   BM_FullBoard/0          225 tiles, walls and 225 animated pieces,
//                           everything instanced (an engine frame, draw,
//                           present per iteration)
//   BM_FullBoard/1          the same with tiles and walls in the static batch
// Counters: draw_calls per frame, p50_ms and p99_ms of the iterations.
//
// Besides the benchmarks, two timed window runs that write the same frame
// report as `pawtrove --frame-report`, paced to 60 frames a second as the
// game is:
//   bench_render --board-window SECONDS REPORT [SHOT]   the full board
//   bench_render --bare-window SECONDS REPORT           the floor
// SHOT, a .png path, keeps the board's last frame to look at.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/FrameReport.h"
#include "engine/backends/sdl/GlProgram.h"
#include "engine/backends/sdl/GlRenderer.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Model.h"
#include "engine/scene3d/Animator.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Light.h"
#include "engine/scene3d/MeshRenderer.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

const auto g_processStart = Clock::now();

std::unique_ptr<SdlPlatform> OpenWindow(bool vsync) {
    SdlWindowConfig cfg;
    cfg.width = 450;
    cfg.height = 800;
    cfg.vsync = vsync;
    std::string error;
    auto p = SdlPlatform::Create(cfg, error);
    if (!p) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    return p;
}

MeshRenderer* Place(Scene& scene, const std::string& mesh, const std::string& material, Vec3 at, Vec3 euler,
                    Vec3 scale, bool isStatic) {
    Node* n = scene.CreateNode(mesh);
    n->localPosition = at;
    n->localEuler = euler;
    n->localScale = scale;
    auto* mr = n->AddComponent<MeshRenderer>();
    mr->mesh = mesh;
    mr->material = material;
    mr->isStatic = isStatic;
    return mr;
}

// The board as the game lays it out for a 15 x 15 level after the last
// claim: the board camera for side 15, a tile per cell, walls around 5 x 5
// groups, the four bars, and a piece on every cell (three animals and the
// plant), each playing its idle clip from its own phase.
void BuildFullBoard(Scene& scene, bool staticFloor) {
    const int w = 15, h = 15;
    const Vec3 offset{-float(w - 1) / 2, 0, float(h - 1) / 2};
    Node* cam = scene.CreateNode("BoardCamera");
    cam->localPosition = {0, 24, -11};
    cam->localEuler = {66, 0, 0};
    auto* camera = cam->AddComponent<Camera>();
    camera->farClipPlane = 200;
    Node* sun = scene.CreateNode("BoardLight");
    sun->localEuler = {50, -30, 0};
    sun->AddComponent<Light>();
    const char* pieces[] = {"Animals/Role_01003", "Animals/Role_01001", "Animals/Role_01007",
                            "Plants/ShiRenHua"};
    int k = 0;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y, ++k) {
            Vec3 at = offset + Vec3{float(x), 0, -float(y)};
            Place(scene, "Meshes/Board/Tile", "Materials/Board/Tile", at, {90, 0, 0}, {1, 1, 1}, staticFloor);
            if (x % 5 == 4 && x + 1 < w)
                Place(scene, "Meshes/Board/Wall", "Materials/Board/Wall", at + Vec3{0.5f, 0, 0}, {},
                      {0.08f, 0.36f, 1.03f}, staticFloor);
            if (y % 5 == 4 && y + 1 < h)
                Place(scene, "Meshes/Board/Wall", "Materials/Board/Wall", at + Vec3{0, 0, -0.5f}, {},
                      {1.03f, 0.36f, 0.08f}, staticFloor);
            std::string kind = pieces[(x / 5 + y / 5) % 4];
            MeshRenderer* piece =
                Place(scene, "Meshes/" + kind, "Materials/" + kind, at, {0, 180, 0}, {1, 1, 1}, false);
            auto* anim = piece->GetNode()->AddComponent<Animator>();
            auto model = Model::Load(piece->mesh);
            float idle = model && model->FindClip("idle") ? model->ClipLength("idle") : 1.0f;
            anim->AddClip({"idle", std::max(0.1f, idle), true, false});
            anim->Play("idle", float(k % 7) / 7.0f);
        }
    for (int side = 0; side < 4; ++side) {
        bool vertical = side < 2;
        Vec3 at = vertical ? Vec3{(side == 0 ? 1.0f : -1.0f) * (float(w) / 2 + 0.1f), 0, 0}
                           : Vec3{0, 0, (side == 2 ? 1.0f : -1.0f) * (float(h) / 2 + 0.1f)};
        Place(scene, "Meshes/Board/Bar", "Materials/Board/Bar", at, {0, vertical ? 0.0f : 90.0f, 0},
              {1, 1, float(vertical ? h : w) + 0.4f}, staticFloor);
    }
}

void UseAssets() {
    static bool done = false;
    if (done) return;
    done = true;
    Log::SetEcho(false);
    Paths::SetAssetsDirs({PAWTROVE_BENCH_ASSETS, PAWTROVE_BENCH_GENERATED_ASSETS});
}

void SetPercentiles(benchmark::State& state, std::vector<double>& ms) {
    state.counters["p50_ms"] = FrameReport::Percentile(ms, 50);
    state.counters["p99_ms"] = FrameReport::Percentile(ms, 99);
}

void BM_BareClearPresent(benchmark::State& state) {
    auto platform = OpenWindow(false);
    if (!platform) {
        state.SkipWithError("no display");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = Clock::now();
        glViewport(0, 0, platform->ScreenWidth(), platform->ScreenHeight());
        glClearColor(0.19f, 0.30f, 0.47f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        platform->Present();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    SetPercentiles(state, ms);
}
BENCHMARK(BM_BareClearPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullBoard(benchmark::State& state) {
    UseAssets();
    auto platform = OpenWindow(false);
    if (!platform) {
        state.SkipWithError("no display");
        return;
    }
    Engine engine;
    GlRenderer renderer(*platform);
    if (!renderer.Init()) {
        state.SkipWithError("no GL 3.3");
        return;
    }
    BuildFullBoard(engine.GetScene(), state.range(0) != 0);
    engine.Frame(1.0f / 60);
    renderer.Draw(engine.GetScene(), 1.0f / 60);  // uploads every mesh once
    platform->Present();
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine.Frame(1.0f / 60);
        renderer.Draw(engine.GetScene(), 1.0f / 60);
        platform->Present();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["draw_calls"] = renderer.LastFrame().drawCalls;
    state.counters["instances"] = renderer.LastFrame().meshInstances;
    state.counters["static_renderers"] = renderer.LastFrame().staticRenderers;
    SetPercentiles(state, ms);
}
BENCHMARK(BM_FullBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A paced window run, as the game's frame loop runs it: a frame, then the
// present, which the platform holds to the next 1/60 s slot.
int TimedWindow(bool board, double seconds, const std::string& reportPath, const std::string& shotPath) {
    UseAssets();
    auto platform = OpenWindow(true);
    if (!platform) return 1;
    platform->SetFramePacing(60);
    Engine engine;
    GlRenderer renderer(*platform);
    if (board) {
        if (!renderer.Init()) return 1;
        BuildFullBoard(engine.GetScene(), true);
    }
    FrameReport report;
    auto start = Clock::now(), last = start;
    bool first = true;
    int drawCalls = 0;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        float dt = platform->NextFrameDelta();
        auto t0 = Clock::now();
        std::vector<InputEvent> events;
        platform->PollEvents(events);
        if (board) {
            engine.Frame(dt);
            renderer.Draw(engine.GetScene(), dt);
            drawCalls = renderer.LastFrame().drawCalls;
        } else {
            glViewport(0, 0, platform->ScreenWidth(), platform->ScreenHeight());
            glClearColor(0.19f, 0.30f, 0.47f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        platform->Present();
        auto presented = Clock::now();
        if (first) {
            first = false;
            report.SetFirstFrame(
                std::chrono::duration<double, std::milli>(presented - g_processStart).count(),
                std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count());
        }
        report.AddFrame(
            std::chrono::duration<double, std::milli>(presented - t0).count() - platform->LastPresentWaitMs(),
            std::chrono::duration<double, std::milli>(presented - last).count());
        last = presented;
    }
    std::string why;
    if (!report.Write(reportPath, board ? "full-board-15x15" : "bare-window", &why)) {
        std::fprintf(stderr, "bench_render: %s: %s\n", reportPath.c_str(), why.c_str());
        return 1;
    }
    if (board) std::printf("draw calls per frame: %d\n", drawCalls);
    if (board && !shotPath.empty() && !renderer.Screenshot(shotPath)) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 4 || argc == 5) &&
        (std::strcmp(argv[1], "--board-window") == 0 || std::strcmp(argv[1], "--bare-window") == 0))
        return TimedWindow(std::strcmp(argv[1], "--board-window") == 0, std::atof(argv[2]), argv[3],
                           argc == 5 ? argv[4] : "");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
