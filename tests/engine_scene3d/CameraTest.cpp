#include <cmath>

#include "Scene3dFixture.h"
#include "engine/core/Log.h"
#include "engine/scene3d/Camera.h"

namespace scene3dtest {
namespace {

class CameraMath : public Scene3dFixture {
  protected:
    Camera* MakeCamera(Vec3 pos, Vec3 euler) {
        Node* n = engine.GetScene().CreateNode("Camera");
        n->localPosition = pos;
        n->localEuler = euler;
        return n->AddComponent<Camera>();
    }
};

// Screen pixels have their origin top-left with y down, as taps do; a
// camera at the origin looking along +Z with a 90 degree view on a 200 x 100
// screen sees x from -2z to 2z and y from -z to z.
TEST_F(CameraMath, RaysThroughKnownPixels) {
    Camera* cam = MakeCamera({}, {});
    cam->fieldOfView = 90;
    struct Case {
        Vec2 px;
        Vec3 dir;
    } cases[] = {
        {{100, 50}, {0, 0, 1}},
        {{200, 50}, Normalized({2, 0, 1})},
        {{0, 0}, Normalized({-2, 1, 1})},
        {{100, 100}, Normalized({0, -1, 1})},
    };
    for (const Case& c : cases) {
        Ray r = cam->ScreenPointToRay(c.px, 200, 100);
        ExpectNear(r.direction, c.dir, 1e-5f, "direction");
        ExpectNear(r.origin, c.dir * (cam->nearClipPlane / c.dir.z), 1e-5f, "origin on the near plane");
    }
    Vec3 s = cam->WorldToScreenPoint({4, -2, 2}, 200, 100);  // right edge, bottom edge
    ExpectNear(s, {200, 100, 2}, 1e-4f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -3}, 200, 100).z, 0) << "behind the camera";
}

// A camera turned 90 degrees about x looks straight down with the top of
// the screen towards +Z: the far side of the board is at the top.
TEST_F(CameraMath, LookingDownPutsFarSideAtTheTop) {
    Camera* cam = MakeCamera({0, 10, 0}, {90, 0, 0});
    ExpectNear(cam->ScreenPointToRay({360, 640}, 720, 1280).direction, {0, -1, 0}, 1e-5f);
    Vec3 far = cam->WorldToScreenPoint({0, 0, 2}, 720, 1280);
    Vec3 right = cam->WorldToScreenPoint({2, 0, 0}, 720, 1280);
    EXPECT_LT(far.y, 640);
    EXPECT_NEAR(far.x, 360, 1e-3);
    EXPECT_GT(right.x, 360);
    EXPECT_NEAR(right.y, 640, 1e-3);
    EXPECT_NEAR(far.z, 10, 1e-4);
}

// Pixel -> ray -> point at some distance -> pixel again, for perspective
// and orthographic cameras in tilted poses, on a tall and a wide screen;
// and the renderer's matrices agree with the same projection.
TEST_F(CameraMath, ProjectionRoundTrips) {
    struct Case {
        Vec3 pos, euler;
        bool ortho;
        int w, h;
    } cases[] = {
        {{0, 10, -4.2f}, {67, 0, 0}, false, 1080, 2340},
        {{3, 24, -11}, {60, -30, 5}, false, 720, 1280},
        {{-2, 5, 1}, {45, 120, 0}, true, 1280, 720},
    };
    const Vec2 pixels[] = {{0, 0}, {17.5f, 1000}, {360, 640}, {719, 5}};
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(c.pos, c.euler);
        cam->orthographic = c.ortho;
        cam->orthographicSize = 7;
        cam->fieldOfView = 40;
        const float aspect = float(c.w) / float(c.h);
        const Mat4 viewProj = cam->ProjectionMatrix(aspect) * cam->ViewMatrix();
        for (Vec2 px : pixels) {
            for (float d : {1.0f, 12.5f, 80.0f}) {
                Ray r = cam->ScreenPointToRay(px, c.w, c.h);
                EXPECT_NEAR(r.direction.Length(), 1, 1e-5);
                Vec3 world = r.GetPoint(d);
                Vec3 back = cam->WorldToScreenPoint(world, c.w, c.h);
                EXPECT_NEAR(back.x, px.x, 2e-2) << "pixel x at distance " << d;
                EXPECT_NEAR(back.y, px.y, 2e-2) << "pixel y at distance " << d;
                ExpectNear(cam->ScreenToWorldPoint(back, c.w, c.h), world, 2e-3f * (1 + d),
                           "screen to world");

                // Clip space through the matrices: x = w * (ndc + 1) / 2, y flipped.
                const float* m = viewProj.m;
                float clip[4];
                for (int row = 0; row < 4; ++row)
                    clip[row] = m[row] * world.x + m[4 + row] * world.y + m[8 + row] * world.z + m[12 + row];
                EXPECT_NEAR((clip[0] / clip[3] + 1) * 0.5f * float(c.w), px.x, 2e-2);
                EXPECT_NEAR((1 - clip[1] / clip[3]) * 0.5f * float(c.h), px.y, 2e-2);
            }
        }
        cam->GetNode()->Destroy();
    }
}

TEST_F(CameraMath, ScreenWithoutAreaGivesTheForwardRayOnce) {
    Camera* cam = MakeCamera({1, 2, 3}, {0, 90, 0});
    LogCapture capture;
    Ray a = cam->ScreenPointToRay({5, 5}, 0, 100);
    Ray b = cam->ScreenPointToRay({5, 5}, 100, -1);
    ExpectNear(a.direction, {1, 0, 0}, 1e-5f);
    ExpectNear(b.direction, {1, 0, 0}, 1e-5f);
    EXPECT_LE(capture.Count("no area"), 1);  // once per process: an earlier test may have said it
}

TEST_F(CameraMath, ActiveCamerasFollowNodesAndDepth) {
    Camera* board = MakeCamera({}, {});
    Camera* zoo = MakeCamera({}, {});
    Camera* ui = MakeCamera({}, {});
    board->depth = 0;
    zoo->depth = 0;
    ui->depth = 5;
    zoo->GetNode()->SetActive(false);
    EXPECT_EQ(Camera::ActiveCameras(), (std::vector<Camera*>{board, ui}));
    // The switch to the zoo: board off, zoo on.
    board->GetNode()->SetActive(false);
    zoo->GetNode()->SetActive(true);
    ui->SetEnabled(false);
    EXPECT_EQ(Camera::ActiveCameras(), (std::vector<Camera*>{zoo}));
    zoo->GetNode()->Destroy();
    engine.FlushDestroys();
    EXPECT_TRUE(Camera::ActiveCameras().empty());
}

}  // namespace
}  // namespace scene3dtest
