/*
 * Holds the data directory and resource roots in two file-local variables shared by the whole
 * process; joining is plain text, with no check that a path exists.
 */
#include "engine/core/Paths.h"

#include <cstdlib>

namespace engine {

namespace {
std::string g_data = ".";
std::vector<std::string> g_assets{"assets"};
}  // namespace

void Paths::SetDataDir(std::string dir) { g_data = std::move(dir); }
const std::string& Paths::DataDir() { return g_data; }
std::string Paths::InData(const std::string& name) { return g_data + "/" + name; }
void Paths::SetAssetsDir(std::string dir) { g_assets = {std::move(dir)}; }
void Paths::SetAssetsDirs(std::vector<std::string> dirs) {
    // Keeps g_assets non-empty, which AssetsDir() relies on when it calls front().
    if (dirs.empty()) dirs.push_back("assets");
    g_assets = std::move(dirs);
}
const std::string& Paths::AssetsDir() { return g_assets.front(); }
const std::vector<std::string>& Paths::AssetsDirs() { return g_assets; }
std::string Paths::AssetsDirsText() {
    std::string out;
    for (size_t i = 0; i < g_assets.size(); ++i) out += (i ? " or " : "") + g_assets[i];
    return out;
}

std::string Paths::DefaultDataDir() {
    // A variable that is set but empty counts as unset, and the last fallback is relative to the
    // working directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/pawtrove";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/pawtrove";
    return "./pawtrove-data";
}

}  // namespace engine
