// The real game in a window: level 1's board as the player sees it, taps
// on what is seen reaching the tile under them, the screenshot contract of
// the binary, and the plain refusal where there is no display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/app/Application.h"
#include "engine/backends/sdl/GlRenderer.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/resources/Template.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/Physics.h"
#include "engine/tween/TweenManager.h"
#include "game/GameComponents.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/puzzle/BottomUnit.h"
#include "game/puzzle/PlayMgr.h"
#include "game/puzzle/board/CameraMgr.h"
#include "game/puzzle/board/OccAnimalsMgr.h"
#include "game/puzzle/board/PlantsMgr.h"
#include "game/puzzle/board/SceneBottom.h"
#include "game/puzzle/board/SceneMgr.h"
#include "game/puzzle/board/SceneObstacles.h"
#include "tests/support/GameProcess.h"

namespace fs = std::filesystem;
using namespace engine;
using rendertest::Rgb;

namespace {

using GameRun = pawtrove::test::ProcessRun;
using pawtrove::test::RunGame;

// mkdtemp fills in the X's in place, so the template has to be a writable array. The string
// returned is a copy that outlives it. The directory now exists on disk, and the caller has to
// remove it.
std::string TempDir() {
    char tmpl[] = "/tmp/pawtrove-render-XXXXXX";
    return mkdtemp(tmpl);
}

// Pale floor: light and nearly grey.
bool Pale(Rgb c) {
    // Both tests are needed: luma keeps out dark walls, chroma keeps out bright but strongly
    // coloured pixels.
    return c.Luma() >= 160 && c.Chroma() < 90;
}

// The game's start scene as main() builds it, level 1 on a fresh save.
bool BuildStart(Application& app) {
    pawtrove::RegisterGameComponents();
    std::unique_ptr<Node> start = Template::Instantiate("Scenes/Start");
    if (!start) return false;
    // Detach takes a child off the start node, so Child(0) is a new one each time and the loop
    // ends when none are left. The emptied start node is freed on return.
    engine::Scene& scene = app.GetEngine().GetScene();
    while (start->ChildCount() > 0) scene.Add(start->Child(0)->Detach());
    // Queued instead of called, so the level is looked up and started only when the delayed call
    // fires, after the nodes have moved into the scene.
    DelayedCall(0, [] { pawtrove::PlayMgr::Instance().Play(pawtrove::PlayerPrefsManager::CurrentLevel()); });
    return true;
}

// Gives each test a level that has already run for three seconds, plus one picture of it. SetUp
// starts the app, builds the scene, runs the frames, then finds the board and camera and draws
// once more into shot. The tests run no further frames, so world positions projected through the
// camera still match the pixels in shot.
class GameWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        dir = TempDir();
        std::string error;
        int status = 0;
        // The fresh data directory means no earlier save is read, and the fixed seed and clock
        // keep the board from varying between runs.
        ASSERT_TRUE(app.Start({"--window", "450x800", "--data-dir", dir + "/data", "--seed", "1", "--clock",
                               "2026-03-02T10:00:00", "--seconds", "3"},
                              error, status))
            << error;
        ASSERT_TRUE(BuildStart(app));
        app.RunFrames();
        // Looked up only after the frames have run, because the level starts from a delayed call
        // and not in BuildStart.
        board = pawtrove::SceneMgr::Current();
        ASSERT_TRUE(board) << "no board in the start scene";
        ASSERT_GT(board->SceneWidth, 0);
        camera = board->Camera() ? board->Camera()->BoardCamera() : nullptr;
        ASSERT_TRUE(camera && camera->IsActive());
        auto* gl = dynamic_cast<GlRenderer*>(&app.GetRenderer());
        ASSERT_TRUE(gl) << "window mode must draw with the GL renderer";
        // Drawn with a time step of 0 so the picture shows the state the run ended in. The read
        // must follow directly, as it takes what this draw left in the back buffer.
        gl->Draw(app.GetEngine().GetScene(), 0);
        shot = gl->ReadBackBuffer();
        WritePng(rendertest::OutputPath("board-level1-inprocess.png"), shot);
    }
    void TearDown() override {
        // dir is still empty when SetUp skipped for want of a display.
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Projects with the size of shot, so x and y index its pixels directly; z tells whether the
    // point is in front of the camera.
    Vec3 Screen(Vec3 world) const { return camera->WorldToScreenPoint(world, shot.width, shot.height); }
    // A point that projects outside the picture reads the nearest edge pixel instead of indexing
    // out of range.
    Rgb PixelOf(Vec3 world) const {
        Vec3 s = Screen(world);
        return rendertest::PixelAt(shot, std::clamp(int(s.x), 0, shot.width - 1),
                                   std::clamp(int(s.y), 0, shot.height - 1));
    }

    std::string dir;
    Application app{OpenSdlBackend};
    // board and camera point into the scene that app holds. They are not owned here and are valid
    // only while app lives.
    pawtrove::SceneMgr* board = nullptr;
    Camera* camera = nullptr;
    ImageRgba shot;
};

}  // namespace

TEST_F(GameWindow, LevelOneShowsPaleTilesDarkerWallsAndBothSidesPieces) {
    ASSERT_EQ(shot.width, Device::ScreenWidth());
    ASSERT_EQ(shot.height, Device::ScreenHeight());
    // What stands on a tile (a piece, a claim tip) hides its floor; only
    // bare tiles are judged for the floor colour.
    std::vector<Vec3> covers;
    // Depth-first walk with its own stack. Skipping an inactive node also skips its whole subtree,
    // since its children are never pushed.
    std::vector<Node*> stack{app.GetEngine().GetScene().Root()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!n->ActiveInHierarchy()) continue;
        // Tiles are left out, or each one would count as its own cover.
        if (n->GetComponent<MeshRenderer>() && !n->GetComponent<pawtrove::BottomUnit>())
            covers.push_back(n->WorldPosition());
        for (int i = 0; i < n->ChildCount(); ++i) stack.push_back(n->Child(i));
    }
    // A cover counts within 0.45 of the tile centre on both x and z, and not below it bar a 0.01
    // tolerance: one 0.3 away hides the tile, one 0.5 away does not.
    auto covered = [&](Vec3 p) {
        for (const Vec3& c : covers)
            if (std::fabs(c.x - p.x) < 0.45f && std::fabs(c.z - p.z) < 0.45f && c.y >= p.y - 0.01f)
                return true;
        return false;
    };
    int pale = 0, bare = 0;
    long sr = 0, sg = 0, sb = 0;
    for (int x = 0; x < board->SceneWidth; ++x)
        for (int y = 0; y < board->SceneHeight; ++y) {
            pawtrove::BottomUnit* tile = board->SceneBottomRef->TileAt(x, y);
            if (!tile || covered(tile->GetNode()->WorldPosition())) continue;
            ++bare;
            Rgb c = PixelOf(tile->GetNode()->WorldPosition());
            pale += Pale(c);
            sr += c.r, sg += c.g, sb += c.b;
        }
    // Has to be fatal, as the averages below divide by bare.
    ASSERT_GT(bare, 2) << "level 1 starts with free tiles";
    // At least 80 percent in whole numbers: of 12 bare tiles 10 must be pale (100 >= 96), while 9
    // fail (90 < 96).
    EXPECT_GE(pale * 10, bare * 8) << pale << " of " << bare << " bare tile centres are pale";
    const Rgb floor{int(sr / bare), int(sg / bare), int(sb / bare)};

    int walls = 0;
    long wallLuma = 0;
    for (auto& [key, ref] : board->SceneObstaclesRef->ObsDic)
        if (Node* w = ref.Get(); w && w->ActiveInHierarchy()) {
            ++walls;
            // Sampled 0.15 above the wall's origin, to read its body and not the floor line.
            wallLuma += PixelOf(w->WorldPosition() + Vec3{0, 0.15f, 0}).Luma();
        }
    // Fatal for the same reason: walls is the divisor in the next check.
    ASSERT_GT(walls, 0) << "level 1 has walls between its groups";
    EXPECT_LT(wallLuma / walls, floor.Luma() - 25) << "walls are darker than the floor";

    // Both start groups have their pieces, drawn in colours of their own.
    for (const auto* side : {static_cast<const pawtrove::PiecesMgr*>(board->AnimalsMgr.Get()),
                             static_cast<const pawtrove::PiecesMgr*>(board->PlantsMgrRef.Get())}) {
        ASSERT_TRUE(side);
        int shown = 0, coloured = 0;
        for (const pawtrove::PAUndo& p : side->Pieces)
            if (Node* n = p.Obj.Get(); n && n->ActiveInHierarchy()) {
                ++shown;
                int most = 0;
                // Three heights are tried and the one farthest from the floor colour counts, so a
                // piece passes even if one sample falls in a gap or on a floor-like patch.
                for (float up : {0.2f, 0.35f, 0.5f})
                    most = std::max(
                        most, rendertest::Distance(PixelOf(n->WorldPosition() + Vec3{0, up, 0}), floor));
                coloured += most > 60;
            }
        EXPECT_GT(shown, 0) << side->GetNode()->Name() << " shows no pieces";
        EXPECT_EQ(coloured, shown) << side->GetNode()->Name() << ": " << coloured << " of " << shown
                                   << " pieces stand out from the floor";
    }
}

TEST_F(GameWindow, APointerOnATilesPixelRaysOntoThatTilesCollider) {
    // Every tile of level 1: the pixel where the tile's centre is drawn, as
    // a tap would give it, goes through the board camera's ray onto the
    // floor layer and must land on that very tile.
    int checked = 0;
    for (int x = 0; x < board->SceneWidth; ++x)
        for (int y = 0; y < board->SceneHeight; ++y) {
            pawtrove::BottomUnit* tile = board->SceneBottomRef->TileAt(x, y);
            if (!tile) continue;
            Vec3 s = Screen(tile->GetNode()->WorldPosition());
            // A point behind the camera could still give plausible x and y, so depth is checked
            // first.
            ASSERT_GT(s.z, 0);
            ASSERT_TRUE(s.x >= 0 && s.y >= 0 && s.x < float(shot.width) && s.y < float(shot.height))
                << "tile (" << x << ", " << y << ") is off screen";
            // Snaps to the centre of the pixel, since a tap is only that precise: x = 123.7
            // becomes 123.5.
            Ray ray = camera->ScreenPointToRay({std::floor(s.x) + 0.5f, std::floor(s.y) + 0.5f}, shot.width,
                                               shot.height);
            RaycastHit3D hit;
            // The mask is one bit per layer, so pieces and walls on other layers cannot block the
            // ray.
            ASSERT_TRUE(
                Physics::Raycast(ray, camera->farClipPlane, hit, 1u << pawtrove::SceneMgr::kFloorLayer))
                << "nothing under tile (" << x << ", " << y << ")";
            // The collider may sit on a child of the tile, so the tile is searched for upwards. A
            // hit without a node gives null and fails the comparison.
            auto* hitTile = hit.node ? hit.node->GetComponentInParent<pawtrove::BottomUnit>() : nullptr;
            ASSERT_EQ(hitTile, tile) << "tile (" << x << ", " << y << ")";
            ++checked;
        }
    // Cells without a tile are skipped above; this count makes any such gap a failure.
    EXPECT_EQ(checked, board->SceneWidth * board->SceneHeight);
}

TEST(GameWindowInput, FingersOnTheWindowPassTheMultiTouchSwitch) {
    // Two fingers pressed together, through SDL's own event queue: with
    // multi-touch off the window reports the first only, on it both.
    SKIP_WITHOUT_DISPLAY();
    SdlWindowConfig cfg;
    cfg.width = 120;
    cfg.height = 200;
    cfg.vsync = false;
    std::string error;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(cfg, error);
    ASSERT_TRUE(platform) << error;
    // Both passes share one window, so each must leave no finger down for the next.
    for (bool multiTouch : {false, true}) {
        SCOPED_TRACE(multiTouch ? "multi-touch on" : "multi-touch off");
        platform->SetMultiTouch(multiTouch);
        std::vector<InputEvent> drained;
        // Empties the queue of whatever opening the window left there, so only the fingers pushed
        // below are counted.
        platform->PollEvents(drained);
        for (SDL_FingerID finger : {11, 12}) {
            SDL_Event e{};
            e.type = SDL_FINGERDOWN;
            e.tfinger.fingerId = finger;
            // SDL gives finger positions as fractions of the window, so this is the middle.
            e.tfinger.x = 0.5f;
            e.tfinger.y = 0.5f;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        std::vector<InputEvent> events;
        platform->PollEvents(events);
        int downs = 0;
        for (const InputEvent& e : events) downs += e.kind == InputEvent::Kind::PointerDown ? 1 : 0;
        EXPECT_EQ(downs, multiTouch ? 2 : 1);
        // Lifts both fingers, including the one not reported while multi-touch is off, and the
        // poll after it consumes the releases before the next pass.
        for (SDL_FingerID finger : {11, 12}) {
            SDL_Event e{};
            e.type = SDL_FINGERUP;
            e.tfinger.fingerId = finger;
            SDL_PushEvent(&e);
        }
        platform->PollEvents(events);
    }
}

TEST(GameBinary, ScreenshotAtExitAndFromTheScriptAreTheWindowsFrame) {
    SKIP_WITHOUT_DISPLAY();
    std::string dir = TempDir();
    std::string atExit = rendertest::OutputPath("board-level1.png");
    std::string fromScript = dir + "/script-shot.png";
    std::string report = dir + "/frames.json";
    {
        FILE* f = std::fopen((dir + "/script.txt").c_str(), "w");
        // One script line: at 6.5 s take a screenshot to this path, which falls after loading ends
        // at 5.5 s and before the exit at 7.5 s.
        std::fprintf(f, "6.5 screenshot %s\n", fromScript.c_str());
        std::fclose(f);
    }
    // A picture left by an earlier run would otherwise pass for this one.
    fs::remove(atExit);
    // Past the loading screen (5.5 s), with the play screen over the board.
    GameRun r =
        RunGame({"--window", "450x800", "--seconds", "7.5", "--data-dir", dir + "/data", "--seed", "1",
                 "--script", dir + "/script.txt", "--screenshot", atExit, "--frame-report", report},
                {{{"LIBGL_ALWAYS_SOFTWARE", "1"}}});
    ASSERT_EQ(r.status, 0) << r.output;
    for (const std::string& path : {atExit, fromScript}) {
        std::string why;
        auto img = ReadPng(path, &why);
        ASSERT_TRUE(img) << path << ": " << why;
        EXPECT_EQ(img->width, 450);
        EXPECT_EQ(img->height, 800);
        // The board fills the middle of the portrait screen: a good share
        // of pale floor there, and a good share of what is neither floor
        // nor the sky behind the board (walls, pieces, claim tips).
        const Rgb sky = rendertest::PixelAt(*img, 225, 20);
        int pale = 0, n = 0, other = 0;
        // Every fourth pixel each way gives 88 rows of 83, so n is 7304 and each share below must
        // reach 1461 samples, just over a fifth.
        for (int y = 250; y < 600; y += 4)
            for (int x = 60; x < 390; x += 4) {
                Rgb c = rendertest::PixelAt(*img, x, y);
                pale += Pale(c);
                other += !Pale(c) && rendertest::Distance(c, sky) > 90;
                ++n;
            }
        EXPECT_GT(pale * 5, n) << path << ": " << pale << " of " << n << " pale";
        EXPECT_GT(other * 5, n) << path << ": " << other << " of " << n << " neither floor nor sky";
    }
    std::string text;
    {
        FILE* f = std::fopen(report.c_str(), "r");
        ASSERT_TRUE(f) << "no frame report";
        char buf[4096];
        size_t k;
        while ((k = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, k);
        std::fclose(f);
    }
    // Only the presence of the keys is checked, as the timings differ from machine to machine.
    EXPECT_NE(text.find("\"first_frame_ms\""), std::string::npos);
    EXPECT_NE(text.find("\"p99_ms\""), std::string::npos);
    fs::remove_all(dir);
}

TEST(GameBinary, WithoutADisplayItSaysSoInOneLineAndPointsToHeadless) {
    std::string dir = TempDir();
    // Both variables have to go, since SDL could open a window through either X11 or Wayland.
    GameRun r = RunGame({"--seconds", "1", "--data-dir", dir + "/data"},
                        {{{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}});
    EXPECT_EQ(r.status, 1);
    size_t lines = 0;
    // Counts newlines, so the message must be a single line that ends with one.
    for (char c : r.output) lines += c == '\n';
    EXPECT_EQ(lines, 1u) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    fs::remove_all(dir);
}
