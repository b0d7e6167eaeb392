/*
 * Feeds JSON templates to the instantiator and checks what arrives in the components, first with
 * valid fields and then with broken ones. The fixture registers the component types, after which
 * each test captures the log, builds a node tree from text and reads the fields back. The valid
 * tree must log nothing and is then added to the scene to see it work there; the broken one must
 * report its problems and still come out usable.
 */
#include "Scene3dFixture.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene3d/Animator.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Light.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/scene3d/Scene3dRegistration.h"

namespace scene3dtest {
namespace {

class Registration : public Scene3dFixture {
  protected:
    Registration() {
        // The templates name their components by "type" strings, so the types have to be
        // registered before a test instantiates one.
        RegisterScene3dComponents();
        Resources::ClearCache();  // problems are reported once per cache
    }
};

TEST_F(Registration, TemplateFieldsReachTheComponents) {
    const char* text = R"({
      "name": "Board",
      "children": [
        {"name": "Camera", "position": [0, 10, -4.2], "rotation": [67, 0, 0], "components": [
          {"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 200, "orthographic": true,
           "orthographicSize": 9, "clearColor": "#102030", "clearFlags": "DepthOnly", "depth": 2, "cullingMask": 5}]},
        {"name": "Light", "components": [
          {"type": "Light", "lightType": "Directional", "color": [1, 0.9, 0.8], "intensity": 1.2}]},
        {"name": "Key", "components": [
          {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [0.8, 1, 0.8], "isTrigger": true},
          {"type": "Rigidbody", "isKinematic": true},
          {"type": "Animator", "clips": {"atk": 0.6, "die": 1.0, "idle": 1.0, "walk": 0.8}, "default": "idle"},
          {"type": "MeshRenderer", "mesh": "Meshes/Key", "material": "Materials/Gold", "color": [1, 1, 0, 0.5],
           "castShadows": false, "receiveShadows": false, "sortingOrder": 3, "isStatic": true}]},
        {"name": "Ball", "components": [
          {"type": "SphereCollider", "center": [1, 2, 3], "radius": 0.25},
          {"type": "ParticleSystem", "duration": 1.5, "loop": false, "playOnAwake": false, "simulationSpeed": 2}]}
      ]})";
    // The capture has to exist before the text is instantiated, as the field problems are logged
    // during that call.
    LogCapture capture;
    std::unique_ptr<Node> root = Template::InstantiateFromText(text, "3DPrefab/Board");
    ASSERT_TRUE(root);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();

    // These raw pointers stay in use after root is moved into the scene: adding the tree hands
    // over the same nodes and components, so cam and anim remain valid until the tree is
    // destroyed.
    auto* cam = root->Find("Camera")->GetComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 200);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9);
    // Two hex digits make one channel, so green in "#102030" is 0x20 = 32, and 32 / 255 is about
    // 0.125.
    EXPECT_NEAR(cam->clearColor.g, 0x20 / 255.f, 1e-6);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::DepthOnly);
    EXPECT_FLOAT_EQ(cam->depth, 2);
    EXPECT_EQ(cam->cullingMask, 5u);

    auto* light = root->Find("Light")->GetComponent<Light>();
    ASSERT_TRUE(light);
    // The template gives three numbers here; the alpha left out becomes 1.
    EXPECT_EQ(light->color, (Color{1, 0.9f, 0.8f, 1}));
    EXPECT_FLOAT_EQ(light->intensity, 1.2f);

    Node* key = root->Find("Key");
    auto* box = key->GetComponent<BoxCollider>();
    EXPECT_EQ(box->center, (Vec3{0, 0.5f, 0}));
    EXPECT_EQ(box->size, (Vec3{0.8f, 1, 0.8f}));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_TRUE(key->GetComponent<Rigidbody>()->isKinematic);
    auto* mesh = key->GetComponent<MeshRenderer>();
    EXPECT_EQ(mesh->mesh, "Meshes/Key");
    EXPECT_EQ(mesh->material, "Materials/Gold");
    EXPECT_EQ(mesh->color, (Color{1, 1, 0, 0.5f}));
    EXPECT_FALSE(mesh->castShadows);
    EXPECT_FALSE(mesh->receiveShadows);
    EXPECT_EQ(mesh->sortingOrder, 3);
    EXPECT_TRUE(mesh->isStatic);

    auto* anim = key->GetComponent<Animator>();
    ASSERT_EQ(anim->Clips().size(), 4u);
    EXPECT_EQ(anim->DefaultClip(), "idle");
    struct Want {
        const char* name;
        float length;
        bool loop;
    } wants[] = {{"atk", 0.6f, false}, {"die", 1.0f, false}, {"idle", 1.0f, true}, {"walk", 0.8f, false}};
    for (const Want& w : wants) {
        const AnimatorClip* clip = anim->FindClip(w.name);
        // A clip that is not found ends the test here, before the pointer is used below.
        ASSERT_TRUE(clip) << w.name;
        EXPECT_FLOAT_EQ(clip->length, w.length) << w.name;
        EXPECT_EQ(clip->loop, w.loop) << w.name;
        EXPECT_FALSE(clip->hold) << w.name;
    }

    auto* sphere = root->Find("Ball")->GetComponent<SphereCollider>();
    EXPECT_EQ(sphere->center, (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(sphere->radius, 0.25f);
    auto* fx = root->Find("Ball")->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(fx->duration, 1.5f);
    EXPECT_FALSE(fx->loop);
    EXPECT_FALSE(fx->playOnAwake);
    EXPECT_FLOAT_EQ(fx->simulationSpeed, 2);

    // In the scene the pieces come alive: the animator rests on its default,
    // the key's volume is registered, the camera is active.
    Node* live = engine.GetScene().Add(std::move(root));
    // No frame has run yet, so the default clip is chosen as the tree enters the scene.
    EXPECT_EQ(anim->CurrentClip(), "idle");
    // The key's trigger box and the ball's sphere make two; a trigger counts like any other
    // collider.
    EXPECT_EQ(physics.ColliderCount(), 2);
    EXPECT_EQ(Camera::ActiveCameras(), (std::vector<Camera*>{cam}));
    live->Destroy();
}

// A bad field costs only itself: its component is still created, the other fields are read, and
// instantiation returns a tree instead of failing.
TEST_F(Registration, BadFieldsAreSaidOnceAndKeepDefaults) {
    const char* text = R"({"name": "Bad", "components": [
        {"type": "Camera", "fieldOfView": "wide", "clearFlags": "Skybox", "cullingMask": 1.5},
        {"type": "BoxCollider", "size": [1, 2]},
        {"type": "Animator", "default": "run",
         "clips": {"idle": {"length": 1, "loop": true}, "jump": "long", "fall": -1, "die": {"length": 2, "hold": true}}}
      ]})";
    LogCapture capture;
    std::unique_ptr<Node> root = Template::InstantiateFromText(text, "3DPrefab/Bad");
    ASSERT_TRUE(root);
    // Seven broken entries, each with its own message. The first pattern also checks that the
    // message starts from the template path passed in, so that a reader of the log can find the
    // source.
    for (const char* what :
         {"3DPrefab/Bad: Camera \"fieldOfView\"", "Camera \"clearFlags\" must be one of SolidColor",
          "Camera \"cullingMask\"", "BoxCollider \"size\" must be [x, y, z]", "Animator \"clips.jump\"",
          "Animator \"clips.fall\"", "Animator \"default\" names no clip"})
        EXPECT_EQ(capture.Count(what), 1) << what;

    auto* cam = root->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    // A mask has to be a whole number; 1.5 is refused rather than cut to 1, which would leave a
    // single layer visible.
    EXPECT_EQ(cam->cullingMask, kAllLayers);
    EXPECT_EQ(root->GetComponent<BoxCollider>()->size, (Vec3{1, 1, 1}));
    auto* anim = root->GetComponent<Animator>();
    // Of the four clips, jump (a string) and fall (a negative length) are dropped, leaving idle
    // and die.
    ASSERT_EQ(anim->Clips().size(), 2u);
    EXPECT_EQ(anim->DefaultClip(), "idle") << "the first clip";
    // The object form of a clip can set hold, which the bare number form leaves false.
    EXPECT_TRUE(anim->FindClip("die")->hold);
}

}  // namespace
}  // namespace scene3dtest
