#include "engine/core/Paths.h"

#include <cstdlib>

namespace engine {

namespace {
std::string g_data = ".";
std::string g_assets = "assets";
}  // namespace

void Paths::SetDataDir(std::string dir) { g_data = std::move(dir); }
const std::string& Paths::DataDir() { return g_data; }
std::string Paths::InData(const std::string& name) { return g_data + "/" + name; }
void Paths::SetAssetsDir(std::string dir) { g_assets = std::move(dir); }
const std::string& Paths::AssetsDir() { return g_assets; }

std::string Paths::DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/pawtrove";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/pawtrove";
    return "./pawtrove-data";
}

}  // namespace engine
