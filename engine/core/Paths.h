#pragma once
// Where the running game keeps things: the player's data directory (store,
// logs, service records, downloads) and the resource root. Set once by the
// application at start-up from --data-dir / --assets.
#include <string>

namespace engine {

struct Paths {
    static void SetDataDir(std::string dir);
    static const std::string& DataDir();
    // DataDir() + "/" + name.
    static std::string InData(const std::string& name);
    static void SetAssetsDir(std::string dir);
    static const std::string& AssetsDir();
    // The default data directory: $XDG_DATA_HOME/pawtrove or ~/.local/share/pawtrove.
    static std::string DefaultDataDir();
};

}  // namespace engine
