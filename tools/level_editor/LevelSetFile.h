#pragma once
// The level-set file the editor works on (pawtrove --editor FILE[:LEVEL]):
// one level read from it to edit, and the saved level appended to it.
//
// Appending never leaves a half-written set behind: the whole new text goes
// to a temporary file in the same folder, which is flushed to the disk and
// then renamed over the set, so a crash or a full disk leaves either the
// old set or the new one. The set's lines stay joined by a line feed with
// none after the last one.
#include <cstdint>
#include <optional>
#include <string>

#include "game/puzzle/rules/Level.h"

namespace pawtrove {

struct EditorTarget {
    std::string file;   // empty: no file; Save has nowhere to go
    int32_t level = 0;  // 1-based line to open; 0: start with no board
};

class LevelSetFile {
  public:
    // "FILE" or "FILE:LEVEL" (LEVEL a whole number from 1). A name that
    // itself ends in ":digits" is read as FILE:LEVEL. nullopt with `why`
    // for ":0" and the like.
    static std::optional<EditorTarget> ParseTarget(const std::string& arg, std::string& why);

    // The level on line `number` (1-based) of the set, read as the game
    // reads it, whether or not it keeps the level rules (the author may be
    // here to mend it).
    static bool ReadLevel(const std::string& file, int32_t number, GameLevel::Level& out, std::string& why);

    // Appends `line` as the set's last line (the file is made when missing)
    // and gives the line number it got.
    static bool AppendLine(const std::string& file, const std::string& line, int32_t& number,
                           std::string& why);
};

}  // namespace pawtrove
