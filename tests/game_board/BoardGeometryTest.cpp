// Board construction: walls and their keys, the camera's place, the floor and
// the frame.
#include "engine/scene3d/Camera.h"
#include "game/puzzle/board/CameraMgr.h"
#include "game/puzzle/board/SceneBottom.h"
#include "game/puzzle/board/SceneBound.h"
#include "tests/game_board/BoardFixture.h"

namespace pawtrove::test {
namespace {

// The key is the four coordinates joined by underscores, with the smaller cell first in both
// samples: one pair are neighbours across rows, the other across columns.
TEST(WallKeyTest, BothCellsNameTheSameWall) {
    EXPECT_EQ(SceneObstacles::WallKey(3, 4, 3, 5), "3_4_3_5");
    EXPECT_EQ(SceneObstacles::WallKey(2, 7, 3, 7), "2_7_3_7");
}

// The only border runs between columns 2 and 3, one wall per row. The exact count of 6 also rules
// out walls inside a group or along the board's edge.
TEST_F(BoardTest, WallsStandOnlyBetweenGroups) {
    Play(GridLevel({"111222", "111222", "111222", "111222", "111222", "111222"}, 1, 2));
    ASSERT_EQ(Walls().ObsDic.size(), 6u);
    for (int y = 0; y < 6; ++y) {
        std::string key = SceneObstacles::WallKey(2, y, 3, y);
        ASSERT_TRUE(WallShown(key)) << key;
        // Local to the container: halfway between the two cells, raised.
        engine::Node* wall = Walls().Wall(key);
        // Halfway between columns 2 and 3; rows run towards negative z.
        EXPECT_FLOAT_EQ(wall->localPosition.x, 2.5f);
        EXPECT_FLOAT_EQ(wall->localPosition.y, 0.18f);
        EXPECT_FLOAT_EQ(wall->localPosition.z, -float(y));
    }
    // Walls between neighbours in a row are kept in HorObj. VerObs stays empty because no cell
    // differs from the one below it.
    EXPECT_EQ(Walls().HorObj.size(), 6u);
    EXPECT_TRUE(Walls().VerObs.empty());
}

TEST_F(BoardTest, FloorTilesAndContainersSitAroundTheCentre) {
    Play(GridLevel(
        {"1111222", "1111222", "1111222", "1111222", "1111222", "1111222", "1111222", "1111222", "1111222"},
        1, 2));
    SceneBottom& floor = *scene->SceneBottomRef.Get();
    // The offset puts the middle cell at the origin: -(7 - 1) / 2 = -3 and (9 - 1) / 2 = 4. The
    // last cell (6, 8) therefore lands at x = -3 + 6 = 3 and z = 4 - 8 = -4.
    engine::Vec3 offset = SceneMgr::BoardOffset(7, 9);
    EXPECT_FLOAT_EQ(offset.x, -3);
    EXPECT_FLOAT_EQ(offset.z, 4);
    BottomUnit* tile = floor.TileAt(6, 8);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->BottomPos, (GameLevel::CellPos{6, 8}));
    // Cell (x, y) lies at (x, 0, -y) from the offset, in the world as well.
    engine::Vec3 world = tile->GetNode()->WorldPosition();
    EXPECT_NEAR(world.x, 3, 1e-4);
    EXPECT_NEAR(world.y, 0, 1e-4);
    EXPECT_NEAR(world.z, -4, 1e-4);
    EXPECT_EQ(floor.TileAt(7, 0), nullptr);

    // A smaller board reuses the pool and switches the rest off.
    size_t pool = floor.Bottoms.size();
    // The first board needed 63 tiles and this one needs 36, so the pool must keep its size while
    // only 36 tiles stay active.
    Play(GridLevel({"111222", "111222", "111222", "111222", "111222", "111222"}, 1, 2));
    EXPECT_EQ(floor.Bottoms.size(), pool);
    int active = 0;
    for (auto& t : floor.Bottoms) active += t->ActiveSelf();
    EXPECT_EQ(active, 36);

    SceneBound& frame = *scene->SceneBoundRef.Get();
    // Half the board less a small overlap: 5.985 / 2 = 2.9925. Each bar's centre lies half its own
    // x scale further out. The board is square, so the same distance serves for z.
    const float dx = (6 - 0.015f) / 2;
    EXPECT_FLOAT_EQ(frame.BoundLeft->localPosition.x, dx + frame.BoundLeft->localScale.x / 2);
    EXPECT_FLOAT_EQ(frame.BoundRight->localPosition.x, -(dx + frame.BoundRight->localScale.x / 2));
    EXPECT_FLOAT_EQ(frame.BoundUp->localPosition.z, dx + frame.BoundUp->localScale.x / 2);
}

TEST_F(BoardTest, CameraFollowsTheLargerSideAndNarrowScreens) {
    struct Case {
        int w, h, screenW, screenH;
        engine::Vec3 expected;
    };
    // Screens narrower than 3 : 5 push the camera back in proportion. 1080 / 2340 is about 0.4615,
    // and 0.6 / 0.4615 = 1.3, which turns the table place (10, -4.2) into (13, -5.46).
    const Case cases[] = {
        {6, 6, 800, 1280, {0, 10, -4.2f}},
        {6, 6, 1080, 2340, {0, 13, -5.46f}},
        {7, 9, 800, 1280, {0, 14.6f, -6.5f}},
        {15, 12, 1200, 1600, {0, 24, -11}},  // wider than 3 : 5 keeps the table place
        {4, 4, 800, 1280, {0, 10, -4.2f}},   // outside the table: nearest entry
    };
    CameraMgr& camera = *scene->Camera();
    for (const Case& c : cases) {
        // The screen size has to be set first, since the camera's place is worked out from it in
        // the next call. No level is played; the board size is passed in directly.
        engine::Device::SetScreenSize(c.screenW, c.screenH);
        camera.SetCameraBySize(c.w, c.h);
        engine::Vec3 p = camera.CameraTrf->localPosition;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(p.z, c.expected.z, 1e-3) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace pawtrove::test
