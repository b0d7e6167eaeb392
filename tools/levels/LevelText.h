#pragma once
// The shipped text forms: a level set is one compact JSON object per line
// with the fields in record order, lines joined by a line feed and no line
// break after the last one; key positions are one comma-separated list of
// group ids per line, joined the same way.
#include <cstdint>
#include <string>
#include <vector>

#include "game/puzzle/rules/Level.h"

namespace pawtrove {

class LevelText {
  public:
    static std::string LevelLine(const GameLevel::Level& level);
    static std::string SetText(const std::vector<GameLevel::Level>& levels);
    static std::string KeyText(const std::vector<std::vector<int32_t>>& lines);
};

}  // namespace pawtrove
