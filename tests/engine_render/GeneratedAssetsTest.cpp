// The generated models, icons and silhouettes: every unit of the catalogue
// has them, they fit the board, their clips match the templates that play
// them, no two units look alike, and the generator gives the same bytes on
// every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/core/Paths.h"
#include "engine/image/Png.h"
#include "engine/json/Json.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/resources/Resources.h"
#include "tools/models/Animals.h"
#include "tools/models/GlbWriter.h"
#include "tools/models/Plants.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

const std::string kGenerated = PAWTROVE_BINARY_DIR "/generated-assets";
const std::string kAssets = PAWTROVE_SOURCE_DIR "/assets";

std::string ReadAll(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

JsonValue ReadJsonFile(const fs::path& path) {
    auto doc = ParseJson(ReadAll(path));
    return doc ? *doc : JsonValue{};
}

struct Unit {
    std::string id, name;
};

std::vector<Unit> Units() {
    std::vector<Unit> out;
    JsonValue units = ReadJsonFile(kAssets + "/Data/UnlockInfo.json").Get("Units");
    for (size_t i = 0; i < units.Size(); ++i)
        out.push_back({units[i].Get("Id").AsString(), units[i].Get("Name").AsString()});
    return out;
}

// Clip lengths of the first Animator in a template (root or children).
std::map<std::string, float, std::less<>> AnimatorClips(const JsonValue& node) {
    std::map<std::string, float, std::less<>> out;
    JsonValue components = node.Get("components");
    for (size_t i = 0; i < components.Size(); ++i) {
        if (components[i].Get("type").AsString() != "Animator") continue;
        for (const auto& [name, clip] : components[i].Get("clips").Members()) {
            float length = 0;
            if (!clip.Read(length)) clip.Read("length", length);
            out[std::string(name)] = length;
        }
        return out;
    }
    JsonValue children = node.Get("children");
    for (size_t i = 0; i < children.Size() && out.empty(); ++i) out = AnimatorClips(children[i]);
    return out;
}

TEST(GeneratedUnits, EveryUnitHasAFittingModelAnIconAndASilhouette) {
    const auto units = Units();
    ASSERT_EQ(units.size(), 36u);
    for (const Unit& u : units) {
        SCOPED_TRACE(u.id + " " + u.name);
        std::string error;
        auto model = Model::LoadFile(kGenerated + "/Meshes/Animals/Role_" + u.id + ".glb", &error);
        ASSERT_TRUE(model) << error;
        // Stands on the ground, about one unit tall, inside its 0.9 cell collider.
        const Bounds& b = model->BindBounds();
        EXPECT_NEAR(b.min.y, 0, 1e-3f);
        EXPECT_LE(b.max.y, 0.951f);
        for (float v : {b.min.x, b.max.x, b.min.z, b.max.z}) EXPECT_LE(std::fabs(v), 0.451f);
        // As big as the cell allows: full height, or as long or wide as the cell.
        EXPECT_TRUE(b.max.y > 0.94f || std::max(b.Size().x, b.Size().z) > 0.89f) << b.max.y;
        // Its clips are the ones its board template's Animator plays.
        const auto clips = AnimatorClips(ReadJsonFile(kAssets + "/Animals/Role_" + u.id + ".json"));
        ASSERT_FALSE(clips.empty());
        for (const auto& [name, length] : clips) EXPECT_NEAR(model->ClipLength(name), length, 1e-4f) << name;

        auto icon = ReadPng(kGenerated + "/Sprites/Animal/AnimalsIcon/" + u.id + ".png", &error);
        auto shadow = ReadPng(kGenerated + "/Sprites/Animal/AnimalsShadow/" + u.id + ".png", &error);
        ASSERT_TRUE(icon && shadow) << error;
        ASSERT_EQ(icon->width, 256);
        ASSERT_EQ(icon->height, 256);
        ASSERT_EQ(shadow->width, 256);
        ASSERT_EQ(shadow->height, 256);
        // Transparent background, a solid figure; the silhouette covers the
        // same pixels in one flat colour.
        EXPECT_EQ(icon->At(0, 0)[3], 0);
        EXPECT_EQ(icon->At(255, 255)[3], 0);
        size_t covered = 0, mismatched = 0, offColour = 0;
        const uint8_t* ink = nullptr;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const uint8_t* i = icon->At(x, y);
                const uint8_t* s = shadow->At(x, y);
                if (i[3] != s[3]) ++mismatched;
                if (s[3] == 0) continue;
                ++covered;
                if (!ink) ink = s;
                if (s[0] != ink[0] || s[1] != ink[1] || s[2] != ink[2]) ++offColour;
            }
        EXPECT_GT(covered, 256u * 256u / 8) << "the figure fills a fair part of the icon";
        EXPECT_EQ(mismatched, 0u);
        EXPECT_EQ(offColour, 0u);
        ASSERT_TRUE(ink);
        EXPECT_LT(int(ink[0]) + ink[1] + ink[2], 3 * 80) << "the silhouette is dark";
    }
}

// Share of the figure's coverage in each of 64 colour bins (4 per channel).
std::array<double, 64> Histogram(const ImageRgba& image) {
    std::array<double, 64> h{};
    double total = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            const double a = p[3] / 255.0;
            h[size_t((p[0] >> 6) * 16 + (p[1] >> 6) * 4 + (p[2] >> 6))] += a;
            total += a;
        }
    for (double& v : h) v = total > 0 ? v / total : 0;
    return h;
}

TEST(GeneratedUnits, NoTwoIconsLookAlike) {
    const auto units = Units();
    std::vector<std::array<double, 64>> histograms;
    for (const Unit& u : units) {
        auto icon = ReadPng(kGenerated + "/Sprites/Animal/AnimalsIcon/" + u.id + ".png");
        ASSERT_TRUE(icon) << u.id;
        histograms.push_back(Histogram(*icon));
    }
    // Half the L1 distance: the share of the figure that would have to
    // change colour to turn one icon's palette into the other's.
    double closest = 1;
    std::string pair;
    for (size_t a = 0; a < units.size(); ++a)
        for (size_t b = a + 1; b < units.size(); ++b) {
            double d = 0;
            for (size_t k = 0; k < 64; ++k) d += std::fabs(histograms[a][k] - histograms[b][k]);
            d /= 2;
            if (d < closest) {
                closest = d;
                pair = units[a].name + " and " + units[b].name;
            }
        }
    EXPECT_GT(closest, 0.2) << pair << " share most of their palette";
}

// The board draws 225 of these at once on a software rasteriser, so the
// written models are the coarse cut; the icons come from the fine one. The
// coarse cut must stay cheap and still be the same figure: same nodes and
// clips (the Animator and the duel address them by name), same size.
TEST(GeneratedUnits, BoardCutIsCheapAndTheSameFigureAsTheFineOne) {
    size_t total = 0, farTotal = 0, farthestTotal = 0;
    const auto units = Units();
    for (const Unit& u : units) {
        SCOPED_TRACE(u.id + " " + u.name);
        const auto clips = AnimatorClips(ReadJsonFile(kAssets + "/Animals/Role_" + u.id + ".json"));
        const Model fine(models::BuildUnit(u.id, u.name, models::ClipLengths(clips.begin(), clips.end()),
                                           models::Detail::Fine));
        std::string error;
        auto board = Model::LoadFile(kGenerated + "/Meshes/Animals/Role_" + u.id + ".glb", &error);
        ASSERT_TRUE(board) << error;
        EXPECT_LE(board->TriangleCount(), 480u);
        EXPECT_LT(board->TriangleCount() * 5, fine.TriangleCount() * 3);  // at most 60% of the fine cut
        total += board->TriangleCount();

        ASSERT_EQ(board->Nodes().size(), fine.Nodes().size());
        for (size_t n = 0; n < fine.Nodes().size(); ++n)
            EXPECT_EQ(board->Nodes()[n].name, fine.Nodes()[n].name);
        ASSERT_EQ(board->Clips().size(), fine.Clips().size());
        for (const AnimationClip& c : fine.Clips())
            EXPECT_NEAR(board->ClipLength(c.name), c.length, 1e-5f) << c.name;
        // Fewer facets shrink a round part a little, never reshape the figure.
        const Bounds& a = board->BindBounds();
        const Bounds& b = fine.BindBounds();
        for (int axis = 0; axis < 3; ++axis) {
            auto get = [axis](Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
            EXPECT_NEAR(get(a.min), get(b.min), 0.06f) << "axis " << axis;
            EXPECT_NEAR(get(a.max), get(b.max), 0.06f) << "axis " << axis;
        }
        // The far cut, drawn when the piece is a few dozen pixels: the same
        // nodes (the renderer poses it with the board cut's pose), the same
        // clips, well under the board cut, and still the same size.
        auto far = Model::LoadFile(kGenerated + "/Meshes/Animals/Role_" + u.id + "_LOD1.glb", &error);
        ASSERT_TRUE(far) << error;
        ASSERT_EQ(far->Nodes().size(), board->Nodes().size());
        for (size_t n = 0; n < board->Nodes().size(); ++n)
            EXPECT_EQ(far->Nodes()[n].name, board->Nodes()[n].name);
        EXPECT_EQ(far->Clips().size(), board->Clips().size());
        EXPECT_LE(far->TriangleCount(), 240u);
        EXPECT_LT(far->TriangleCount() * 4,
                  board->TriangleCount() * 3);  // under three quarters of the board cut
        farTotal += far->TriangleCount();
        for (int axis = 0; axis < 3; ++axis) {
            auto get = [axis](Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
            EXPECT_NEAR(get(far->BindBounds().min), get(a.min), 0.08f) << "far cut, axis " << axis;
            EXPECT_NEAR(get(far->BindBounds().max), get(a.max), 0.08f) << "far cut, axis " << axis;
        }
        // The farthest cut, for pieces under 40 px across: the same again,
        // coarser still, and the figure's outline kept.
        auto farthest = Model::LoadFile(kGenerated + "/Meshes/Animals/Role_" + u.id + "_LOD2.glb", &error);
        ASSERT_TRUE(farthest) << error;
        ASSERT_EQ(farthest->Nodes().size(), board->Nodes().size());
        for (size_t n = 0; n < board->Nodes().size(); ++n)
            EXPECT_EQ(farthest->Nodes()[n].name, board->Nodes()[n].name);
        ASSERT_EQ(farthest->Clips().size(), board->Clips().size());
        for (const AnimationClip& c : board->Clips())
            EXPECT_NEAR(farthest->ClipLength(c.name), c.length, 1e-5f) << c.name;
        EXPECT_LT(farthest->TriangleCount(), far->TriangleCount());
        farthestTotal += farthest->TriangleCount();
        for (int axis = 0; axis < 3; ++axis) {
            auto get = [axis](Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
            EXPECT_NEAR(get(farthest->BindBounds().min), get(a.min), 0.1f) << "farthest cut, axis " << axis;
            EXPECT_NEAR(get(farthest->BindBounds().max), get(a.max), 0.1f) << "farthest cut, axis " << axis;
        }
    }
    EXPECT_LE(farthestTotal, units.size() * 110) << "the farthest cuts average at most 110 triangles";
    EXPECT_LE(farTotal, units.size() * 170) << "the far cuts average at most 170 triangles";
    EXPECT_LE(total, units.size() * 360) << "the catalogue's board pieces average at most 360 triangles";
    auto flower = Model::LoadFile(kGenerated + "/Meshes/Plants/ShiRenHua.glb");
    ASSERT_TRUE(flower);
    EXPECT_LE(flower->TriangleCount(), 400u);
    // The floor under 225 cells: nothing beyond what the camera can see.
    for (const char* piece : {"Meshes/Board/Tile", "Meshes/Board/Wall", "Meshes/Board/Bar"}) {
        auto model = Model::LoadFile(kGenerated + "/" + std::string(piece) + ".glb");
        ASSERT_TRUE(model) << piece;
        EXPECT_LE(model->TriangleCount(), 26u) << piece;
    }
    // Their far cuts, drawn when the whole 15 x 15 board is on screen, keep
    // the nodes (poses apply node by node) and lose facets.
    for (const char* piece : {"Meshes/Board/Tile", "Meshes/Board/Wall", "Meshes/Board/TipQuad"}) {
        auto model = Model::LoadFile(kGenerated + "/" + std::string(piece) + ".glb");
        auto far = Model::LoadFile(kGenerated + "/" + std::string(piece) + "_LOD1.glb");
        ASSERT_TRUE(model && far) << piece;
        EXPECT_EQ(far->Nodes().size(), model->Nodes().size()) << piece;
        EXPECT_LT(far->TriangleCount(), model->TriangleCount() / 2) << piece;
    }
}

TEST(GeneratedModels, FlowerRoundTripsWithItsClips) {
    const auto clips = AnimatorClips(ReadJsonFile(kAssets + "/Plants/ShiRenHua.json"));
    models::ClipLengths lengths(clips.begin(), clips.end());
    const Model::Parts parts = models::BuildManEatingFlower(lengths);
    const std::vector<uint8_t> bytes = models::EncodeGlb(parts);
    std::string error;
    auto model = Model::LoadGlb(bytes.data(), bytes.size(), &error);
    ASSERT_TRUE(model) << error;

    size_t vertices = 0;
    for (const ModelPrimitive& p : parts.primitives) vertices += p.vertices.size();
    EXPECT_EQ(model->VertexCount(), vertices);
    const Model original(parts);
    for (int axis = 0; axis < 3; ++axis) {
        auto get = [axis](Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
        EXPECT_NEAR(get(model->BindBounds().min), get(original.BindBounds().min), 1e-5f);
        EXPECT_NEAR(get(model->BindBounds().max), get(original.BindBounds().max), 1e-5f);
    }
    std::vector<std::string> names;
    for (const AnimationClip& c : model->Clips()) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"idle", "atk", "die"}));
    EXPECT_NEAR(model->ClipLength("idle"), 1.2f, 1e-5f);
    EXPECT_NEAR(model->ClipLength("atk"), 0.6f, 1e-5f);
    EXPECT_NEAR(model->ClipLength("die"), 1.0f, 1e-5f);

    // Mid-attack the head is well away from where it rests; at the end of
    // "die" the plant has sunk.
    auto headIndex = [&] {
        for (size_t n = 0; n < model->Nodes().size(); ++n)
            if (model->Nodes()[n].name == "Head") return n;
        return size_t(0);
    }();
    std::vector<Mat4> bind, lunge, dead;
    model->BindPose(bind);
    model->Pose("atk", 0.3f, lunge);
    model->Pose("die", 1.0f, dead);
    const Vec3 rest = bind[headIndex].TransformPoint({});
    EXPECT_GT((lunge[headIndex].TransformPoint({}) - rest).Length(), 0.05f);
    EXPECT_LT(dead[headIndex].TransformPoint({}).y, rest.y - 0.2f);

    // The build's copy is exactly what the kit makes.
    EXPECT_EQ(ReadAll(kGenerated + "/Meshes/Plants/ShiRenHua.glb"), std::string(bytes.begin(), bytes.end()));
}

TEST(GeneratedModels, BoardPiecesFitWhereTheBoardPutsThem) {
    struct Case {
        const char* path;
        Vec3 min, max;
        float tolerance;
    };
    const Case cases[] = {
        // Top face at z = 0 in the floor container's plane, thickness behind it.
        {"Meshes/Board/Tile", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0.1f}, 0.03f},
        // Unit boxes their templates scale.
        {"Meshes/Board/Wall", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-4f},
        {"Meshes/Board/Bar", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-4f},
        // A flat unit square lying on the floor.
        {"Meshes/Board/TipQuad", {-0.5f, 0, -0.5f}, {0.5f, 0.01f, 0.5f}, 1e-4f},
        // The far cuts stand where the pieces they stand in for do.
        {"Meshes/Board/Tile_LOD1", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0.1f}, 0.03f},
        {"Meshes/Board/Wall_LOD1", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-4f},
        {"Meshes/Board/TipQuad_LOD1", {-0.5f, 0, -0.5f}, {0.5f, 0.01f, 0.5f}, 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto model = Model::LoadFile(kGenerated + "/" + c.path + ".glb", &error);
        ASSERT_TRUE(model) << error;
        const Bounds& b = model->BindBounds();
        EXPECT_NEAR(b.min.x, c.min.x, c.tolerance);
        EXPECT_NEAR(b.min.y, c.min.y, c.tolerance);
        EXPECT_NEAR(b.min.z, c.min.z, c.tolerance);
        EXPECT_NEAR(b.max.x, c.max.x, c.tolerance);
        EXPECT_NEAR(b.max.y, c.max.y, c.tolerance);
        EXPECT_NEAR(b.max.z, c.max.z, c.tolerance);
    }
    // The tile's top faces -z, which the turned floor container makes "up".
    auto tile = Model::LoadFile(kGenerated + "/Meshes/Board/Tile.glb");
    ASSERT_TRUE(tile);
    bool topFound = false;
    for (const ModelVertex& v : tile->Primitives()[0].vertices)
        if (std::fabs(v.position.z) < 1e-5f && v.normal.z < -0.99f) topFound = true;
    EXPECT_TRUE(topFound);

    auto key = Model::LoadFile(kGenerated + "/Meshes/Board/GoldKey.glb");
    ASSERT_TRUE(key);
    const auto keyClips = AnimatorClips(ReadJsonFile(kAssets + "/3DPrefab/Board/Key.json"));
    EXPECT_NEAR(key->ClipLength("idle"), keyClips.at("idle"), 1e-4f);
}

// Every mesh and material a template names must resolve, in the source
// templates and in the generated zoo ones.
void CollectRenderers(const JsonValue& node, std::vector<std::pair<std::string, std::string>>& out) {
    JsonValue components = node.Get("components");
    for (size_t i = 0; i < components.Size(); ++i)
        if (components[i].Get("type").AsString() == "MeshRenderer")
            out.emplace_back(components[i].Get("mesh").AsString(), components[i].Get("material").AsString());
    JsonValue children = node.Get("children");
    for (size_t i = 0; i < children.Size(); ++i) CollectRenderers(children[i], out);
}

TEST(GeneratedModels, EveryMeshAndMaterialATemplateNamesResolves) {
    const auto saved = Paths::AssetsDirs();
    Paths::SetAssetsDirs({kAssets, kGenerated});
    Resources::ClearCache();
    Model::ClearCache();
    std::vector<std::pair<std::string, std::string>> renderers;
    for (const std::string& root : {kAssets, kGenerated})
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.path().extension() == ".json") CollectRenderers(ReadJsonFile(entry.path()), renderers);
    EXPECT_GE(renderers.size(), 36u * 2 + 8);  // board and zoo units, board pieces
    for (const auto& [mesh, material] : renderers) {
        SCOPED_TRACE(mesh + " / " + material);
        EXPECT_TRUE(Model::Load(mesh));
        auto file = Resources::FilePath(material, ResourceKind::Text);
        ASSERT_TRUE(file);
        std::string error;
        EXPECT_TRUE(Material::Parse(ReadAll(*file), &error)) << error;
    }
    for (const char* item : {"Meshes/Items/Coin", "Meshes/Items/Diamond", "Meshes/Items/Silver"}) {
        EXPECT_TRUE(Model::Load(item)) << item;
        EXPECT_TRUE(Resources::FilePath(std::string("Materials/Items/") + (item + 13), ResourceKind::Text))
            << item;
    }
    Paths::SetAssetsDirs(saved);
    Resources::ClearCache();
    Model::ClearCache();
}

// The chest room's chest: its clips are its template's, the lid swings on
// its hinge from shut to open without a jump between the clips, the coins
// stay inside while it is shut, and its two pictures line up.
TEST(GeneratedModels, ChestOpensOnItsHingeAndItsPicturesLineUp) {
    std::string error;
    auto chest = Model::LoadFile(kGenerated + "/Meshes/Items/Chest.glb", &error);
    ASSERT_TRUE(chest) << error;
    const auto clips = AnimatorClips(ReadJsonFile(kAssets + "/3DPrefab/ChestObj.json"));
    ASSERT_EQ(clips.size(), 3u);
    for (const char* clip : {"closed", "opening", "open"}) {
        ASSERT_TRUE(clips.count(clip)) << clip;
        EXPECT_NEAR(chest->ClipLength(clip), clips.at(clip), 1e-4f) << clip;
    }
    const Bounds& b = chest->BindBounds();
    EXPECT_NEAR(b.min.y, 0, 1e-3f);
    EXPECT_NEAR(b.max.y, 0.69f, 0.03f);
    EXPECT_NEAR(b.Size().x, 0.93f, 0.04f);

    auto node = [&](const char* name) {
        for (size_t n = 0; n < chest->Nodes().size(); ++n)
            if (chest->Nodes()[n].name == name) return n;
        ADD_FAILURE() << "no node " << name;
        return size_t(0);
    };
    const size_t chestNode = node("Chest"), lid = node("Lid"), coins = node("Coins");
    // The lid's front edge, in the lid's own space: the hinge is at its back.
    const Vec3 front{0, 0, 0.6f};
    std::vector<Mat4> pose, other;
    auto edge = [&](const char* clip, float t) {
        chest->Pose(clip, t, pose);
        return pose[lid].TransformPoint(front);
    };
    auto samePose = [&](const char* a, float ta, const char* b2, float tb) {
        chest->Pose(a, ta, pose);
        chest->Pose(b2, tb, other);
        for (size_t n = 0; n < pose.size(); ++n)
            for (int k = 0; k < 16; ++k)
                if (std::fabs(pose[n].m[k] - other[n].m[k]) > 1e-3f) return false;
        return true;
    };
    // Shut all through its loop (a rattle lifts the lid a finger's width)
    // and the chest never leaves the ground by more than a hop.
    const float closedLength = chest->ClipLength("closed");
    for (int i = 0; i <= 40; ++i) {
        const float t = closedLength * float(i) / 40;
        const Vec3 e = edge("closed", t);
        EXPECT_LT(e.y, 0.56f) << t;
        EXPECT_GT(e.z, 0.25f) << t;
        EXPECT_LT(pose[chestNode].TransformPoint({}).y, 0.05f) << t;
    }
    EXPECT_TRUE(samePose("closed", 0, "closed", closedLength)) << "the shut loop jumps at its seam";
    EXPECT_TRUE(samePose("opening", 0, "closed", 0)) << "opening does not start from the shut chest";
    EXPECT_TRUE(samePose("opening", chest->ClipLength("opening"), "open", 0))
        << "the held end of opening is not where open starts";
    EXPECT_TRUE(samePose("open", 0, "open", chest->ClipLength("open"))) << "the open loop jumps at its seam";
    // Open: the front edge has gone up over the hinge and back.
    for (float t : {0.0f, 0.4f, 0.8f, 1.2f}) {
        const Vec3 e = edge("open", t);
        EXPECT_GT(e.y, 0.9f) << t;
        EXPECT_LT(e.z, -0.35f) << t;
    }
    // Half way through opening the lid is on its way.
    const Vec3 mid = edge("opening", chest->ClipLength("opening") * 0.6f);
    EXPECT_GT(mid.y, 0.6f);

    // Every coin vertex above the rim lies under the shut lid's curve.
    chest->BindPose(pose);
    int above = 0;
    for (const ModelPrimitive& p : chest->Primitives()) {
        if (size_t(p.node) != coins) continue;
        for (const ModelVertex& v : p.vertices) {
            const Vec3 q = pose[coins].TransformPoint(v.position);
            if (q.y <= 0.45f) continue;
            ++above;
            const float zz = q.z / 0.3f, yy = (q.y - 0.45f) / 0.22f;
            EXPECT_LT(zz * zz + yy * yy, 1.0f) << q.x << " " << q.y << " " << q.z;
            EXPECT_LT(std::fabs(q.x), 0.45f);
        }
    }
    EXPECT_GT(above, 0) << "the heap shows once the lid is up";

    // The pictures: the same size, the chest's foot on the same row and the
    // same columns, and the open lid rising well above the shut one.
    auto shut = ReadPng(kGenerated + "/Sprites/Chest/Chest_Closed.png", &error);
    auto open = ReadPng(kGenerated + "/Sprites/Chest/Chest_Open.png", &error);
    ASSERT_TRUE(shut && open) << error;
    ASSERT_EQ(shut->width, 256);
    ASSERT_EQ(shut->height, 256);
    ASSERT_EQ(open->width, 256);
    ASSERT_EQ(open->height, 256);
    struct Extent {
        int top = -1, bottom = -1, left = 256, right = -1;
    };
    auto extent = [](const ImageRgba& image) {
        Extent e;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                if (image.At(x, y)[3] < 128) continue;
                if (e.top < 0) e.top = y;
                e.bottom = y;
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
            }
        return e;
    };
    const Extent s = extent(*shut), o = extent(*open);
    EXPECT_EQ(shut->At(0, 0)[3], 0);
    EXPECT_NEAR(s.bottom, o.bottom, 1);
    EXPECT_NEAR(s.left, o.left, 2);
    EXPECT_GT(s.bottom - s.top, 120) << "the chest fills its picture";
    EXPECT_LT(o.top, s.top - 30) << "the open lid stands above the shut one";
}

// The chest room draws every animal grand prize not yet won with the
// silhouette "04003": it must exist although no unit has that id, look
// like the other silhouettes, and give away no animal of the collection.
// The colour of a silhouette's first fully covered pixel.
std::vector<uint8_t> Ink(const ImageRgba& image) {
    for (size_t i = 0; i < image.pixels.size(); i += 4)
        if (image.pixels[i + 3] == 255) return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
    return {};
}

TEST(GeneratedModels, TheChestRoomsHiddenPrizeSilhouetteIsAFigureOfItsOwn) {
    std::string error;
    auto mystery = ReadPng(kGenerated + "/Sprites/Animal/AnimalsShadow/04003.png", &error);
    ASSERT_TRUE(mystery) << error;
    ASSERT_EQ(mystery->width, 256);
    ASSERT_EQ(mystery->height, 256);
    auto coverage = [](const ImageRgba& image) {
        std::vector<bool> out(size_t(image.width) * size_t(image.height));
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) out[size_t(y * image.width + x)] = image.At(x, y)[3] >= 128;
        return out;
    };
    const std::vector<bool> own = coverage(*mystery);
    const size_t covered = size_t(std::count(own.begin(), own.end(), true));
    EXPECT_GT(covered, 256u * 256u / 8);
    for (const Unit& u : Units()) {
        EXPECT_NE(u.id, "04003");
        auto shadow = ReadPng(kGenerated + "/Sprites/Animal/AnimalsShadow/" + u.id + ".png", &error);
        ASSERT_TRUE(shadow) << error;
        // The same ink as the units' silhouettes.
        EXPECT_EQ(Ink(*mystery), Ink(*shadow)) << u.id;
        // Overlap against union: well short of the same outline.
        const std::vector<bool> theirs = coverage(*shadow);
        size_t both = 0, either = 0;
        for (size_t i = 0; i < own.size(); ++i) {
            both += own[i] && theirs[i];
            either += own[i] || theirs[i];
        }
        EXPECT_LT(double(both) / double(either), 0.85) << u.name << " has the hidden prize's outline";
    }
}

TEST(Generator, WritesTheSameBytesOnEveryRun) {
    // One folder per process, so two checkouts running this at once do not collide.
    const fs::path base =
        fs::temp_directory_path() / ("pawtrove-models-determinism-" + std::to_string(::getpid()));
    fs::remove_all(base);
    for (const char* run : {"a", "b"}) {
        const std::string command = std::string("\"") + PAWTROVE_MODELS_TOOL + "\" \"" +
                                    (base / run).string() + "\" --assets \"" + kAssets + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(base / "a"))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), base / "a").string());
    size_t countB = 0;
    for (const auto& entry : fs::recursive_directory_iterator(base / "b"))
        if (entry.is_regular_file()) ++countB;
    EXPECT_EQ(files.size(), countB);
    EXPECT_GT(files.size(), 36u * 4);  // model, material, icon, silhouette, zoo template per unit
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(ReadAll(base / "a" / f) == ReadAll(base / "b" / f));
    }
    fs::remove_all(base);
}

}  // namespace
}  // namespace engine::test
