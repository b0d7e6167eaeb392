/*
 * Keeps the chosen data directory and the asset roots in one shared record, g_paths, which the
 * setters replace and the getters read. The asset list holds at least one root at all times, while
 * the data directory may stay empty.
 */
#include "engine/core/Paths.h"

#include <cstdlib>

#include "engine/core/Globals.h"

namespace engine {

namespace {
struct State {
    std::string data;  // none until chosen
    std::vector<std::string> assets{"assets"};
};
Global<State> g_paths{"engine::Paths"};
}  // namespace

void Paths::SetDataDir(std::string dir) {
    g_paths->data = std::move(dir);
}
const std::string& Paths::DataDir() {
    return g_paths->data;
}
bool Paths::HasDataDir() {
    return !g_paths->data.empty();
}
std::string Paths::InData(const std::string& name) {
    return HasDataDir() ? g_paths->data + "/" + name : std::string();
}
void Paths::SetAssetsDir(std::string dir) {
    g_paths->assets = {std::move(dir)};
}
void Paths::SetAssetsDirs(std::vector<std::string> dirs) {
    // Keeps the list non-empty, because AssetsDir() calls front(), which is undefined on an empty
    // vector.
    if (dirs.empty()) dirs.push_back("assets");
    g_paths->assets = std::move(dirs);
}
const std::string& Paths::AssetsDir() {
    return g_paths->assets.front();
}
const std::vector<std::string>& Paths::AssetsDirs() {
    return g_paths->assets;
}
std::string Paths::AssetsDirsText() {
    const std::vector<std::string>& roots = g_paths->assets;
    std::string out;
    // Roots "a" and "b" give "a or b"; a single root gets no separator.
    for (size_t i = 0; i < roots.size(); ++i) out += (i ? " or " : "") + roots[i];
    return out;
}

std::string Paths::DefaultDataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/pawtrove";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/pawtrove";
    return "./pawtrove-data";
}

}  // namespace engine
