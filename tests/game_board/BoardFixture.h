#pragma once
// The test bed of the board tests: a real engine with physics and the main
// tween manager stepped in the frame's tween phase, the shipped board
// templates copied into a private asset folder (one animal only), the
// preference store in memory, and boards drawn as character grids.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene3d/Physics.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/core/MessageMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/platform/MusicManager.h"
#include "game/platform/Vibration.h"
#include "game/puzzle/BottomUnit.h"
#include "game/puzzle/PlayMgr.h"
#include "game/puzzle/board/BoardComponents.h"
#include "game/puzzle/board/OccAnimalsMgr.h"
#include "game/puzzle/board/PlantsMgr.h"
#include "game/puzzle/board/SceneMgr.h"
#include "game/puzzle/board/SceneObstacles.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMaskManager.h"
#include "tests/support/TempDir.h"

namespace pawtrove::test {

// A board from rows of characters, one group per character ('1'..'9' are
// groups 1..9, '.' a cell no group holds). Groups are listed by id; the
// bordering lists follow from touching cells.
inline GameLevel::Level GridLevel(const std::vector<std::string>& rows, int animalsStart, int plantsStart) {
    GameLevel::Level level;
    level.Height = int(rows.size());
    level.Width = int(rows.front().size());
    level.AnimalsStartGroupId = animalsStart;
    level.PlantsStartGroupId = plantsStart;
    std::map<int, GameLevel::PosGroup> groups;
    std::map<int, std::set<int>> borders;
    auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= level.Width || y >= level.Height) return 0;
        char c = rows[size_t(y)][size_t(x)];
        return c == '.' ? 0 : c - '0';
    };
    for (int y = 0; y < level.Height; ++y)
        for (int x = 0; x < level.Width; ++x) {
            int id = at(x, y);
            if (!id) continue;
            groups[id].GroupId = id;
            groups[id].Groups.push_back({x, y});
            for (auto [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
                int other = at(x + dx, y + dy);
                if (other && other != id) borders[id].insert(other);
            }
        }
    for (auto& [id, group] : groups) {
        group.ConnectedGroups.assign(borders[id].begin(), borders[id].end());
        level.LevelGroups.push_back(group);
    }
    return level;
}

class BoardTest : public FolderTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FolderTest::SetUp());
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(PAWTROVE_SOURCE_DIR) / "assets";
        for (const char* dir : {"3DPrefab/Board", "Plants", "Effect", "Scenes"}) {
            fs::create_directories(fs::path(root_) / dir);
        }
        for (const char* file : {"3DPrefab/Board/Bottom.json", "3DPrefab/Board/Obstacle_Ver.json",
                                 "3DPrefab/Board/Obstacle_Hor.json", "3DPrefab/Board/Key.json",
                                 "3DPrefab/Board/TipPanel.json", "Plants/ShiRenHua.json",
                                 "Effect/EnemyStun.json", "Scenes/Board.json", "Animals/Role_01003.json"}) {
            fs::create_directories((fs::path(root_) / file).parent_path());
            fs::copy_file(shipped / file, fs::path(root_) / file, fs::copy_options::overwrite_existing);
        }
        // The sounds the board plays, as the game's clip folder holds them.
        fs::create_directories(fs::path(root_) / "Music");
        for (const char* clip :
             {"AnimalOut", "PlantOut", "HeCheng", "Failed", "EatAnimal", "HitEnemy", "HitCoin"})
            std::ofstream(fs::path(root_) / "Music" / (std::string(clip) + ".wav"));
        engine::Paths::SetAssetsDir(root_);
        engine::Random::Seed(11);
        engine::Device::SetScreenSize(720, 1280);
        PlayerPrefsManager::SetSelectedAnimal("01003");
        PlayerPrefsManager::SetSelectedAnimalOrPlant(1);
        PlayerPrefsManager::SetCurrentLevel(1);
        PlayerPrefsManager::SetVibrate(1);

        engine.AddHook(engine::FramePhase::Tweens, [] {
            engine::TweenManager::Main().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
        RegisterBoardComponents();
        std::unique_ptr<engine::Node> board = engine::Template::Instantiate("Scenes/Board");
        ASSERT_TRUE(board);
        boardNode = engine.GetScene().Add(std::move(board));
        scene = SceneMgr::Current();
        ASSERT_NE(scene, nullptr);
        // The play screen is on top, as when the player plays.
        UIManager::UIStack = {"UIPlay"};
    }

    void TearDown() override { FolderTest::TearDown(); }

    void Play(const GameLevel::Level& level, const std::vector<int32_t>& keys = {}, int number = 1) {
        level_ = level;
        PlayMgr::Instance().PlayLevel(number, level_, keys);
        Frame();
    }
    void Frame(float dt = 1.0f / 60.0f) { engine.Frame(dt); }
    void Run(float seconds) {
        for (int i = 0, n = int(seconds * 60.0f + 0.5f); i < n; ++i) Frame();
    }
    // Frames until the board has handled the level's end (at most 10 s).
    void RunToEnd() {
        for (int i = 0; i < 600 && !scene->EndHandled(); ++i) Frame();
        ASSERT_TRUE(scene->EndHandled());
        ASSERT_EQ(scene->LeftEmptyCount(), 0);
    }
    // Taps a cell through the camera, ray and tile; fails the test when the
    // touch does not reach the board.
    void Tap(int x, int y) {
        std::string why;
        ASSERT_TRUE(scene->TapCell(x, y, why)) << why;
    }

    // A text resource ("Data/CoinLevels" ...) in the private asset folder.
    void WriteAsset(const std::string& resource, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(root_) / (resource + ".txt");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        engine::Resources::ClearCache();
    }

    int Sounds(const std::string& clip) const {
        int n = 0;
        for (const auto& s : engine::Audio::Played()) n += s.clip == clip;
        return n;
    }
    SceneObstacles& Walls() { return *scene->SceneObstaclesRef.Get(); }
    bool WallShown(const std::string& key) {
        engine::Node* wall = Walls().Wall(key);
        return wall && wall->ActiveInHierarchy();
    }
    std::vector<engine::Node*> PieceNodes(const PiecesMgr& side, int step) const {
        std::vector<engine::Node*> nodes;
        for (const auto& p : side.Pieces)
            if (p.UndoIndex == step) nodes.push_back(p.Obj.Get());
        return nodes;
    }
    OccAnimalsMgr& Animals() { return *scene->AnimalsMgr.Get(); }
    PlantsMgr& Plants() { return *scene->PlantsMgrRef.Get(); }

    engine::Engine engine;
    engine::Physics physics{engine};
    engine::Node* boardNode = nullptr;
    SceneMgr* scene = nullptr;
    GameLevel::Level level_;
};

// Six groups on 6 x 6: the player starts top left (1), the plants bottom
// right (2); 3 borders the player, 7 the plants, 4, 5 and 6 both ways.
inline GameLevel::Level TurnLevel() {
    return GridLevel({"111333", "111333", "445566", "445566", "777222", "777222"}, 1, 2);
}

}  // namespace pawtrove::test
