#pragma once
// Where the running game keeps things: the player's data directory (store,
// logs, service records, downloads) and the resource root. Set once by the
// application at start-up from --data-dir / --assets. There is no data
// directory until one is chosen: a program or test that writes none says so
// by never setting one, and then nothing is written (InData is empty).
#include <string>
#include <vector>

namespace engine {

struct Paths {
    static void SetDataDir(std::string dir);
    static const std::string& DataDir();  // empty: none chosen
    static bool HasDataDir();
    // DataDir() + "/" + name, or "" without a data directory.
    static std::string InData(const std::string& name);
    // The resource roots, searched in order: the first root holding a file
    // wins, so a file dropped into the source assets (an artist's model)
    // replaces the one a generator wrote into the build's generated root.
    static void SetAssetsDir(std::string dir);  // a single root
    static void SetAssetsDirs(std::vector<std::string> dirs);
    static const std::string& AssetsDir();  // the first root
    static const std::vector<std::string>& AssetsDirs();
    // The roots joined with " or ", for messages.
    static std::string AssetsDirsText();
    // The default data directory: $XDG_DATA_HOME/pawtrove or ~/.local/share/pawtrove.
    static std::string DefaultDataDir();
};

}  // namespace engine
