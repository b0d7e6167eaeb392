/*
 * Holds one JSON object for the whole process and answers typed queries on it by dotted path. Load
 * reads a file and hands its text to LoadText, which checks it and then swaps it in as the current
 * tree. The getters share Lookup to walk that tree and fall back to the caller's default when the
 * value is absent or of another type.
 */
#include "engine/resources/Settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace engine {

namespace {
nlohmann::json g_root = nlohmann::json::object();
std::string g_source;
const nlohmann::json g_null;

// Walks one object level per dotted segment: "ads.interstitial_unit" finds "ads" in the root, then
// "interstitial_unit" in that. An empty path returns the root itself, and a step into something
// that is not an object gives nullptr.
const nlohmann::json* Lookup(std::string_view path) {
    const nlohmann::json* cur = &g_root;
    while (!path.empty()) {
        size_t dot = path.find('.');
        std::string key(path.substr(0, dot));
        if (!cur->is_object()) return nullptr;
        auto it = cur->find(key);
        if (it == cur->end()) return nullptr;
        cur = &*it;
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return cur;
}
}  // namespace

bool Settings::LoadText(std::string_view text, std::string_view sourceName) {
    // Strict parse through nlohmann with our own error position.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        JsonError err;
        // The first parse was asked not to throw and gives no position, so the text is parsed
        // again here for the line and column.
        if (!ParseJson(text, &err)) {
            Log::Error(err.ToString(sourceName));
        } else {
            Log::Error(std::string(sourceName) + ": settings must be a JSON object");
        }
        return false;
    }
    // Reached after every check has passed, so a rejected text leaves the previous values and
    // source name in place.
    g_root = std::move(parsed);
    g_source = std::string(sourceName);
    return true;
}

bool Settings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot read the settings file");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), path);
}

void Settings::Clear() {
    g_root = nlohmann::json::object();
    g_source.clear();
}

std::string Settings::GetString(std::string_view path, std::string def) {
    const auto* v = Lookup(path);
    return v && v->is_string() ? v->get<std::string>() : def;
}
double Settings::GetNumber(std::string_view path, double def) {
    const auto* v = Lookup(path);
    return v && v->is_number() ? v->get<double>() : def;
}
int Settings::GetInt(std::string_view path, int def) {
    const auto* v = Lookup(path);
    // A number written with a fraction, such as 3.0, is not an integer to nlohmann and gives the
    // default.
    return v && v->is_number_integer() ? v->get<int>() : def;
}
bool Settings::GetBool(std::string_view path, bool def) {
    const auto* v = Lookup(path);
    return v && v->is_boolean() ? v->get<bool>() : def;
}
bool Settings::Has(std::string_view path) { return Lookup(path) != nullptr; }
const nlohmann::json& Settings::Get(std::string_view path) {
    const auto* v = Lookup(path);
    // The result is a reference into the live tree, so it must not be kept across LoadText or
    // Clear.
    return v ? *v : g_null;
}
const std::string& Settings::SourcePath() { return g_source; }

}  // namespace engine
