// pawtrove-models: writes every generated model, its material, the unit
// icons and silhouettes, and the zoo templates under a generated resource
// root:
//
//   pawtrove-models <generated-root> --assets <source assets dir>
//
// Units and their names come from Data/UnlockInfo.json of the source assets;
// clip lengths from the templates that play them (Animals/Role_<id>,
// Plants/ShiRenHua, 3DPrefab/Board/Key, 3DPrefab/ChestObj), so a model's clips always match its
// Animator. The output is the same, byte for byte, on every run.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image/Png.h"
#include "engine/json/Json.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "tools/models/Animals.h"
#include "tools/models/Chest.h"
#include "tools/models/GlbWriter.h"
#include "tools/models/Plants.h"
#include "tools/models/Props.h"
#include "tools/models/Raster.h"

namespace {

using models::ClipLengths;

std::optional<engine::JsonValue> ReadJson(const std::string& path, bool required) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (required) std::fprintf(stderr, "pawtrove-models: %s: cannot open\n", path.c_str());
        return std::nullopt;
    }
    std::stringstream text;
    text << f.rdbuf();
    engine::JsonError error;
    auto doc = engine::ParseJson(text.str(), &error);
    if (!doc) std::fprintf(stderr, "pawtrove-models: %s\n", error.ToString(path).c_str());
    return doc;
}

// The Animator clip lengths of a template (the first Animator found, on the
// root or any child); a clip given as a bare number is its length.
ClipLengths TemplateClips(const std::string& path) {
    ClipLengths out;
    auto doc = ReadJson(path, false);
    if (!doc) {
        std::fprintf(stderr, "pawtrove-models: %s: not found, using default clip lengths\n", path.c_str());
        return out;
    }
    std::vector<engine::JsonValue> pending{*doc};
    while (!pending.empty() && out.empty()) {
        engine::JsonValue node = pending.back();
        pending.pop_back();
        engine::JsonValue components = node.Get("components");
        for (size_t i = 0; i < components.Size(); ++i) {
            engine::JsonValue c = components[i];
            if (c.Get("type").AsString() != "Animator") continue;
            for (const auto& [name, clip] : c.Get("clips").Members()) {
                float length = 0;
                if (!clip.Read(length)) clip.Read("length", length);
                if (length > 0) out[std::string(name)] = length;
            }
            return out;
        }
        engine::JsonValue children = node.Get("children");
        for (size_t i = 0; i < children.Size(); ++i) pending.push_back(children[i]);
    }
    return out;
}

struct Writer {
    std::string root;
    int failures = 0;

    void Bytes(const std::string& resource, const std::vector<uint8_t>& bytes) {
        std::string error;
        if (!models::WriteFileAtomic(root + "/" + resource, bytes.data(), bytes.size(), &error)) {
            std::fprintf(stderr, "pawtrove-models: %s\n", error.c_str());
            ++failures;
        }
    }
    void Text(const std::string& resource, const std::string& text) {
        Bytes(resource, std::vector<uint8_t>(text.begin(), text.end()));
    }
    void Png(const std::string& resource, const engine::ImageRgba& image) {
        std::string error;
        const std::string path = root + "/" + resource;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (!engine::WritePng(path, image, &error)) {
            std::fprintf(stderr, "pawtrove-models: %s: %s\n", resource.c_str(), error.c_str());
            ++failures;
        }
    }
    // Writes the model and checks it loads back: the engine's own loader
    // is the judge of what we wrote. Returns the loaded model.
    std::shared_ptr<const engine::Model> Model(const std::string& path, const engine::Model::Parts& parts) {
        auto bytes = models::EncodeGlb(parts);
        std::string error;
        auto loaded = engine::Model::LoadGlb(bytes.data(), bytes.size(), &error);
        if (!loaded) {
            std::fprintf(stderr, "pawtrove-models: %s does not load back: %s\n", path.c_str(), error.c_str());
            ++failures;
            return nullptr;
        }
        Bytes(path + ".glb", bytes);
        return loaded;
    }
    void Material(const std::string& path, const engine::Material& m) { Text(path + ".json", m.ToJson()); }
};

engine::Material Lit() {
    return engine::Material{};
}

}  // namespace

int main(int argc, char** argv) {
    std::string root, assets;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (root.empty() && arg.rfind("--", 0) != 0)
            root = arg;
        else {
            std::fprintf(stderr, "pawtrove-models: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (root.empty() || assets.empty()) {
        std::fprintf(stderr, "usage: pawtrove-models <generated-root> --assets <source assets dir>\n");
        return 2;
    }
    Writer out{root};

    auto catalogue = ReadJson(assets + "/Data/UnlockInfo.json", true);
    if (!catalogue) return 1;
    engine::JsonValue units = catalogue->Get("Units");
    if (!units.IsArray()) {
        std::fprintf(stderr, "pawtrove-models: %s/Data/UnlockInfo.json: \"Units\" is not an array\n",
                     assets.c_str());
        return 1;
    }
    for (size_t i = 0; i < units.Size(); ++i) {
        const std::string id = units[i].Get("Id").AsString();
        const std::string name = units[i].Get("Name").AsString();
        if (id.empty()) {
            std::fprintf(stderr, "pawtrove-models: %s/Data/UnlockInfo.json: unit %zu has no Id, skipped\n",
                         assets.c_str(), i);
            continue;
        }
        const std::string role = "Role_" + id;
        const ClipLengths clips = TemplateClips(assets + "/Animals/" + role + ".json");
        out.Model("Meshes/Animals/" + role, models::BuildUnit(id, name, clips, models::Detail::Board));
        // The far cut the renderer draws when the piece is small on screen.
        out.Model("Meshes/Animals/" + role + "_LOD1",
                  models::BuildUnit(id, name, clips, models::Detail::Far));
        out.Model("Meshes/Animals/" + role + "_LOD2",
                  models::BuildUnit(id, name, clips, models::Detail::Farthest));
        out.Material("Materials/Animals/" + role, Lit());
        // The pictures render once at 256 px, so from the finely cut model
        // (checked to load back like the board's, but not written).
        const engine::Model::Parts fine = models::BuildUnit(id, name, clips, models::Detail::Fine);
        std::string error;
        const auto bytes = models::EncodeGlb(fine);
        if (auto picture = engine::Model::LoadGlb(bytes.data(), bytes.size(), &error)) {
            out.Png("Sprites/Animal/AnimalsIcon/" + id + ".png", models::RenderIcon(*picture));
            out.Png("Sprites/Animal/AnimalsShadow/" + id + ".png", models::RenderSilhouette(*picture));
        } else {
            std::fprintf(stderr, "pawtrove-models: fine %s does not load back: %s\n", role.c_str(),
                         error.c_str());
            ++out.failures;
        }
        // The zoo's copy of the unit: tapped, not collided with on a board.
        engine::JsonWriter zoo;
        zoo["name"] = role;
        zoo["components"] = engine::JsonWriter::array();
        zoo["components"].push_back(
            {{"type", "BoxCollider"}, {"size", {0.9, 1.0, 0.9}}, {"center", {0.0, 0.5, 0.0}}});
        zoo["components"].push_back({{"type", "MeshRenderer"},
                                     {"mesh", "Meshes/Animals/" + role},
                                     {"material", "Materials/Animals/" + role}});
        engine::JsonWriter animator{{"type", "Animator"}, {"default", "idle"}};
        animator["clips"] = engine::JsonWriter::object();
        // Lengths in milliseconds' precision, so the text reads 0.8 and not 0.800000011920929.
        for (const auto& [clip, length] : clips)
            animator["clips"][clip] = {{"length", std::round(double(length) * 1000.0) / 1000.0},
                                       {"loop", true}};
        if (clips.empty())
            animator["clips"] = {{"idle", {{"length", 1.0}, {"loop", true}}},
                                 {"walk", {{"length", 0.8}, {"loop", true}}}};
        zoo["components"].push_back(animator);
        out.Text("3DPrefab/Nurturance/Animals/" + role + ".json", engine::DumpJson(zoo, 2) + "\n");
    }

    const ClipLengths flowerClips = TemplateClips(assets + "/Plants/ShiRenHua.json");
    out.Model("Meshes/Plants/ShiRenHua", models::BuildManEatingFlower(flowerClips));
    out.Model("Meshes/Plants/ShiRenHua_LOD1", models::BuildManEatingFlower(flowerClips, models::Detail::Far));
    out.Model("Meshes/Plants/ShiRenHua_LOD2",
              models::BuildManEatingFlower(flowerClips, models::Detail::Farthest));
    out.Material("Materials/Plants/ShiRenHua", Lit());

    const ClipLengths keyClips = TemplateClips(assets + "/3DPrefab/Board/Key.json");
    const float keyIdle = keyClips.count("idle") ? keyClips.at("idle") : 1.5f;
    for (const models::NamedModel& prop : models::BuildProps(keyIdle)) out.Model(prop.path, prop.parts);

    out.Material("Materials/Board/Tile", Lit());
    out.Material("Materials/Board/Wall", Lit());
    out.Material("Materials/Board/Bar", Lit());
    out.Material("Materials/Board/GoldKey", Lit());
    engine::Material tip;  // tinted per claim by the renderer's colour
    tip.unlit = true;
    tip.transparent = true;
    tip.doubleSided = true;
    out.Material("Materials/Board/Tip", tip);
    engine::Material stars;
    stars.unlit = true;
    stars.doubleSided = true;
    out.Material("Materials/Effect/Stars", stars);
    out.Material("Materials/Items/Coin", Lit());
    out.Material("Materials/Items/Diamond", Lit());
    out.Material("Materials/Items/Silver", Lit());

    // The chest room's chest, and pictures of it shut and open for the
    // screens that show it flat. Both pictures share one frame, so the
    // chest stands on the same pixels in each.
    const ClipLengths chestClips = TemplateClips(assets + "/3DPrefab/ChestObj.json");
    if (auto chest = out.Model("Meshes/Items/Chest", models::BuildChest(chestClips))) {
        models::IconView view;
        view.yawDeg = -24;
        view.pitchDeg = 20;
        view.margin = 0.04f;
        view.frameClip = "open";
        view.clip = "closed";
        out.Png("Sprites/Chest/Chest_Closed.png", models::RenderIcon(*chest, view));
        view.clip = "open";
        out.Png("Sprites/Chest/Chest_Open.png", models::RenderIcon(*chest, view));
    }
    out.Material("Materials/Items/Chest", Lit());
    // The silhouette the chest room shows for an animal grand prize not yet won.
    const engine::Model mystery(models::BuildMysteryAnimal());
    out.Png(std::string("Sprites/Animal/AnimalsShadow/") + models::kChestPrizeShadowId + ".png",
            models::RenderSilhouette(mystery));

    if (out.failures) {
        std::fprintf(stderr, "pawtrove-models: %d files could not be written\n", out.failures);
        return 1;
    }
    return 0;
}
