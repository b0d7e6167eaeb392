// Every level of the shipped set opened in the editor's scene and saved
// again through it: the line read back is the same level, the same cells in
// the same groups, the same start groups and the same adjacency. In one
// process, with one scene for all of them, as an author opens one level
// after another.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/ui/UiRegistration.h"
#include "game/puzzle/rules/LevelSet.h"
#include "tests/support/AssetRoots.h"
#include "tests/support/ScreenBed.h"
#include "tests/support/ShippedLevels.h"
#include "tools/level_editor/GroupItem.h"
#include "tools/level_editor/GroupMgr.h"

namespace {

using Cells = std::set<std::pair<int32_t, int32_t>>;

struct Shape {
    int32_t width = 0, height = 0, animals = 0, plants = 0;
    std::map<int32_t, Cells> cells;
    std::map<int32_t, std::set<int32_t>> adjacent;
    bool operator==(const Shape&) const = default;
};

Shape ShapeOf(const GameLevel::Level& level) {
    Shape s{level.Width, level.Height, level.AnimalsStartGroupId, level.PlantsStartGroupId, {}, {}};
    for (const auto& g : level.LevelGroups) {
        for (const auto& c : g.Groups) s.cells[g.GroupId].insert({c.x, c.y});
        s.adjacent[g.GroupId].insert(g.ConnectedGroups.begin(), g.ConnectedGroups.end());
    }
    return s;
}

class EditorScene : public pawtrove::test::ScreenBed {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Globals::ResetAll();
        dir = pawtrove::test::MakeTestTempDir();
        ASSERT_FALSE(dir.empty());
        pawtrove::test::UseAssetRoots({std::string(PAWTROVE_SOURCE_DIR) + "/assets"});
        engine::RegisterUiComponents();
        pawtrove::RegisterEditorComponents();
        ASSERT_TRUE(AddScene("Scenes/Editor"));
        Frame();
        mgr = pawtrove::GroupMgr::Current();
        ASSERT_TRUE(mgr);
    }
    void TearDown() override {
        eng.GetScene().Clear();
        engine::Globals::ResetAll();
        pawtrove::test::RemoveTempDir(dir);
        engine::Log::SetEcho(true);
    }

    std::string dir;
    pawtrove::GroupMgr* mgr = nullptr;
};

}  // namespace

TEST_F(EditorScene, EveryShippedLevelSavesBackAsItself) {
    const GameLevel::LevelSet& shipped = pawtrove::test::ShippedSet(1);
    ASSERT_GT(shipped.Levels.size(), 30u);
    for (size_t i = 0; i < shipped.Levels.size(); ++i) {
        const GameLevel::Level& level = shipped.Levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        mgr->OpenLevel(level);
        // What the board shows is what was opened.
        ASSERT_EQ(mgr->XCount, level.Width);
        ASSERT_EQ(mgr->YCount, level.Height);
        for (int32_t y = 0; y < level.Height; ++y)
            for (int32_t x = 0; x < level.Width; ++x) {
                const engine::Node* node = mgr->Items.at(size_t(y * level.Width + x)).Get();
                ASSERT_TRUE(node && node->ActiveSelf());
                const auto* item = node->GetComponent<pawtrove::GroupItem>();
                ASSERT_TRUE(item);
                EXPECT_EQ(item->GroupId, mgr->Board().GroupAt({x, y})) << x << "," << y;
            }
        const std::string file = dir + "/level" + std::to_string(i + 1) + ".txt";
        mgr->SetTarget({file, 0});
        ASSERT_TRUE(mgr->Save()) << mgr->Status();

        std::string problems;
        const GameLevel::LevelSet back = GameLevel::ParseLevelSet(
            pawtrove::test::dump::Slurp(file), file, [&](std::string line) { problems += line; });
        ASSERT_EQ(back.Levels.size(), 1u) << problems;
        EXPECT_EQ(ShapeOf(back.Levels[0]), ShapeOf(level));
        // The group order decides the computer's ties: it stays as saved.
        ASSERT_EQ(back.Levels[0].LevelGroups.size(), level.LevelGroups.size());
        for (size_t g = 0; g < level.LevelGroups.size(); ++g)
            EXPECT_EQ(back.Levels[0].LevelGroups[g].GroupId, level.LevelGroups[g].GroupId);
    }
    // The largest board made every node; none was made twice.
    EXPECT_LE(mgr->Items.size(), 225u);
}
