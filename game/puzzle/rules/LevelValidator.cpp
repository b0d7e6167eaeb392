#include "game/puzzle/rules/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/json/Json.h"
#include "game/puzzle/rules/LevelSet.h"

namespace pawtrove {

using GameLevel::CellPos;
using GameLevel::Level;
using GameLevel::PosGroup;

std::string Fault::ToString() const {
    return file + ":" + std::to_string(line) + ": " + invariant + ": " + detail;
}

namespace {

// Built by appending: gcc 12 warns falsely (-Wrestrict) on "(" + string.
std::string CellText(CellPos c) {
    std::string text(1, '(');
    text.append(std::to_string(c.x)).append(", ").append(std::to_string(c.y)).append(")");
    return text;
}

int64_t CellKey(CellPos c) { return (int64_t(c.x) << 32) ^ int64_t(uint32_t(c.y)); }

bool IsWhole(const engine::JsonValue& v) {
    if (!v.IsNumber()) return false;
    const double d = v.AsDouble();
    return std::floor(d) == d && d >= -2147483648.0 && d <= 2147483647.0;
}

// The keys and kinds of one level line; the loader would silently take a
// default for anything missing or of the wrong kind.
void CheckFields(const engine::JsonValue& json, std::vector<std::string>& out) {
    for (const char* key : {"PlantsStartGroupId", "AnimalsStartGroupId", "Width", "Height"})
        if (!IsWhole(json.Get(key))) out.push_back(std::string(key) + " is " + json.Get(key).TypeName() + ", not a whole number");
    const engine::JsonValue groups = json.Get("LevelGroups");
    if (!groups.IsArray()) {
        out.push_back(std::string("LevelGroups is ") + groups.TypeName() + ", not an array");
        return;
    }
    for (std::size_t g = 0; g < groups.Size(); ++g) {
        const engine::JsonValue group = groups[g];
        const std::string where = "LevelGroups[" + std::to_string(g) + "]";
        if (!group.IsObject()) {
            out.push_back(where + " is " + group.TypeName() + ", not an object");
            continue;
        }
        if (!IsWhole(group.Get("GroupId"))) out.push_back(where + ".GroupId is not a whole number");
        const engine::JsonValue cells = group.Get("Groups");
        if (!cells.IsArray()) {
            out.push_back(where + ".Groups is not an array");
        } else {
            for (std::size_t c = 0; c < cells.Size(); ++c)
                if (!IsWhole(cells[c].Get("x")) || !IsWhole(cells[c].Get("y")))
                    out.push_back(where + ".Groups[" + std::to_string(c) + "] is not a cell {x, y}");
        }
        const engine::JsonValue near = group.Get("ConnectedGroups");
        if (!near.IsArray()) {
            out.push_back(where + ".ConnectedGroups is not an array");
        } else {
            for (std::size_t n = 0; n < near.Size(); ++n)
                if (!IsWhole(near[n])) out.push_back(where + ".ConnectedGroups[" + std::to_string(n) + "] is not a whole number");
        }
    }
}

// Lines as the game splits them (at every line feed), for the format checks.
std::vector<std::string_view> RawLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return lines;
}

void FormatFaults(std::string_view text, const std::string& file, bool finalBreakIsFault, std::vector<Fault>& faults) {
    const std::vector<std::string_view> lines = RawLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find('\r') != std::string_view::npos)
            faults.push_back({file, int32_t(i + 1), invariant::kFormat, "carriage return: lines end with a line feed only"});
    if (finalBreakIsFault && lines.size() > 1 && lines.back().empty())
        faults.push_back({file, int32_t(lines.size() - 1), invariant::kFormat, "line break after the last line"});
}

// "file:12: ..." from the rules library's "file: line 12: ..." problem lines.
int32_t LineOf(const std::string& problem) {
    const std::size_t at = problem.find(": line ");
    return at == std::string::npos ? 0 : std::atoi(problem.c_str() + at + 7);
}

// The rules library's problem line starts with the source name, which the
// fault line already has.
std::string WithoutSource(const std::string& problem, const std::string& file) {
    return problem.rfind(file + ": ", 0) == 0 ? problem.substr(file.size() + 2) : problem;
}

}  // namespace

std::vector<LevelValidator::Problem> LevelValidator::CheckLevel(const Level& level) {
    std::vector<Problem> problems;
    auto add = [&](const char* what, std::string detail) { problems.emplace_back(what, std::move(detail)); };

    // 1. Ids. Later checks use the first group of each id, as the rules do.
    std::unordered_map<int32_t, const PosGroup*> byId;
    for (const PosGroup& group : level.LevelGroups) {
        if (group.GroupId == 0) add(invariant::kIds, "a group has id 0");
        if (!byId.emplace(group.GroupId, &group).second)
            add(invariant::kIds, "group id " + std::to_string(group.GroupId) + " is used twice");
    }

    // 2. Start groups.
    const bool animalsKnown = byId.count(level.AnimalsStartGroupId) > 0;
    const bool plantsKnown = byId.count(level.PlantsStartGroupId) > 0;
    if (!animalsKnown) add(invariant::kStarts, "AnimalsStartGroupId " + std::to_string(level.AnimalsStartGroupId) + " is not a group");
    if (!plantsKnown) add(invariant::kStarts, "PlantsStartGroupId " + std::to_string(level.PlantsStartGroupId) + " is not a group");
    if (level.AnimalsStartGroupId == level.PlantsStartGroupId)
        add(invariant::kStarts, "both sides start in group " + std::to_string(level.AnimalsStartGroupId));

    // 7. Size.
    const int32_t larger = std::max(level.Width, level.Height);
    if (level.Width < 1 || level.Height < 1 || larger < 6 || larger > 15)
        add(invariant::kSize, "board is " + std::to_string(level.Width) + " x " + std::to_string(level.Height));

    // 3. Cells.
    std::unordered_map<int64_t, int32_t> owner;  // cell -> group id
    for (const PosGroup& group : level.LevelGroups) {
        for (const CellPos& cell : group.Groups) {
            const std::string at = CellText(cell);
            if (cell.x < 0 || cell.y < 0 || cell.x >= level.Width || cell.y >= level.Height)
                add(invariant::kCells, "cell " + at + " of group " + std::to_string(group.GroupId) + " is outside the board");
            auto [it, added] = owner.emplace(CellKey(cell), group.GroupId);
            if (!added) {
                add(invariant::kCells, it->second == group.GroupId
                                           ? "cell " + at + " is listed twice in group " + std::to_string(group.GroupId)
                                           : "cell " + at + " is in groups " + std::to_string(it->second) + " and " +
                                                 std::to_string(group.GroupId));
            }
        }
    }

    // 4. Shape.
    for (const PosGroup& group : level.LevelGroups) {
        if (group.Groups.empty()) {
            add(invariant::kShape, "group " + std::to_string(group.GroupId) + " has no cell");
            continue;
        }
        std::set<int64_t> cells;
        for (const CellPos& c : group.Groups) cells.insert(CellKey(c));
        std::set<int64_t> seen{CellKey(group.Groups.front())};
        std::vector<CellPos> stack{group.Groups.front()};
        while (!stack.empty()) {
            const CellPos c = stack.back();
            stack.pop_back();
            for (CellPos n : {CellPos{c.x, c.y - 1}, CellPos{c.x, c.y + 1}, CellPos{c.x - 1, c.y}, CellPos{c.x + 1, c.y}}) {
                if (cells.count(CellKey(n)) && seen.insert(CellKey(n)).second) stack.push_back(n);
            }
        }
        if (seen.size() != cells.size())
            add(invariant::kShape, "group " + std::to_string(group.GroupId) + " is not 4-connected");
    }

    // 5. Adjacency, each pair once.
    auto touches = [&](const PosGroup& a, int32_t bId) {
        for (const CellPos& c : a.Groups)
            for (CellPos n : {CellPos{c.x, c.y - 1}, CellPos{c.x, c.y + 1}, CellPos{c.x - 1, c.y}, CellPos{c.x + 1, c.y}}) {
                auto it = owner.find(CellKey(n));
                if (it != owner.end() && it->second == bId) return true;
            }
        return false;
    };
    std::set<std::pair<int32_t, int32_t>> reported;
    for (const auto& [id, group] : byId) {
        for (int32_t other : group->ConnectedGroups) {
            const std::string pair = std::to_string(id) + " and " + std::to_string(other);
            if (other == id) {
                add(invariant::kAdjacency, "group " + std::to_string(id) + " lists itself");
                continue;
            }
            auto it = byId.find(other);
            if (it == byId.end()) {
                add(invariant::kAdjacency, "group " + std::to_string(id) + " lists " + std::to_string(other) + ", which is not a group");
                continue;
            }
            if (!reported.insert({std::min(id, other), std::max(id, other)}).second) continue;
            const std::vector<int32_t>& back = it->second->ConnectedGroups;
            if (std::find(back.begin(), back.end(), id) == back.end())
                add(invariant::kAdjacency, "group " + std::to_string(id) + " lists " + std::to_string(other) + " but not the other way round");
            if (!touches(*group, other)) add(invariant::kAdjacency, "groups " + pair + " are listed as neighbours but do not touch");
        }
    }

    // 6. Graph: every group reached from each start group.
    for (int32_t start : {level.AnimalsStartGroupId, level.PlantsStartGroupId}) {
        if (!byId.count(start)) continue;
        std::set<int32_t> seen{start};
        std::vector<int32_t> stack{start};
        while (!stack.empty()) {
            const int32_t g = stack.back();
            stack.pop_back();
            for (int32_t other : byId[g]->ConnectedGroups)
                if (byId.count(other) && seen.insert(other).second) stack.push_back(other);
        }
        if (seen.size() != byId.size()) {
            add(invariant::kGraph, std::to_string(byId.size() - seen.size()) + " group(s) cannot be reached from start group " +
                                       std::to_string(start));
            break;  // one line says it
        }
    }

    // A free cell with nothing to claim: the board would wait for ever.
    if (animalsKnown && plantsKnown && level.AnimalsStartGroupId != level.PlantsStartGroupId && level.LevelGroups.size() > 2) {
        bool any = false;
        for (const PosGroup& group : level.LevelGroups) {
            if (group.GroupId == level.AnimalsStartGroupId || group.GroupId == level.PlantsStartGroupId) continue;
            const auto& near = group.ConnectedGroups;
            if (std::find(near.begin(), near.end(), level.AnimalsStartGroupId) != near.end()) any = true;
        }
        if (!any) add(invariant::kPlayable, "no free group borders the player's start group " + std::to_string(level.AnimalsStartGroupId));
    }
    return problems;
}

bool LevelValidator::IsKeyText(std::string_view text) {
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == ',';
    }
    return false;
}

std::vector<Fault> LevelValidator::CheckSetText(std::string_view text, const std::string& file, CheckedSet* parsed) {
    std::vector<Fault> faults;
    FormatFaults(text, file, true, faults);
    std::vector<std::string> parseProblems;
    GameLevel::LevelSet set =
        GameLevel::ParseLevelSet(text, file, [&](std::string line) { parseProblems.push_back(std::move(line)); });
    for (const std::string& p : parseProblems) {
        faults.push_back({file, LineOf(p), invariant::kFormat, WithoutSource(p, file)});
    }
    const std::vector<std::string_view> lines = RawLines(text);
    for (std::size_t i = 0; i < set.Levels.size(); ++i) {
        const int32_t line = set.SourceLine[i];
        if (auto json = engine::ParseJson(lines[std::size_t(line - 1)])) {
            std::vector<std::string> fieldProblems;
            CheckFields(*json, fieldProblems);
            for (std::string& p : fieldProblems) faults.push_back({file, line, invariant::kFields, std::move(p)});
        }
        for (auto& [what, detail] : CheckLevel(set.Levels[i])) faults.push_back({file, line, what, std::move(detail)});
    }
    if (set.Levels.size() <= 30)
        faults.push_back({file, int32_t(lines.size()), invariant::kCount,
                          "the set holds " + std::to_string(set.Levels.size()) + " readable levels"});
    if (parsed) {
        parsed->file = file;
        parsed->levels = std::move(set.Levels);
        parsed->sourceLine = std::move(set.SourceLine);
    }
    return faults;
}

std::vector<Fault> LevelValidator::CheckKeyText(std::string_view text, const std::string& file,
                                                const std::vector<CheckedSet>& sets) {
    std::vector<Fault> faults;
    FormatFaults(text, file, false, faults);
    std::vector<std::string> parseProblems;
    const std::vector<std::vector<int32_t>> lists =
        GameLevel::ParseCoinLevels(text, file, [&](std::string line) { parseProblems.push_back(std::move(line)); });
    for (const std::string& p : parseProblems) {
        faults.push_back({file, LineOf(p), invariant::kKeyIds, WithoutSource(p, file)});
    }
    if (sets.empty()) {
        faults.push_back({file, 1, invariant::kKeyIds, "no level set to check the key ids against"});
        return faults;
    }
    // Line n of the key file goes with the level read from line n of a set.
    std::vector<std::map<int32_t, const Level*>> byLine(sets.size());
    for (std::size_t s = 0; s < sets.size(); ++s)
        for (std::size_t i = 0; i < sets[s].levels.size(); ++i) byLine[s][sets[s].sourceLine[i]] = &sets[s].levels[i];
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const int32_t line = int32_t(i) + 1;
        bool anySet = false;
        for (std::size_t s = 0; s < sets.size(); ++s) {
            auto it = byLine[s].find(line);
            if (it == byLine[s].end()) continue;
            anySet = true;
            for (int32_t id : lists[i]) {
                if (id == 0 || it->second->GetGroupById(id)) continue;
                faults.push_back({file, line, invariant::kKeyIds,
                                  "group " + std::to_string(id) + " is not a group of level " + std::to_string(line) + " in " +
                                      sets[s].file});
            }
        }
        if (!anySet) faults.push_back({file, line, invariant::kKeyLines, "no level set has a level on this line"});
    }
    for (const CheckedSet& set : sets) {
        const int32_t last = set.sourceLine.empty() ? 0 : set.sourceLine.back();
        if (last > int32_t(lists.size()))
            faults.push_back({file, int32_t(lists.size()), invariant::kKeyLines,
                              std::to_string(lists.size()) + " key lines, but " + set.file + " has levels up to line " +
                                  std::to_string(last)});
    }
    return faults;
}

}  // namespace pawtrove
