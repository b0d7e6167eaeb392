// Cost of the physics on a full board. Target: a 15 x 15 board with a floor
// tile and a piece on every cell and 50 keys (500 volumes) steps its
// triggers in well under a millisecond; a tap's ray cast is cheap.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/scene3d/Collider.h"
#include "engine/scene3d/Physics.h"
#include "engine/scene3d/Rigidbody.h"

using namespace engine;

namespace {

constexpr int kSide = 15;
constexpr int kKeys = 50;

struct CountCalls : Component, ITriggerHandler {
    const char* TypeName() const override { return "CountCalls"; }
    void OnTriggerEnter(Collider*) override { ++calls; }
    void OnTriggerStay(Collider*) override { ++calls; }
    void OnTriggerExit(Collider*) override { ++calls; }
    long calls = 0;
};

// Laid out as the board is: containers at the board offset, cell (x, y) at
// local (x, 0, -y); pieces as a root with the model (and its volume) below.
struct Board {
    Engine engine;
    Physics physics{engine};
    std::vector<Node*> pieces;

    Board() {
        Scene& scene = engine.GetScene();
        const Vec3 offset{-(kSide - 1) / 2.0f, 0, (kSide - 1) / 2.0f};
        Node* floor = scene.CreateNode("Bottoms");
        Node* animals = scene.CreateNode("Animals")->CreateChild("Content");
        Node* keys = scene.CreateNode("Keys");
        floor->localPosition = animals->Parent()->localPosition = keys->localPosition = offset;
        for (int x = 0; x < kSide; ++x)
            for (int y = 0; y < kSide; ++y) {
                const Vec3 cell{float(x), 0, -float(y)};
                Node* tile = floor->CreateChild("Bottom");
                tile->localPosition = cell + Vec3{0, -0.05f, 0};
                tile->localScale = {0.97f, 0.1f, 0.97f};
                tile->AddComponent<BoxCollider>();

                Node* piece = animals->CreateChild("Role_01003");
                piece->localPosition = cell;
                piece->localScale = {0.65f, 0.65f, 0.65f};
                Node* model = piece->CreateChild("Model");
                auto* box = model->AddComponent<BoxCollider>();
                box->center = {0, 0.5f, 0};
                box->size = {1, 1, 1};
                pieces.push_back(piece);
            }
        for (int k = 0; k < kKeys; ++k) {
            const int cell = (k * 97) % (kSide * kSide);  // spread over the board, one key a cell
            Node* key = keys->CreateChild("Key");
            key->localPosition = {float(cell / kSide), 0, -float(cell % kSide)};
            key->localScale = {0.85f, 0.85f, 0.85f};
            auto* box = key->AddComponent<BoxCollider>();
            box->center = {0, 0.5f, 0};
            box->size = {0.8f, 0.8f, 0.8f};
            box->isTrigger = true;
            key->AddComponent<Rigidbody>()->isKinematic = true;
            key->AddComponent<CountCalls>();
        }
    }
};

// arg 0: a still board (every key in a staying pair); arg 1: every piece
// changes scale every step, as when a claim grows.
void BM_TriggerStepFullBoard(benchmark::State& state) {
    Board board;
    const bool growing = state.range(0) == 1;
    board.physics.Step();
    long step = 0;
    for (auto _ : state) {
        if (growing) {
            const float s = 0.4f + 0.25f * std::fabs(std::sin(float(++step) * 0.05f));
            for (Node* p : board.pieces) p->localScale = {s, s, s};
        }
        board.physics.Step();
        benchmark::ClobberMemory();
    }
    if (board.physics.LastStep().colliders != 2 * kSide * kSide + kKeys)
        state.SkipWithError("volumes missing");
    if (board.physics.ContactCount() != kKeys) state.SkipWithError("every key should touch its piece");
    state.counters["volumes"] = double(board.physics.LastStep().colliders);
    state.counters["boundsPairs"] = double(board.physics.LastStep().boundsPairs);
    state.SetLabel(growing ? "growing pieces" : "still");
}
BENCHMARK(BM_TriggerStepFullBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A tap on the board: one ray from the camera down onto a cell, against all
// 500 volumes (the pieces answer first, being on top).
void BM_RaycastFullBoard(benchmark::State& state) {
    Board board;
    const Ray ray{{0.2f, 10, -4.2f}, Normalized(Vec3{-0.1f, -10, 6.0f})};
    RaycastHit3D hit;
    for (auto _ : state) {
        bool any = board.physics.CastRay(ray, 100, hit);
        benchmark::DoNotOptimize(any);
    }
    if (!hit) state.SkipWithError("the tap hit nothing");
}
BENCHMARK(BM_RaycastFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
