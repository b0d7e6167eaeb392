// Cost of building the board for a level: InitScene of a 15 x 15 board cut
// into 75 strips of three cells (about 200 walls), once the floor, tip and
// key pools are warm. Goal: at most 2 ms. The walls and the start pieces are
// made anew every level, as the board does; the deferred destroys of the
// previous level's walls and pieces are counted too.
#include <benchmark/benchmark.h>

#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene3d/Physics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/puzzle/board/BoardComponents.h"
#include "game/puzzle/board/SceneMgr.h"

namespace {

GameLevel::Level StripBoard() {
    GameLevel::Level level;
    level.Width = level.Height = 15;
    std::map<int, GameLevel::PosGroup> groups;
    auto id = [](int x, int y) { return y * 5 + x / 3 + 1; };
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            auto& g = groups[id(x, y)];
            g.GroupId = id(x, y);
            g.Groups.push_back({x, y});
        }
    for (auto& [gid, g] : groups) {
        std::set<int> near;
        for (const auto& c : g.Groups)
            for (auto [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
                int nx = c.x + dx, ny = c.y + dy;
                if (nx < 0 || ny < 0 || nx >= 15 || ny >= 15 || id(nx, ny) == gid) continue;
                near.insert(id(nx, ny));
            }
        g.ConnectedGroups.assign(near.begin(), near.end());
        level.LevelGroups.push_back(g);
    }
    level.AnimalsStartGroupId = 1;
    level.PlantsStartGroupId = 75;
    return level;
}

void BM_InitScene15x15(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Globals::ResetAll();
    engine::Paths::SetAssetsDir(PAWTROVE_SOURCE_DIR "/assets");
    pawtrove::PlayerPrefsManager::SetSelectedAnimal("01003");
    pawtrove::PlayerPrefsManager::SetSelectedAnimalOrPlant(1);
    pawtrove::PlayerPrefsManager::SetGoldKeyCount(3);  // no keys: the level's list is empty anyway
    engine::Engine engine;
    engine::Physics physics(engine);
    pawtrove::RegisterBoardComponents();
    engine.GetScene().Add(engine::Template::Instantiate("Scenes/Board"));
    pawtrove::SceneMgr* scene = pawtrove::SceneMgr::Current();
    const GameLevel::Level level = StripBoard();
    // Warm the pools and the template cache.
    for (int i = 0; i < 3; ++i) {
        scene->InitScene(level, {});
        engine.FlushDestroys();
    }
    for (auto _ : state) {
        scene->InitScene(level, {});
        engine.FlushDestroys();
    }
    state.counters["walls"] = double(level.Width * (level.Height - 1) + (level.Width / 3 - 1) * level.Height);
}
BENCHMARK(BM_InitScene15x15)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
