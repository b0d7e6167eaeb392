#pragma once
// The level tool's validate command over files: reads each file, tells key
// files from level sets by content and checks them with the game's own
// level checker (game/puzzle/rules/LevelValidator.h).
#include <string>
#include <vector>

#include "game/puzzle/rules/LevelValidator.h"

namespace pawtrove {

class LevelFiles {
  public:
    // Reads and checks the files. Key files are checked against the level
    // sets among the files; when none is given, against the files named
    // GameLevels_*.txt in the key file's folder.
    static std::vector<Fault> CheckFiles(const std::vector<std::string>& paths);
};

}  // namespace pawtrove
