/*
 * Turns parsed levels and key lists into the shipped text. SetText puts one LevelLine per level,
 * KeyText writes group ids as plain numbers, and both work purely on their arguments, so input
 * order decides which line an entry lands on.
 */
#include "tools/levels/LevelText.h"

#include "engine/json/Json.h"

namespace pawtrove {

std::string LevelText::LevelLine(const GameLevel::Level& level) {
    engine::JsonWriter groups = engine::JsonWriter::array();
    for (const GameLevel::PosGroup& group : level.LevelGroups) {
        engine::JsonWriter cells = engine::JsonWriter::array();
        for (const GameLevel::CellPos& cell : group.Groups) {
            engine::JsonWriter c;
            c["x"] = cell.x;
            c["y"] = cell.y;
            cells.push_back(std::move(c));
        }
        engine::JsonWriter g;
        g["GroupId"] = group.GroupId;
        g["Groups"] = std::move(cells);
        g["ConnectedGroups"] = group.ConnectedGroups;
        groups.push_back(std::move(g));
    }
    engine::JsonWriter out;
    out["PlantsStartGroupId"] = level.PlantsStartGroupId;
    out["AnimalsStartGroupId"] = level.AnimalsStartGroupId;
    out["Width"] = level.Width;
    out["Height"] = level.Height;
    out["LevelGroups"] = std::move(groups);
    return engine::DumpJson(out);
}

std::string LevelText::SetText(const std::vector<GameLevel::Level>& levels) {
    std::string text;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The break goes before each entry but the first, so none trails the last; LevelValidator
        // reports a trailing one in a level set as a format fault.
        if (i > 0) text += '\n';
        text += LevelLine(levels[i]);
    }
    return text;
}

std::string LevelText::KeyText(const std::vector<std::vector<int32_t>>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        // An empty list still takes its line, so later lists keep their line numbers: {{3,5},{}}
        // gives "3,5", a break, then "0". The key check skips id 0.
        if (lines[i].empty()) {
            text += '0';
            continue;
        }
        for (std::size_t k = 0; k < lines[i].size(); ++k) {
            if (k > 0) text += ',';
            text += std::to_string(lines[i][k]);
        }
    }
    return text;
}

}  // namespace pawtrove
