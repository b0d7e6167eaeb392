// The renderer against a real GL context (Mesa under Xvfb): instancing and
// the static batch by their draw-call counts, the pixels they leave, the
// order of transparent objects, and the canvas over the 3D view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/backends/sdl/GlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/scene3d/Animator.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Light.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using rendertest::Rgb;

namespace {

// A 200 x 200 window, an engine, and an orthographic camera looking straight
// down on the ground plane: +x to the right of the picture, +z up it, ten
// units from top to bottom.
class GlScene : public ::testing::Test {
  protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        Globals::ResetAll();
        Paths::SetAssetsDirs({});
        SdlWindowConfig cfg;
        cfg.width = 200;
        cfg.height = 200;
        cfg.vsync = false;
        std::string error;
        platform = SdlPlatform::Create(cfg, error);
        ASSERT_TRUE(platform) << error;
        engine = std::make_unique<Engine>();
        renderer = std::make_unique<GlRenderer>(*platform);
        ASSERT_TRUE(renderer->Init());
        Node* camNode = Scene().CreateNode("Camera");
        camNode->localPosition = {0, 10, 0};
        camNode->localEuler = {90, 0, 0};
        camera = camNode->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->clearColor = {0, 0, 0, 1};
        Node* sun = Scene().CreateNode("Sun");
        sun->localEuler = {50, -30, 0};
        sun->AddComponent<Light>();
    }
    void TearDown() override {
        renderer.reset();
        engine.reset();
        platform.reset();
        Globals::ResetAll();
    }
    engine::Scene& Scene() { return engine->GetScene(); }
    // A cube (the placeholder a missing mesh draws as) at a ground point.
    MeshRenderer* Cube(Vec3 at, Color tint, bool isStatic = false, std::string mesh = "Test/Cube") {
        Node* n = Scene().CreateNode("Cube");
        n->localPosition = at;
        n->localScale = {0.8f, 0.2f, 0.8f};
        auto* mr = n->AddComponent<MeshRenderer>();
        mr->mesh = std::move(mesh);
        mr->color = tint;
        mr->isStatic = isStatic;
        return mr;
    }
    ImageRgba Frame() {
        renderer->Draw(Scene(), 1.0f / 60);
        return renderer->ReadBackBuffer();
    }
    // A generated model with its clips on a node of its own, the first clip
    // the default one.
    Animator* Animated(const char* name, const std::string& path, const std::string& material,
                       const std::vector<AnimatorClip>& clips) {
        Node* n = Scene().CreateNode(name);
        auto* mr = n->AddComponent<MeshRenderer>();
        mr->mesh = path;
        mr->material = material;
        auto* anim = n->AddComponent<Animator>();
        for (const AnimatorClip& clip : clips) anim->AddClip(clip);
        anim->SetDefaultClip(clips.front().name);
        return anim;
    }
    // The frame drawn with the clip at that point (0..1), also written as
    // <what>-<clip>.png for a person to look at.
    ImageRgba Posed(Animator* anim, const std::string& what, const std::string& clip, float at) {
        anim->Play(clip, at);
        ImageRgba frame = Frame();
        WritePng(rendertest::OutputPath(what + "-" + clip + ".png"), frame);
        return frame;
    }
    Rgb At(const ImageRgba& img, Vec3 world) {
        Vec3 s = camera->WorldToScreenPoint(world, img.width, img.height);
        return rendertest::PixelAt(img, int(s.x), int(s.y));
    }

    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GlRenderer> renderer;
    Camera* camera = nullptr;
    LogCapture log;
};

}  // namespace

TEST_F(GlScene, AFullBoardIsOneInstancedDrawAndOneStaticBatch) {
    // 15 x 15 pieces in a red and blue check, on 15 x 15 static tiles below.
    const Color red{1, 0.1f, 0.1f, 1}, blue{0.1f, 0.1f, 1, 1};
    std::vector<MeshRenderer*> pieces, tiles;
    for (int x = 0; x < 15; ++x)
        for (int z = 0; z < 15; ++z) {
            Vec3 at{(float(x) - 7) * 0.66f, 0, (float(z) - 7) * 0.66f};
            pieces.push_back(Cube(at, (x + z) % 2 ? red : blue));
            tiles.push_back(Cube(at + Vec3{0, -1, 0}, {1, 1, 1, 1}, true));
        }
    ImageRgba img = Frame();
    rendertest::OutputPath("instanced-board.png");
    WritePng(rendertest::OutputDir() + "/instanced-board.png", img);
    const RenderStats& s = renderer->LastFrame();
    EXPECT_EQ(s.meshDraws, 1);
    EXPECT_EQ(s.meshInstances, 225);
    EXPECT_EQ(s.staticDraws, 1);
    EXPECT_EQ(s.staticRenderers, 225);
    EXPECT_EQ(s.drawCalls, 2);
    EXPECT_EQ(renderer->StaticBatchBuilds(), 1);
    // Each instance has its own place and tint.
    for (int k : {0, 1, 16, 112, 224}) {
        Rgb c = At(img, pieces[size_t(k)]->GetNode()->localPosition);
        bool isRed = (k / 15 + k % 15) % 2 == 1;
        EXPECT_GT(isRed ? c.r : c.b, 3 * (isRed ? c.b : c.r) + 10)
            << "piece " << k << ": " << c.r << "," << c.b;
    }

    // Moving a dynamic piece or drawing again does not rebuild the batch;
    // changing the set of static renderers does.
    pieces[0]->GetNode()->localPosition.x += 0.1f;
    Frame();
    EXPECT_EQ(renderer->StaticBatchBuilds(), 1);
    Cube({4.8f, -1, 4.8f}, {1, 1, 1, 1}, true);
    Frame();
    EXPECT_EQ(renderer->StaticBatchBuilds(), 2);
    EXPECT_EQ(renderer->LastFrame().staticRenderers, 226);
    tiles[3]->GetNode()->SetActive(false);
    Frame();
    EXPECT_EQ(renderer->StaticBatchBuilds(), 3);
    EXPECT_EQ(renderer->LastFrame().staticRenderers, 225);
    tiles[4]->color = {0.5f, 0.5f, 0.5f, 1};
    Frame();
    EXPECT_EQ(renderer->StaticBatchBuilds(), 4) << "a tint is baked into the batch";
    Frame();
    EXPECT_EQ(renderer->StaticBatchBuilds(), 4);
    // A see-through static renderer is blended with the transparent ones,
    // not baked into the opaque batch.
    tiles[5]->color.a = 0.5f;
    Frame();
    EXPECT_EQ(renderer->LastFrame().staticRenderers, 224);
    EXPECT_EQ(renderer->LastFrame().meshDraws, 2);
    // The missing mesh was reported once, not per renderer or frame.
    EXPECT_EQ(log.Count("Test/Cube"), 1);
}

TEST_F(GlScene, CamerasCullByLayerAndClearByDepthOrder) {
    MeshRenderer* onLayer3 = Cube({-2, 0, 0}, {0, 1, 0, 1});
    onLayer3->GetNode()->layer = 3;
    Cube({2, 0, 0}, {1, 0, 0, 1});
    camera->cullingMask = ~(1u << 3);
    ImageRgba img = Frame();
    EXPECT_LT(At(img, {-2, 0, 0}).g, 10) << "layer 3 is masked out";
    EXPECT_GT(At(img, {2, 0, 0}).r, 40);

    // A second camera drawn later with depth-only clear sees only layer 3:
    // both cubes show; with a solid clear it hides the first camera's work.
    Node* n = Scene().CreateNode("Second");
    n->localPosition = {0, 10, 0};
    n->localEuler = {90, 0, 0};
    auto* second = n->AddComponent<Camera>();
    second->orthographic = true;
    second->depth = 1;
    second->cullingMask = 1u << 3;
    second->clearFlags = CameraClearFlags::DepthOnly;
    img = Frame();
    EXPECT_EQ(renderer->LastFrame().cameras, 2);
    EXPECT_GT(At(img, {-2, 0, 0}).g, 40);
    EXPECT_GT(At(img, {2, 0, 0}).r, 40);
    second->clearFlags = CameraClearFlags::SolidColor;
    second->clearColor = {0, 0, 1, 1};
    img = Frame();
    EXPECT_GT(At(img, {-2, 0, 0}).g, 40);
    Rgb cleared = At(img, {2, 0, 0});
    EXPECT_GT(cleared.b, 200);
    EXPECT_LT(cleared.r, 10);
}

TEST_F(GlScene, TransparentObjectsBlendFarToNearUnlessSortingOrderSaysOtherwise) {
    // Two half-transparent slabs over one spot: red far (low), blue near
    // (high). Created near first, so scene order alone would get it wrong.
    struct Case {
        int nearOrder, farOrder;
        bool blueOnTop;
        int draws;
    } cases[] = {{0, 0, true, 1}, {0, 1, false, 2}, {2, 1, true, 2}};
    MeshRenderer* nearSlab = Cube({0, 2, 0}, {0, 0, 1, 0.5f});
    MeshRenderer* farSlab = Cube({0, 0, 0}, {1, 0, 0, 0.5f});
    for (const Case& c : cases) {
        nearSlab->sortingOrder = c.nearOrder;
        farSlab->sortingOrder = c.farOrder;
        ImageRgba img = Frame();
        Rgb mid = At(img, {0, 0, 0});
        if (c.blueOnTop)
            EXPECT_GT(mid.b, mid.r + 10) << c.nearOrder << "/" << c.farOrder;
        else
            EXPECT_GT(mid.r, mid.b + 10) << c.nearOrder << "/" << c.farOrder;
        // Neighbours in the blend order with one mesh, material and sorting
        // order share an instanced draw; the colour above shows it keeps
        // their order.
        EXPECT_EQ(renderer->LastFrame().meshDraws, c.draws) << c.nearOrder << "/" << c.farOrder;
    }
}

TEST_F(GlScene, CanvasDrawsOverTheViewWithFillsMasksAndOneDrawPerRun) {
    Cube({0, 0, 0}, {0, 1, 0, 1})->GetNode()->localScale = {20, 0.2f, 20};  // green ground everywhere
    Node* canvasNode = Scene().CreateNode("Canvas");
    auto* canvas = canvasNode->AddComponent<Canvas>();
    canvas->referenceResolution = {200, 200};
    auto image = [&](Node* parent, Rect r, Color c) {
        Node* n = parent->CreateChild("Image");
        auto& rt = RectTransform::Ensure(*n);
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.w, r.h};
        auto* img = n->AddComponent<Image>();
        img->color = c;
        return img;
    };
    // Bottom-left 100 x 100: a white bar half filled from the left.
    Image* bar = image(canvasNode, {0, 0, 100, 100}, {1, 1, 1, 1});
    bar->imageType = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    // Top-right: a mask over 100 x 100 with a red child twice its size.
    Image* maskImage = image(canvasNode, {100, 100, 100, 100}, {0, 0, 1, 0.5f});
    maskImage->GetNode()->AddComponent<Mask>();
    image(maskImage->GetNode(), {-50, -50, 200, 200}, {1, 0, 0, 1});
    ImageRgba img = Frame();
    WritePng(rendertest::OutputPath("canvas.png"), img);
    // Pixel rows run top down: canvas y = 25 is image row 175.
    EXPECT_GT(rendertest::PixelAt(img, 25, 175).Luma(), 240) << "the filled half";
    Rgb unfilled = rendertest::PixelAt(img, 75, 175);
    EXPECT_GT(unfilled.g, 2 * unfilled.r) << "the 3D ground shows through the unfilled half";
    Rgb masked = rendertest::PixelAt(img, 150, 50);
    EXPECT_GT(masked.r, 200);
    EXPECT_LT(masked.g, 20);
    Rgb outsideMask = rendertest::PixelAt(img, 150, 150);  // the red child's rect, outside the mask
    EXPECT_GT(outsideMask.g, 2 * outsideMask.r) << "the mask clips its child";
    // The four untextured images share the white texture: the bar and the
    // mask image in one run, the clipped child in its own.
    EXPECT_EQ(renderer->LastFrame().canvasDraws, 2);
}

TEST_F(GlScene, ThePlantVisiblyPlaysItsAttackAndDeathClips) {
    Paths::SetAssetsDirs({std::string(PAWTROVE_SOURCE_DIR) + "/assets", PAWTROVE_TEST_GENERATED_ASSETS});
    auto model = Model::Load("Meshes/Plants/ShiRenHua");
    ASSERT_TRUE(model) << "the plant model is generated by the build";
    ASSERT_TRUE(model->FindClip("atk") && model->FindClip("die")) << "the plant model has atk and die clips";
    // Seen from the side, close up.
    camera->GetNode()->localPosition = {0, 0.6f, -3};
    camera->GetNode()->localEuler = {0, 0, 0};
    camera->orthographicSize = 0.9f;
    Animator* anim = Animated("Plant", "Meshes/Plants/ShiRenHua", "Materials/Plants/ShiRenHua",
                              {{"idle", 1.2f, true, false},
                               {"atk", model->ClipLength("atk"), false, false},
                               {"die", model->ClipLength("die"), false, true}});
    auto changed = [](const ImageRgba& a, const ImageRgba& b) {
        int n = 0;
        for (size_t i = 0; i < a.pixels.size(); i += 4)
            n += std::abs(int(a.pixels[i]) - int(b.pixels[i])) +
                     std::abs(int(a.pixels[i + 1]) - int(b.pixels[i + 1])) >
                 40;
        return n;
    };
    ImageRgba idle = Posed(anim, "plant", "idle", 0);
    ImageRgba atk = Posed(anim, "plant", "atk", 0.5f);
    ImageRgba die = Posed(anim, "plant", "die", 1.0f);
    const int area = idle.width * idle.height;
    EXPECT_GT(changed(idle, atk), area / 100) << "atk half-way looks like idle";
    EXPECT_GT(changed(idle, die), area / 100) << "the end of die looks like idle";
    EXPECT_GT(changed(atk, die), area / 100);
    // Posing keeps the instanced path: one draw per model part.
    EXPECT_EQ(renderer->LastFrame().meshDraws, int(model->Primitives().size()));
}

TEST_F(GlScene, TheChestVisiblyOpensAndStaysOpen) {
    Paths::SetAssetsDirs({std::string(PAWTROVE_SOURCE_DIR) + "/assets", PAWTROVE_TEST_GENERATED_ASSETS});
    auto model = Model::Load("Meshes/Items/Chest");
    ASSERT_TRUE(model) << "the chest model is generated by the build";
    // From in front and a little above, close up; the chest's front is +z,
    // so it is turned round to face this camera.
    camera->GetNode()->localPosition = {0, 0.9f, -3};
    camera->GetNode()->localEuler = {8, 0, 0};
    camera->orthographicSize = 0.85f;
    Animator* anim = Animated("Chest", "Meshes/Items/Chest", "Materials/Items/Chest",
                              {{"closed", model->ClipLength("closed"), true, false},
                               {"opening", model->ClipLength("opening"), false, true},
                               {"open", model->ClipLength("open"), true, false}});
    Node* chest = anim->GetNode();
    chest->localEuler = {0, 200, 0};
    ImageRgba shut = Posed(anim, "chest", "closed", 0);
    ImageRgba opening = Posed(anim, "chest", "opening", 0.55f);
    ImageRgba open = Posed(anim, "chest", "open", 0.25f);
    // Where the open lid stands (above the hinge at the back) the shut
    // chest shows the black background, the open one its wood.
    const Vec3 lidUp = chest->WorldMatrix().TransformPoint({0, 0.85f, -0.38f});
    EXPECT_LT(At(shut, lidUp).Luma(), 20);
    const Rgb wood = At(open, lidUp);
    EXPECT_GT(wood.r, wood.b + 40) << "not the lid's wood: " << wood.r << " " << wood.g << " " << wood.b;
    EXPECT_GT(At(opening, lidUp).Luma(), 20) << "half way through opening the lid is already up";
    // The front of the body (its lock plate, gold) is in every frame.
    const Vec3 lock = chest->WorldMatrix().TransformPoint({0.05f, 0.42f, 0.34f});
    for (const ImageRgba* frame : {&shut, &opening, &open}) {
        const Rgb gold = At(*frame, lock);
        EXPECT_GT(gold.r, 150);
        EXPECT_GT(gold.g, 100);
        EXPECT_LT(gold.b, 110);
    }
}

TEST_F(GlScene, ASmallPieceDrawsItsFarCutAndAModelWithoutOneDrawsAsIs) {
    Paths::SetAssetsDirs({std::string(PAWTROVE_SOURCE_DIR) + "/assets", PAWTROVE_TEST_GENERATED_ASSETS});
    auto model = Model::Load("Meshes/Plants/ShiRenHua");
    auto far = Model::Load("Meshes/Plants/ShiRenHua_LOD1");
    auto farthest = Model::Load("Meshes/Plants/ShiRenHua_LOD2");
    ASSERT_TRUE(model && far && farthest) << "the build generates the plant's cuts";
    EXPECT_LT(far->TriangleCount(), model->TriangleCount());
    EXPECT_LT(farthest->TriangleCount(), far->TriangleCount());
    Node* plant = Scene().CreateNode("Plant");
    auto* mr = plant->AddComponent<MeshRenderer>();
    mr->mesh = "Meshes/Plants/ShiRenHua";
    mr->material = "Materials/Plants/ShiRenHua";
    auto* anim = plant->AddComponent<Animator>();
    anim->AddClip({"idle", 1.2f, true, false});
    anim->Play("idle", 0.3f);
    Node* bar = Scene().CreateNode("Bar");
    bar->localPosition = {2, 0, 0};
    auto* barRenderer = bar->AddComponent<MeshRenderer>();
    barRenderer->mesh = "Meshes/Board/Bar";
    barRenderer->material = "Materials/Board/Bar";
    auto inked = [](const ImageRgba& img) {
        int n = 0;
        for (size_t i = 0; i < img.pixels.size(); i += 4)
            n += img.pixels[i] + img.pixels[i + 1] + img.pixels[i + 2] > 60;
        return n;
    };
    // Close up (the view 1.8 units high, the plant over half of it): the
    // board cut; at about 40 px across the far cut; from far (40 units
    // high, the plant a few pixels): the farthest cut, still posed and still
    // on screen. The bar has no far cut and draws the same at every size.
    camera->orthographicSize = 0.9f;
    camera->GetNode()->localPosition = {0, 10, 0};
    Frame();
    EXPECT_EQ(renderer->LastFrame().farCutInstances, 0);
    const int meshDrawsNear = renderer->LastFrame().meshDraws;
    // The view is 200 px high; the size goes by the bind pose's bounding sphere.
    const float radius = model->BindBounds().Size().Length() * 0.5f;
    camera->orthographicSize = 2 * radius * 100 / 41;
    Frame();
    EXPECT_EQ(renderer->LastFrame().farCutInstances, int(far->Primitives().size()));
    EXPECT_EQ(renderer->LastFrame().meshDraws,
              meshDrawsNear - int(model->Primitives().size()) + int(far->Primitives().size()));
    camera->orthographicSize = 20;
    ImageRgba small = Frame();
    EXPECT_EQ(renderer->LastFrame().farCutInstances, int(farthest->Primitives().size()));
    EXPECT_EQ(renderer->LastFrame().meshDraws,
              meshDrawsNear - int(model->Primitives().size()) + int(farthest->Primitives().size()));
    EXPECT_GT(inked(small), 5) << "the far plant and the bar still show";
    EXPECT_EQ(log.Count("_LOD"), 0) << "a model without a far cut is not an error";
}

TEST_F(GlScene, APlayingEffectDrawsSparksInOneDrawAndStopsDrawingAfterItEnds) {
    Node* fx = Scene().CreateNode("Stun");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.5f;
    auto* mr = fx->AddComponent<MeshRenderer>();
    mr->mesh = "Test/Stars";  // the effect's mesh is not drawn: its sparks are
    mr->color = {1, 1, 0, 1};
    ASSERT_TRUE(ps->IsPlaying());
    int lit = 0;
    for (int i = 0; i < 20; ++i) {
        ps->Advance(1.0f / 60);
        ImageRgba img = Frame();
        if (i == 19) {
            WritePng(rendertest::OutputPath("sparks.png"), img);
            for (size_t k = 0; k < img.pixels.size(); k += 4)
                lit += img.pixels[k] > 30 && img.pixels[k + 2] < img.pixels[k] / 2;
        }
    }
    EXPECT_EQ(renderer->LastFrame().particleDraws, 1);
    EXPECT_EQ(renderer->LastFrame().meshDraws, 0) << "the effect node's own mesh is left to the sparks";
    EXPECT_GT(lit, 20) << "yellow sparks show";
    // Past its duration it stops emitting; the last sparks fade and go.
    for (int i = 0; i < 120; ++i) {
        ps->Advance(1.0f / 60);
        Frame();
    }
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(renderer->LastFrame().particleDraws, 0);
}
