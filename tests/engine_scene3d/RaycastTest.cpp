#include "Scene3dFixture.h"
#include "engine/core/Log.h"
#include "engine/scene3d/Camera.h"

namespace scene3dtest {
namespace {

class Raycasts : public Scene3dFixture {
  protected:
    // A row of unit boxes along +z at z = 2, 4, 6, and a sphere at z = 8.
    Raycasts() {
        near_ = Box("near", {0, 0, 2}, 1);
        middle_ = Box("middle", {0, 0, 4}, 1);
        far_ = Box("far", {0, 0, 6}, 1);
        ball_ = engine.GetScene().CreateNode("ball");
        ball_->localPosition = {0, 0, 8};
        ball_->AddComponent<SphereCollider>()->radius = 0.5f;
    }
    std::string Hit(Ray ray, float maxDistance = 1000, uint32_t mask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Ignore) {
        RaycastHit3D hit;
        bool any = Physics::Raycast(ray, maxDistance, hit, mask, triggers);
        EXPECT_EQ(any, bool(hit));
        return any ? hit.node->Name() : "";
    }
    Node *near_, *middle_, *far_, *ball_;
};

TEST_F(Raycasts, FrontMostHitWithPointAndNormal) {
    RaycastHit3D hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0.2f, 0.1f, -5}, {0, 0, 3}}, 100, hit));  // direction need not be unit
    EXPECT_EQ(hit.node, near_);
    EXPECT_EQ(hit.collider, near_->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 6.5f, 1e-5);
    ExpectNear(hit.point, {0.2f, 0.1f, 1.5f}, 1e-5f);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-5f);

    // From the far end the sphere is first; its normal points back at the ray.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 20}, {0, 0, -1}}, 100, hit));
    EXPECT_EQ(hit.node, ball_);
    EXPECT_NEAR(hit.distance, 11.5f, 1e-5);
    ExpectNear(hit.normal, {0, 0, 1}, 1e-5f);
}

TEST_F(Raycasts, WhatIsSkipped) {
    const Ray along{{0, 0, -5}, {0, 0, 1}};
    EXPECT_EQ(Hit(along), "near");
    EXPECT_EQ(Hit(along, 6.4f), "") << "beyond maxDistance";
    EXPECT_EQ(Hit(along, 6.5f), "near") << "exactly at maxDistance";

    near_->layer = 3;
    EXPECT_EQ(Hit(along, 1000, ~(1u << 3)), "middle") << "layer not in the mask";
    EXPECT_EQ(Hit(along, 1000, 1u << 3), "near");

    Node* key = Box("key", {0, 0, 0}, 1, kTrigger | kBody);
    EXPECT_EQ(Hit(along), "near") << "triggers are not touch targets";
    EXPECT_EQ(Hit(along, 1000, kAllLayers, QueryTriggers::Collide), "key");
    key->SetActive(false);
    EXPECT_EQ(Hit(along, 1000, kAllLayers, QueryTriggers::Collide), "near") << "inactive";

    near_->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(Hit(along), "middle") << "disabled";
    middle_->Destroy();
    EXPECT_EQ(Hit(along), "far") << "asked to be destroyed";
    EXPECT_EQ(Hit(Ray{{0, 0, 6}, {0, 0, 1}}), "ball") << "the box around the ray's start is not hit";
    EXPECT_EQ(Hit(Ray{{0, 5, 0}, {0, 0, 1}}), "") << "passing above everything";

    LogCapture capture;
    EXPECT_EQ(Hit(Ray{{0, 0, -5}, {0, 0, 0}}), "") << "no direction";
    EXPECT_LE(capture.Count("zero or broken direction"), 1);
}

// A turned, stretched box is hit on its true surface, not on its bounds.
TEST_F(Raycasts, TurnedAndScaledBoxes) {
    Node* parent = engine.GetScene().CreateNode("Content");
    parent->localPosition = {10, 0, 0};
    parent->localScale = {2, 2, 2};
    Node* tile = Box("tile", {0, 0, 0}, 1, kPlain, parent);
    tile->localEuler = {0, 45, 0};
    // The box is 2 wide, turned 45 degrees: its corner points at -x, at x = 10 - √2.
    RaycastHit3D hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, 100, hit));
    EXPECT_EQ(hit.node, tile);
    EXPECT_NEAR(hit.distance, 10 - 1.41421356f, 1e-4);
    // Just off the corner's line, the face met is the turned one.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0.3f}, {1, 0, 0}}, 100, hit));
    EXPECT_NEAR(hit.distance, 10 - 1.41421356f + 0.3f, 1e-4);
    ExpectNear(hit.normal, Normalized({-1, 0, 1}), 1e-4f);
    // Within 8.8 this ray gets into the box's bounds but not to its surface.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 1.2f}, {1, 0, 0}}, 8.8f, hit));
}

// A tap on the screen goes through the camera to the tile under it: a board
// of 6 x 6 tiles seen by the board camera from (0, 10, -4.2).
TEST_F(Raycasts, TapThroughTheCameraFindsTheTile) {
    Node* floor = engine.GetScene().CreateNode("Bottoms");
    floor->localPosition = {-2.5f, 0, 2.5f};
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            Node* tile = Box(std::to_string(x) + "_" + std::to_string(y), {float(x), -0.05f, -float(y)}, 1,
                             kPlain, floor);
            tile->localScale = {0.97f, 0.1f, 0.97f};
        }
    Node* camNode = engine.GetScene().CreateNode("Camera");
    camNode->localPosition = {0, 10, -4.2f};
    camNode->localEuler = {65, 0, 0};
    Camera* cam = camNode->AddComponent<Camera>();
    for (auto [x, y] : {std::pair{0, 0}, {5, 0}, {2, 3}, {5, 5}}) {
        Vec3 center = floor->WorldMatrix().TransformPoint({float(x), 0, -float(y)});
        Vec3 px = cam->WorldToScreenPoint(center, 1080, 2340);
        EXPECT_EQ(Hit(cam->ScreenPointToRay({px.x, px.y}, 1080, 2340)),
                  std::to_string(x) + "_" + std::to_string(y));
    }
}

}  // namespace
}  // namespace scene3dtest
