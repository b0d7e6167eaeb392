// Frame cost of a busy scene, and the cost of one UI raycast.
//
//   BM_Frame5000   5,000 nodes, each with a small script that moves its node
//                  every Update; one Engine::Frame(1/60) per iteration (fixed
//                  steps, Update, LateUpdate and the hooks of a full frame).
//                  Goal: 0.5 ms a frame.
//   BM_Raycast500  the front-most hit on a canvas of 500 nodes, for a point
//                  only the backmost panel covers (every node is tested).
//   BM_DrawList500 the draw list of that canvas.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct Drifter : Component {
    float speed = 1;
    const char* TypeName() const override { return "Drifter"; }
    void Update() override {
        Node* n = GetNode();
        n->localPosition.x += speed * Time::DeltaTime();
        if (n->localPosition.x > 10) n->localPosition.x -= 20;
    }
};

void BM_Frame5000(benchmark::State& state) {
    Engine engine;
    // 100 groups of 50, as a scene of boards and units might be laid out.
    for (int g = 0; g < 100; ++g) {
        Node* group = engine.GetScene().CreateNode("group" + std::to_string(g));
        for (int i = 0; i < 50; ++i)
            group->CreateChild("n" + std::to_string(i))->AddComponent<Drifter>()->speed = 1 + float(i % 7);
    }
    engine.Frame(1.0f / 60);  // Awake/Start out of the way
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_Frame5000)->Unit(benchmark::kMicrosecond);

// 50 panels of 9 children (a label and eight icons) plus the canvas: 501 nodes.
struct UiScene {
    Engine engine;
    EventSystem events{engine};
    Canvas* canvas = nullptr;
    UiScene() {
        Canvas::SetScreenSize(1080, 1920);
        Node* root = engine.GetScene().CreateNode("Canvas");
        canvas = root->AddComponent<Canvas>();
        for (int p = 0; p < 50; ++p) {
            Node* panel = root->CreateChild("panel" + std::to_string(p));
            auto& rt = RectTransform::Ensure(*panel);
            rt.anchorMin = rt.anchorMax = {0, 0};
            rt.pivot = {0, 0};
            rt.anchoredPosition = {float(p * 10), float(p * 20)};
            rt.sizeDelta = {400, 300};
            panel->AddComponent<Image>();
            Node* label = panel->CreateChild("label");
            RectTransform::Ensure(*label).SetStretch(10, 250, 10, 10);
            label->AddComponent<Text>()->text = "Panel";
            for (int i = 0; i < 8; ++i) {
                Node* icon = panel->CreateChild("icon" + std::to_string(i));
                auto& irt = RectTransform::Ensure(*icon);
                irt.anchorMin = irt.anchorMax = {0, 0};
                irt.anchoredPosition = {30.f + 45 * i, 100};
                irt.sizeDelta = {40, 40};
                icon->AddComponent<Image>();
            }
        }
        engine.Frame(1.0f / 60);
    }
    ~UiScene() { Canvas::SetScreenSize(720, 1280); }
};

void BM_Raycast500(benchmark::State& state) {
    UiScene ui;
    // Canvas point (2, 2) is on panel0 only; on a 1080 x 1920 screen (scale
    // 1.5) that is pixel (3, 1917).
    Vec2 screen{3, 1917};
    if (ui.events.Raycast(screen).node == nullptr) state.SkipWithError("the point hits nothing");
    for (auto _ : state) benchmark::DoNotOptimize(ui.events.Raycast(screen).node);
}
BENCHMARK(BM_Raycast500)->Unit(benchmark::kMicrosecond);

void BM_DrawList500(benchmark::State& state) {
    UiScene ui;
    std::vector<DrawItem> items;
    for (auto _ : state) {
        items.clear();
        BuildDrawList(*ui.canvas, items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = double(items.size());
}
BENCHMARK(BM_DrawList500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
