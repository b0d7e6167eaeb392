// The glTF loader: files may come from an artist's exporter, so anything
// that would make us read outside a buffer must be refused with a reason,
// and what is valid must come through intact.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Model.h"
#include "engine/resources/Resources.h"
#include "tests/engine_render/GlbFixture.h"

namespace engine::test {
namespace {

// Feeds glTF data to the model loader and checks what comes out, or why it was refused. Most tests
// edit the JSON or bytes of a fresh triangle fixture, pack it and pass it through this helper,
// which hands the bytes and the optional error string to the loader. The pose tests skip the
// loader and build a small animated model by hand. The resource tests write files to a temporary
// assets folder, so that lookup by name, caching, logging and buffer references are exercised too;
// they reset global state before and after each test.
std::shared_ptr<const Model> Load(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
    return Model::LoadGlb(bytes.data(), bytes.size(), error);
}

TEST(ModelLoader, ReadsAMinimalTriangleWithDefaults) {
    std::string error;
    auto model = Load(TriangleGlb().Pack(), &error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->Primitives().size(), 1u);
    const ModelPrimitive& p = model->Primitives()[0];
    // No normals in the file: flat shading with unshared vertices.
    ASSERT_EQ(p.vertices.size(), 3u);
    for (const ModelVertex& v : p.vertices) {
        // The edges (1,0,0) and (0,1,0) have the cross product (0,0,1), so the computed normal
        // follows the order of the indices.
        EXPECT_EQ(v.normal, (Vec3{0, 0, 1}));
        EXPECT_EQ(v.color, Color{});  // white without COLOR_0
    }
    // The primitive names no material, which is kept as -1 rather than as index 0.
    EXPECT_EQ(p.material, -1);
    ASSERT_EQ(model->Nodes().size(), 1u);
    EXPECT_EQ(model->Nodes()[0].name, "Tri");
    // Bind bounds are in model space: the node lifts the triangle by 2.
    EXPECT_EQ(model->BindBounds().min, (Vec3{0, 2, 0}));
    EXPECT_EQ(model->BindBounds().max, (Vec3{1, 3, 0}));
}

TEST(ModelLoader, ReadsNormalizedColoursAndDecomposesNodeMatrices) {
    TriangleGlb f;
    // COLOR_0 as normalized unsigned bytes, VEC4, with a byte stride of 4.
    const uint8_t colours[12] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0};
    // The fixture ends at byte 42; two more bytes put the colours at 44, and their 12 bytes bring
    // the buffer to 56.
    f.bin.insert(f.bin.end(), {0, 0});  // align to 4
    f.bin.insert(f.bin.end(), colours, colours + 12);
    f.doc["bufferViews"].push_back(
        {{"buffer", 0}, {"byteOffset", 44}, {"byteLength", 12}, {"byteStride", 4}});
    f.doc["accessors"].push_back(
        {{"bufferView", 2}, {"componentType", 5121}, {"normalized", true}, {"count", 3}, {"type", "VEC4"}});
    // The fixture already has accessors 0 and 1, so the one just appended is number 2.
    f.doc["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = 2;
    f.doc["buffers"][0]["byteLength"] = 56;
    // Translation (1,2,3), a quarter turn about y, scale 2: column-major.
    f.doc["nodes"][0].erase("translation");
    // Read in fours, the columns are (0,0,-2), (0,2,0), (2,0,0) and the translation. The fixture's
    // own translation had to go first, since glTF does not allow a matrix beside separate
    // transform members.
    f.doc["nodes"][0]["matrix"] = {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 1, 2, 3, 1};
    std::string error;
    auto model = Load(f.Pack(), &error);
    ASSERT_TRUE(model) << error;
    const auto& v = model->Primitives()[0].vertices;
    EXPECT_EQ(v[0].color, (Color{1, 0, 0, 1}));
    EXPECT_NEAR(v[1].color.a, 128.0f / 255.0f, 1e-6f);
    const ModelNode& n = model->Nodes()[0];
    EXPECT_NEAR(n.translation.y, 2, 1e-5f);
    EXPECT_NEAR(n.scale.x, 2, 1e-5f);
    // The first column (0,0,-2) divided by the scale 2 gives (0,0,-1), so the rotation must carry
    // x to -z.
    Vec3 x = n.rotation.Rotate({1, 0, 0});
    EXPECT_NEAR(x.z, -1, 1e-5f);
}

// Each case damages the triangle file in one way; every one must be
// refused with a reason that names the problem, never read out of bounds.
struct Damage {
    const char* name;
    // Receives a fresh fixture before packing, so the packed lengths match the edited content and
    // only the intended fault remains.
    std::function<void(TriangleGlb&)> apply;
    const char* reason;  // a piece of the error text
};

TEST(ModelLoader, RefusesDamagedFiles) {
    // The sizes are chosen against a 36-byte position view: four VEC3 values need 48 bytes. The
    // huge count is 2 to the power 62; times 12 bytes it wraps to 0 in 64 bits, so a plain
    // multiplication would make it look as if it fits.
    const Damage cases[] = {
        {"accessor past the end of its view", [](TriangleGlb& f) { f.doc["accessors"][0]["count"] = 4; },
         "past the end"},
        {"accessor offset past the view", [](TriangleGlb& f) { f.doc["accessors"][0]["byteOffset"] = 40; },
         "past the end"},
        {"huge count that would overflow",
         [](TriangleGlb& f) { f.doc["accessors"][0]["count"] = 4611686018427387904ull; }, "past the end"},
        {"view past the end of the buffer",
         [](TriangleGlb& f) { f.doc["bufferViews"][1]["byteLength"] = 600; }, "end of the buffer"},
        {"index out of range",
         [](TriangleGlb& f) {
             // The indices start at byte 36, so byte 40 is the third one; with three vertices the
             // largest valid index is 2.
             const uint16_t bad = 7;
             std::memcpy(f.bin.data() + 40, &bad, 2);
         },
         "out of range"},
        {"positions as unsigned shorts",
         [](TriangleGlb& f) { f.doc["accessors"][0]["componentType"] = 5123; }, "component type"},
        {"positions as VEC2", [](TriangleGlb& f) { f.doc["accessors"][0]["type"] = "VEC2"; }, "element type"},
        {"float indices", [](TriangleGlb& f) { f.doc["accessors"][1]["componentType"] = 5126; },
         "component type"},
        {"stride shorter than an element", [](TriangleGlb& f) { f.doc["bufferViews"][0]["byteStride"] = 4; },
         "stride"},
        {"missing accessor", [](TriangleGlb& f) { f.doc["meshes"][0]["primitives"][0]["indices"] = 9; },
         "accessor"},
        {"no POSITION",
         [](TriangleGlb& f) {
             // Replaces the whole attribute set. Accessor 0 itself stays valid, so the missing
             // positions are the only thing to complain about.
             f.doc["meshes"][0]["primitives"][0]["attributes"] = {{"NORMAL", 0}};
         },
         "POSITION"},
        {"indices not whole triangles", [](TriangleGlb& f) { f.doc["accessors"][1]["count"] = 2; },
         "whole triangles"},
        {"unknown material", [](TriangleGlb& f) { f.doc["meshes"][0]["primitives"][0]["material"] = 3; },
         "material"},
        {"node is its own child", [](TriangleGlb& f) { f.doc["nodes"][0]["children"] = {0}; }, "parent"},
        {"non-finite position",
         [](TriangleGlb& f) {
             // Byte 4 is the y of the first vertex.
             const float inf = INFINITY;
             std::memcpy(f.bin.data() + 4, &inf, 4);
         },
         "finite"},
        {"animation output count mismatch",
         [](TriangleGlb& f) {
             // The outer braces make a list holding one animation. Its sampler takes key times
             // from accessor 1, rewritten below, and values from the three positions. Four floats
             // need 16 of the view's 36 bytes, so the range check passes and the count mismatch is
             // what remains.
             f.doc["animations"] = {
                 {{"name", "bad"},
                  {"samplers", {{{"input", 1}, {"output", 0}}}},
                  {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "scale"}}}}}}}};
             // Key times must be floats: reuse positions' x column as a
             // float scalar accessor with 4 keys against 3 VEC3 values.
             f.doc["accessors"][1] = {
                 {"bufferView", 0}, {"componentType", 5126}, {"count", 4}, {"type", "SCALAR"}};
             // Accessor 1 now holds floats; left in place as indices it would be refused for its
             // component type instead.
             f.doc["meshes"][0]["primitives"][0].erase("indices");
         },
         "keys"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        TriangleGlb f;
        c.apply(f);
        std::string error;
        EXPECT_FALSE(Load(f.Pack(), &error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(ModelLoader, RefusesTruncatedAndForeignBytes) {
    const std::vector<uint8_t> good = TriangleGlb().Pack();
    // The cuts leave nothing, one byte less than the 12-byte header, both headers without any
    // JSON, part of the JSON, and a binary chunk short of its last index and padding.
    for (size_t cut : {size_t(0), size_t(11), size_t(20), good.size() / 2, good.size() - 4}) {
        SCOPED_TRACE(cut);
        std::vector<uint8_t> bytes(good.begin(), good.begin() + std::ptrdiff_t(cut));
        std::string error;
        EXPECT_FALSE(Load(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    const std::string text = "PK\x03\x04 not a model at all";
    // No error string is passed here, so refusing must also work with a null error pointer.
    EXPECT_FALSE(Load(std::vector<uint8_t>(text.begin(), text.end())));
}

// Sampling: one parent node carrying a child; the child has a rotation
// (LINEAR) and a translation (STEP) channel.
Model PosedModel() {
    Model::Parts parts;
    ModelNode parent;
    parent.name = "Parent";
    parent.translation = {0, 1, 0};
    // The link is stored in both directions, as child index here and parent index below, and the
    // two must agree because the parts are filled in by hand.
    parent.children = {1};
    ModelNode child;
    child.name = "Child";
    child.parent = 0;
    child.translation = {1, 0, 0};
    parts.nodes = {parent, child};
    AnimationClip clip;
    clip.name = "turn";
    clip.length = 2;
    AnimationChannel rot;
    rot.node = 1;
    rot.path = AnimationPath::Rotation;
    rot.times = {0, 2};
    Quat q0 = Quat::Identity(), q1 = Quat::AxisAngle({0, 1, 0}, 90);
    // Values are one flat list with four floats per rotation key; a translation key takes three.
    // No interpolation is set on this channel, so it relies on the default being linear.
    rot.values = {q0.x, q0.y, q0.z, q0.w, q1.x, q1.y, q1.z, q1.w};
    AnimationChannel step;
    step.node = 1;
    step.path = AnimationPath::Translation;
    step.interpolation = AnimationInterpolation::Step;
    step.times = {0, 1};
    // The first key equals the child's resting translation; the second moves it to x = 3 at time
    // 1.
    step.values = {1, 0, 0, 3, 0, 0};
    clip.channels = {rot, step};
    parts.clips = {clip};
    return Model(parts);
}

TEST(ModelPose, SamplesLinearAndStepChannelsThroughTheHierarchy) {
    Model model = PosedModel();
    std::vector<Mat4> world;
    struct Case {
        float time;
        Vec3 childOrigin;     // the child's origin in model space
        float turnedDegrees;  // how far its x axis has turned toward -z
    };
    // The turn covers 90 degrees in 2 seconds, so 0.999 gives 0.999 / 2 * 90 = 44.955. The origin
    // adds the parent's y of 1 to the child's stepped x of 1 or 3.
    const Case cases[] = {
        {0.0f, {1, 1, 0}, 0},
        {0.999f, {1, 1, 0}, 44.955f},  // STEP holds the first key right up to the second
        {1.0f, {3, 1, 0}, 45},
        {2.0f, {3, 1, 0}, 90},
        {7.0f, {3, 1, 0}, 90},  // clamped to the clip's end
        {-1.0f, {1, 1, 0}, 0},  // and to its start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        model.Pose("turn", c.time, world);
        // The same vector serves each case, so posing must leave one matrix per node and not
        // append to the earlier ones.
        ASSERT_EQ(world.size(), 2u);
        Vec3 origin = world[1].TransformPoint({});
        EXPECT_NEAR(origin.x, c.childOrigin.x, 1e-4f);
        EXPECT_NEAR(origin.y, c.childOrigin.y, 1e-4f);
        Vec3 x = world[1].TransformVector({1, 0, 0});
        // A positive turn about y swings x toward -z, hence the minus sign: at 45 degrees x is
        // about (0.707, 0, -0.707) and the angle comes out as +45.
        EXPECT_NEAR(std::atan2(-x.z, x.x) * 180.0f / 3.14159265f, c.turnedDegrees, 0.05f);
    }
}

TEST(ModelPose, UnknownOrEmptyClipGivesTheBindPose) {
    Model model = PosedModel();
    std::vector<Mat4> bind, unknown, empty;
    model.BindPose(bind);
    // At 1.5 the real clip would have moved and turned the child, so a wrong fallback to it would
    // show.
    model.Pose("nope", 1.5f, unknown);
    model.Pose("", 1.5f, empty);
    for (const auto* pose : {&unknown, &empty})
        for (size_t n = 0; n < bind.size(); ++n)
            for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ((*pose)[n].m[i], bind[n].m[i]);
    EXPECT_EQ(model.ClipLength("turn"), 2.0f);
    EXPECT_EQ(model.ClipLength("nope"), 0.0f);
}

TEST(ModelLoader, CubicSplineKeepsTheValuesBetweenTangents) {
    TriangleGlb f;
    // Times [0, 1] and six VEC3 outputs: in-tangent, value, out-tangent per key.
    const float times[2] = {0, 1};
    // The nines are tangents and serve as markers: one of them among the loaded values would show
    // that the wrong third was picked.
    const float outputs[18] = {9, 9, 9, 1, 2, 3, 9, 9, 9, 9, 9, 9, 4, 5, 6, 9, 9, 9};
    // Pads 42 to 44 so the floats start on a multiple of four; times then take bytes 44 to 51 and
    // outputs 52 to 123.
    f.bin.insert(f.bin.end(), {0, 0});
    const size_t timesAt = f.bin.size();
    f.bin.insert(f.bin.end(), reinterpret_cast<const uint8_t*>(times),
                 reinterpret_cast<const uint8_t*>(times) + 8);
    const size_t outAt = f.bin.size();
    f.bin.insert(f.bin.end(), reinterpret_cast<const uint8_t*>(outputs),
                 reinterpret_cast<const uint8_t*>(outputs) + sizeof outputs);
    f.doc["buffers"][0]["byteLength"] = f.bin.size();
    f.doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", timesAt}, {"byteLength", 8}});
    f.doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", outAt}, {"byteLength", sizeof outputs}});
    f.doc["accessors"].push_back(
        {{"bufferView", 2}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"}});
    f.doc["accessors"].push_back(
        {{"bufferView", 3}, {"componentType", 5126}, {"count", 6}, {"type", "VEC3"}});
    f.doc["animations"] = {
        {{"name", "move"},
         {"samplers", {{{"input", 2}, {"output", 3}, {"interpolation", "CUBICSPLINE"}}}},
         {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}}}};
    std::string error;
    auto model = Load(f.Pack(), &error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->Clips().size(), 1u);
    // Eighteen floats shrink to six, leaving three per key as in the other interpolation modes.
    EXPECT_EQ(model->Clips()[0].channels[0].values, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    std::vector<Mat4> world;
    model->Pose("move", 0.5f, world);
    // Element 12 is the x translation in column-major order; halfway from 1 to 4 is 2.5.
    EXPECT_NEAR(world[0].m[12], 2.5f, 1e-5f);
}

// Gives each test its own assets folder on disk and a clean set of globals.
class ModelResources : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name is part of the folder name, so tests running side by side do not delete
        // each other's files.
        root_ = std::filesystem::temp_directory_path() /
                ("pawtrove-models-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Meshes");
        // Resetting comes before the path is set, so it cannot undo the new path.
        Globals::ResetAll();
        Paths::SetAssetsDirs({root_.string()});
    }
    void TearDown() override {
        Globals::ResetAll();
        std::filesystem::remove_all(root_);
    }
    // The target folder must exist already, as opening a stream does not create one. Binary mode
    // keeps the bytes unchanged on Windows, and the temporary stream closes at the end of the
    // statement, so the file is complete before a load.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(root_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::filesystem::path root_;
};

TEST_F(ModelResources, LoadCachesByPathAndLogsABadFileOnce) {
    Write("Meshes/Good.glb", TriangleGlb().Pack());
    TriangleGlb bad;
    // 99 positions would need 1188 bytes of a 36-byte view.
    bad.doc["accessors"][0]["count"] = 99;
    Write("Meshes/Bad.glb", bad.Pack());
    LogCapture log;
    auto good = Model::Load("Meshes/Good");
    ASSERT_TRUE(good);
    EXPECT_EQ(Model::Load("Meshes\\Good").get(), good.get());  // same resource, same model
    EXPECT_FALSE(Model::Load("Meshes/Bad"));
    EXPECT_FALSE(Model::Load("Meshes/Bad"));
    EXPECT_FALSE(Model::Load("Meshes/Missing"));
    EXPECT_FALSE(Model::Load("Meshes/Missing"));
    EXPECT_EQ(log.Count("Bad.glb"), 1) << "the damaged file is named once";
    EXPECT_EQ(log.Count("Missing"), 1);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(ModelResources, ReadsTextGltfWithAnEmbeddedBuffer) {
    TriangleGlb f;
    static const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string uri = "data:application/octet-stream;base64,";
    // Three bytes become four characters of six bits each: the bytes 0, 0, 1 give AAAB. The
    // fixture's 42 bytes make 14 full groups; the '=' padding applies only to a length that is not
    // a multiple of three.
    for (size_t i = 0; i < f.bin.size(); i += 3) {
        uint32_t v = uint32_t(f.bin[i]) << 16;
        if (i + 1 < f.bin.size()) v |= uint32_t(f.bin[i + 1]) << 8;
        if (i + 2 < f.bin.size()) v |= f.bin[i + 2];
        uri += kBase64[(v >> 18) & 63];
        uri += kBase64[(v >> 12) & 63];
        uri += i + 1 < f.bin.size() ? kBase64[(v >> 6) & 63] : '=';
        uri += i + 2 < f.bin.size() ? kBase64[v & 63] : '=';
    }
    // With the data inside the URI, the text file needs no binary chunk and no second file.
    f.doc["buffers"][0]["uri"] = uri;
    const std::string text = f.doc.dump();
    Write("Meshes/Text.gltf", std::vector<uint8_t>(text.begin(), text.end()));
    auto model = Model::Load("Meshes/Text");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->TriangleCount(), 1u);
}

TEST_F(ModelResources, ReadsExternalBuffersOnlyFromTheModelsOwnFolder) {
    TriangleGlb f;
    Write("Meshes/tri.bin", f.bin);
    // Holds the same bytes as the file in the model's folder, so a refusal can only come from
    // where it lies.
    Write("outside.bin", f.bin);
    // %2E is an encoded dot, so the last URI names the same outside file as the second.
    for (const auto& [uri, loads] : {std::pair{"tri.bin", true}, std::pair{"../outside.bin", false},
                                     std::pair{"%2E%2E/outside.bin", false}}) {
        SCOPED_TRACE(uri);
        f.doc["buffers"][0]["uri"] = uri;
        const std::string text = f.doc.dump();
        // Each round overwrites one file, so loading by file path must read it again and not
        // repeat the first round's success.
        Write("Meshes/External.gltf", std::vector<uint8_t>(text.begin(), text.end()));
        std::string error;
        EXPECT_EQ(bool(Model::LoadFile((root_ / "Meshes/External.gltf").string(), &error)), loads) << error;
    }
    // A .glb held in memory names no files at all.
    f.doc["buffers"][0]["uri"] = "tri.bin";
    // Refused although the packed bytes carry a binary chunk and tri.bin exists on disk.
    EXPECT_FALSE(Load(f.Pack()));
}

}  // namespace
}  // namespace engine::test
