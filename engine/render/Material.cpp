/*
 * Turns JSON text resources into shared, immutable materials and writes materials back as JSON.
 * Load normalizes the path, looks in the cache, then finds, reads and parses the file, and stores
 * the outcome under the normalized path whether or not that worked. Any failure on the way ends in
 * the one object Default returns. Parse and ToJson touch neither the cache nor the disk.
 */
#include "engine/render/Material.h"

#include <cstdio>
#include <unordered_map>

#include "engine/core/Globals.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

std::unordered_map<std::string, std::shared_ptr<const Material>>& Cache() {
    // By resource name; a reset forgets it with the resource roots it was read from.
    static Global<std::unordered_map<std::string, std::shared_ptr<const Material>>> cache{
        "engine::Material cache"};
    return *cache;
}

// Each channel is clamped to 0..1 and rounded to the nearest byte: 0.5 gives 127.5 + 0.5 = 128,
// written as 80. Without the clamp a channel above 1 could print more than two digits.
std::string HexColor(const Color& c) {
    auto byte = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return unsigned(v * 255.0f + 0.5f);
    };
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

}  // namespace

std::optional<Material> Material::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Material> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    JsonError jsonError;
    auto doc = ParseJson(text, &jsonError);
    if (!doc) return fail(jsonError.ToString("JSON"));
    if (!doc->IsObject()) return fail(std::string("a material is a JSON object, not ") + doc->TypeName());
    Material m;
    // An absent member keeps the struct's default; only one that is present and unreadable fails
    // the parse.
    if (JsonValue c = doc->Get("color"); c.Exists()) {
        std::string hex;
        if (!c.Read(hex) || !ParseHexColor(hex, m.color))
            return fail("\"color\" must be a text \"#RRGGBB\" or \"#RRGGBBAA\", not " + c.Dump());
    }
    if (JsonValue t = doc->Get("texture"); t.Exists() && !t.Read(m.texture))
        return fail(std::string("\"texture\" must be a text, not ") + t.TypeName());
    // The targets point into m, so the loop below fills the material directly.
    const std::pair<const char*, bool*> flags[] = {{"vertexColors", &m.vertexColors},
                                                   {"unlit", &m.unlit},
                                                   {"transparent", &m.transparent},
                                                   {"doubleSided", &m.doubleSided}};
    for (const auto& [key, target] : flags)
        if (JsonValue v = doc->Get(key); v.Exists() && !v.Read(*target))
            return fail(std::string("\"") + key + "\" must be true or false, not " + v.Dump());
    return m;
}

std::string Material::ToJson() const {
    JsonWriter w;
    w["color"] = HexColor(color);
    // Left out when empty, which Parse reads back as no texture. The name is not written either,
    // since Load sets it from the path.
    if (!texture.empty()) w["texture"] = texture;
    w["vertexColors"] = vertexColors;
    w["unlit"] = unlit;
    w["transparent"] = transparent;
    w["doubleSided"] = doubleSided;
    return DumpJson(w, 2) + "\n";
}

// Built on the first call and kept outside the cache, so ClearCache does not replace it.
std::shared_ptr<const Material> Material::Default() {
    static const std::shared_ptr<const Material> def = std::make_shared<const Material>();
    return def;
}

std::shared_ptr<const Material> Material::Load(std::string_view resourcePath) {
    auto normalized = Resources::NormalizePath(resourcePath);
    // An invalid path has no key to be stored under, so it returns before the cache is touched.
    if (!normalized) return Default();
    auto& cache = Cache();
    if (auto it = cache.find(*normalized); it != cache.end()) return it->second;
    std::shared_ptr<const Material> result = Default();
    auto file = Resources::FilePath(*normalized, Resources::Kind::Text);
    if (!file) {
        Resources::LogOnce("Material " + *normalized + " is missing; drawing with the default material");
    } else if (auto text = Resources::LoadText(*normalized)) {
        std::string error;
        if (auto m = Parse(*text, &error)) {
            m->name = *normalized;
            result = std::make_shared<const Material>(std::move(*m));
        } else {
            Resources::LogOnce("Material " + *file + ": " + error + "; drawing with the default material");
        }
    }
    // The default is stored for a failure too, so a missing or malformed file is not read again
    // until the cache is cleared.
    cache.emplace(*normalized, result);
    return result;
}

void Material::ClearCache() {
    Cache().clear();
}

}  // namespace engine
