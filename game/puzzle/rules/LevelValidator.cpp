/*
 * Checks level sets and key lists against the rules a board must meet, and turns each breach into
 * a fault with file, line, rule and detail. CheckLevel judges one parsed level; CheckLevelLine
 * puts the bad fields found while reading in front of its results. ReadPlayableSet uses that as a
 * filter and drops levels with problems, while CheckSetText keeps them and collects the faults.
 * CheckKeyText needs the sets that CheckSetText fills in, because key ids are looked up in the
 * level on the same line.
 */
#include "game/puzzle/rules/LevelValidator.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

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

// Lines as the game splits them (at every line feed), for the format checks.
std::vector<std::string_view> RawLines(std::string_view text) {
    // Unlike the splitter used for parsing, this keeps carriage returns and the empty piece after
    // a final line feed, since those are what the format checks look for. "a\n" gives "a" and an
    // empty line; an empty text gives one empty line.
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find('\n', begin);
        lines.push_back(
            text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return lines;
}

void FormatFaults(std::string_view text, const std::string& file, bool finalBreakIsFault,
                  std::vector<Fault>& faults) {
    // A line with several carriage returns gets one fault, not one for each.
    const std::vector<std::string_view> lines = RawLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find('\r') != std::string_view::npos)
            faults.push_back({file, int32_t(i + 1), invariant::kFormat,
                              "carriage return: lines end with a line feed only"});
    if (finalBreakIsFault && lines.size() > 1 && lines.back().empty())
        faults.push_back(
            {file, int32_t(lines.size() - 1), invariant::kFormat, "line break after the last line"});
}

// "file:12: ..." from the rules library's "file: line 12: ..." problem lines.
int32_t LineOf(const std::string& problem) {
    const std::size_t at = problem.find(": line ");
    return at == std::string::npos ? 0 : std::atoi(problem.c_str() + at + 7);
}

// The rules library's problem line starts with the source name, which the
// fault line already has.
std::string WithoutSource(const std::string& problem, const std::string& file) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test, and a file name further on in the text is left alone.
    return problem.rfind(file + ": ", 0) == 0 ? problem.substr(file.size() + 2) : problem;
}

}  // namespace

// Gathers all the problems it can instead of stopping at the first; an empty result means the
// level passes. The order matters: the id index serves the start, adjacency and graph checks, and
// the cell pass decides whether the questions about shape and touching can be asked at all.
std::vector<LevelValidator::Problem> LevelValidator::CheckLevel(const Level& level) {
    // The game checks every level at start-up, so this stays with flat
    // arrays over the board and the group indices (no maps or sets).
    std::vector<Problem> problems;
    auto add = [&](const char* what, std::string detail) { problems.emplace_back(what, std::move(detail)); };
    auto id = [](int32_t v) { return std::to_string(v); };
    const std::vector<PosGroup>& groups = level.LevelGroups;
    const std::size_t n = groups.size();

    // Ids. Later checks use the first group of each id, as the rules do.
    std::vector<std::pair<int32_t, int32_t>> byId;  // (id, index), sorted
    byId.reserve(n);
    for (std::size_t g = 0; g < n; ++g) {
        if (groups[g].GroupId <= 0)
            add(invariant::kIds, "group id " + id(groups[g].GroupId) + " is not positive");
        byId.emplace_back(groups[g].GroupId, int32_t(g));
    }
    // Equal ids end up side by side with the lowest index first, which both the duplicate test and
    // the search below depend on.
    std::sort(byId.begin(), byId.end());
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < byId.size(); ++i) {
        // An id held by three groups is reported twice, once for each repeat. `distinct` counts it
        // once, which the graph check relies on.
        if (i > 0 && byId[i].first == byId[i - 1].first) {
            add(invariant::kIds, "group id " + id(byId[i].first) + " is used twice");
        } else {
            ++distinct;
        }
    }
    // Index of the first group with the id, or -1: a table over the ids'
    // range when it is small (it always is in our sets), else a search.
    const int64_t lowest = byId.empty() ? 0 : byId.front().first;
    const int64_t span = byId.empty() ? 0 : int64_t(byId.back().first) - lowest + 1;
    // For the ids 3, 5 and 9 the span is 7: id 5 sits in slot 2, and the slots of unused ids such
    // as 4 hold -1. A wide spread of ids leaves the table empty, so a huge id cannot ask for a
    // huge allocation.
    std::vector<int32_t> table(span <= 4096 ? std::size_t(span) : 0, -1);
    // Written from the back, so when an id is repeated its lowest index is stored last and stays.
    for (auto it = byId.rbegin(); !table.empty() && it != byId.rend(); ++it)
        table[std::size_t(it->first - lowest)] = it->second;
    auto indexOf = [&](int32_t groupId) {
        if (!table.empty()) {
            const int64_t slot = int64_t(groupId) - lowest;
            return slot >= 0 && slot < span ? table[std::size_t(slot)] : -1;
        }
        // INT32_MIN sorts before any real index, so the search lands on the first entry of the id.
        // A level without groups also comes this way and gets -1.
        auto it = std::lower_bound(byId.begin(), byId.end(), std::pair<int32_t, int32_t>{groupId, INT32_MIN});
        return it != byId.end() && it->first == groupId ? it->second : -1;
    };
    auto lists = [](const PosGroup& group, int32_t groupId) {
        return std::find(group.ConnectedGroups.begin(), group.ConnectedGroups.end(), groupId) !=
               group.ConnectedGroups.end();
    };

    // Start groups.
    const int32_t animals = indexOf(level.AnimalsStartGroupId);
    const int32_t plants = indexOf(level.PlantsStartGroupId);
    if (animals < 0)
        add(invariant::kStarts, "AnimalsStartGroupId " + id(level.AnimalsStartGroupId) + " is not a group");
    if (plants < 0)
        add(invariant::kStarts, "PlantsStartGroupId " + id(level.PlantsStartGroupId) + " is not a group");
    if (level.AnimalsStartGroupId == level.PlantsStartGroupId)
        add(invariant::kStarts, "both sides start in group " + id(level.AnimalsStartGroupId));

    // Size. The cell checks below need a board they can lay out, so a board
    // of the wrong size is judged by this line alone.
    const int32_t larger = std::max(level.Width, level.Height);
    // The shorter side need only be 1 or more; both limits apply to the longer one. The upper
    // limit also bounds the grid allocated below.
    const bool sized =
        level.Width >= 1 && level.Height >= 1 && larger >= kMinLargerSide && larger <= kMaxSide;
    if (!sized) add(invariant::kSize, "board is " + id(level.Width) + " x " + id(level.Height));

    for (const PosGroup& group : groups)
        if (group.Groups.empty()) add(invariant::kShape, "group " + id(group.GroupId) + " has no cell");

    // Cells, on the board's grid: owner[cell] is 1 + the index of the first
    // group holding it. Only cells inside the board are laid out, so no
    // neighbour below ever leaves the board's small numbers.
    const std::size_t faultsBeforeCells = problems.size();
    // A board of the wrong size becomes 0 x 0, which makes the grid empty and spares the rest from
    // odd or negative sizes.
    const int32_t width = sized ? level.Width : 0, height = sized ? level.Height : 0;
    std::vector<int32_t> owner(std::size_t(width) * std::size_t(height), 0);
    auto inside = [&](CellPos c) { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; };
    // Row by row: on a board 5 wide, the cell (2, 3) has index 3 * 5 + 2 = 17. Call it for cells
    // that passed inside().
    auto at = [&](CellPos c) { return std::size_t(c.y) * std::size_t(width) + std::size_t(c.x); };
    for (std::size_t g = 0; sized && g < n; ++g) {
        for (const CellPos& cell : groups[g].Groups) {
            if (!inside(cell)) {
                add(invariant::kCells, "cell " + CellText(cell) + " of group " + id(groups[g].GroupId) +
                                           " is outside the board");
                continue;
            }
            // The first group to list a cell stays its owner, and later claims are reported
            // against it. The stored value is one more than the index, so that 0 can mean plain
            // floor.
            int32_t& o = owner[at(cell)];
            if (o == 0) {
                o = int32_t(g) + 1;
            } else if (o == int32_t(g) + 1) {
                add(invariant::kCells,
                    "cell " + CellText(cell) + " is listed twice in group " + id(groups[g].GroupId));
            } else {
                add(invariant::kCells, "cell " + CellText(cell) + " is in groups " +
                                           id(groups[std::size_t(o - 1)].GroupId) + " and " +
                                           id(groups[g].GroupId));
            }
        }
    }
    // With every cell in place, one walk over the board finds the pieces of
    // each group (4-connected: one piece) and which groups touch
    // (touching[a * n + b]).
    const bool cellsSound = sized && problems.size() == faultsBeforeCells;
    std::vector<uint8_t> touching(cellsSound ? n * n : 0, 0);
    if (cellsSound) {
        std::vector<int32_t> pieces(n, 0);
        std::vector<uint8_t> seen(owner.size(), 0);
        std::vector<CellPos> stack;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const int32_t a = owner[at({x, y})];
                if (a == 0 || seen[at({x, y})]) continue;
                // Each unseen cell met by the scan starts a new piece, and the fill below marks
                // all the cells joined to it. A group in two separate parts is therefore counted
                // twice and reported.
                ++pieces[std::size_t(a - 1)];
                seen[at({x, y})] = 1;
                stack.push_back({x, y});
                while (!stack.empty()) {
                    const CellPos c = stack.back();
                    stack.pop_back();
                    for (CellPos next : {CellPos{c.x, c.y - 1}, CellPos{c.x, c.y + 1}, CellPos{c.x - 1, c.y},
                                         CellPos{c.x + 1, c.y}}) {
                        if (!inside(next)) continue;
                        const int32_t b = owner[at(next)];
                        if (b == a) {
                            if (!seen[at(next)]) {
                                // Marked when pushed, not when popped, so a cell with several
                                // neighbours in the piece enters the stack once.
                                seen[at(next)] = 1;
                                stack.push_back(next);
                            }
                        } else if (b != 0) {
                            // Sets one direction only; the other is set when the walk reaches the
                            // neighbour's cell. As all owned cells are walked, the table ends up
                            // symmetric and one lookup is enough later.
                            touching[std::size_t(a - 1) * n + std::size_t(b - 1)] = 1;
                        }
                    }
                }
            }
        }
        for (std::size_t g = 0; g < n; ++g)
            if (pieces[g] > 1)
                add(invariant::kShape, "group " + id(groups[g].GroupId) + " is not 4-connected");
    }

    // Adjacency, in the level's group order, each pair once: a pair both
    // sides list is looked at from the earlier group. Whether two groups
    // touch is only asked of a board whose cells are all in place.
    std::vector<int32_t> listedBy(n, 0), repeatShown(n, 0);  // 1 + index of the listing group
    for (std::size_t g = 0; g < n; ++g) {
        const PosGroup& group = groups[g];
        // A later group with a repeated id is passed over, as lookups by id never lead to it.
        if (indexOf(group.GroupId) != int32_t(g)) continue;
        const int32_t stamp = int32_t(g) + 1;
        for (int32_t other : group.ConnectedGroups) {
            if (other == group.GroupId) {
                add(invariant::kAdjacency, "group " + id(group.GroupId) + " lists itself");
                continue;
            }
            const int32_t o = indexOf(other);
            if (o < 0) {
                add(invariant::kAdjacency,
                    "group " + id(group.GroupId) + " lists " + id(other) + ", which is not a group");
                continue;
            }
            if (listedBy[std::size_t(o)] == stamp) {
                // An id listed three times in one group still gives a single line.
                if (repeatShown[std::size_t(o)] != stamp)
                    add(invariant::kAdjacency,
                        "group " + id(group.GroupId) + " lists " + id(other) + " twice");
                repeatShown[std::size_t(o)] = stamp;
                continue;
            }
            listedBy[std::size_t(o)] = stamp;
            // Say groups 1 and 2 stand in that order and list each other. Group 1 goes on to the
            // touching test, and group 2 stops at the `continue`, so the pair is judged once. If
            // only group 2 lists group 1, it reports that and goes on to the touching test itself,
            // since group 1 never looked at the pair.
            if (!lists(groups[std::size_t(o)], group.GroupId)) {
                add(invariant::kAdjacency,
                    "group " + id(group.GroupId) + " lists " + id(other) + " but not the other way round");
            } else if (std::size_t(o) < g) {
                continue;  // looked at from the other side
            }
            if (cellsSound && !touching[g * n + std::size_t(o)])
                add(invariant::kAdjacency, "groups " + id(group.GroupId) + " and " + id(other) +
                                               " are listed as neighbours but do not touch");
        }
    }

    // Graph: every group reached from each start group.
    for (const int32_t start : {animals, plants}) {
        // A missing start group has been reported above and gives no place to begin.
        if (start < 0) continue;
        std::vector<uint8_t> seen(n, 0);
        std::vector<int32_t> stack{start};
        seen[std::size_t(start)] = 1;
        std::size_t reached = 1;
        while (!stack.empty()) {
            const int32_t g = stack.back();
            stack.pop_back();
            for (int32_t other : groups[std::size_t(g)].ConnectedGroups) {
                const int32_t o = indexOf(other);
                if (o < 0 || seen[std::size_t(o)]) continue;
                seen[std::size_t(o)] = 1;
                ++reached;
                stack.push_back(o);
            }
        }
        // Compared with the number of distinct ids, not of groups: indexOf leads to the first
        // group of an id, so later copies are never reached and must not count as cut off.
        if (reached != distinct) {
            add(invariant::kGraph, std::to_string(distinct - reached) +
                                       " group(s) cannot be reached from start group " +
                                       id(groups[std::size_t(start)].GroupId));
            break;  // one line says it
        }
    }

    // A free cell with nothing to claim: the board would wait for ever.
    if (animals >= 0 && plants >= 0 && animals != plants && n > 2) {
        bool any = false;
        for (const PosGroup& group : groups) {
            if (group.GroupId == level.AnimalsStartGroupId || group.GroupId == level.PlantsStartGroupId)
                continue;
            // Reads the free group's own list. If just the player's start group lists the pair,
            // the adjacency check has reported that as well.
            if (lists(group, level.AnimalsStartGroupId)) {
                any = true;
                break;
            }
        }
        if (!any)
            add(invariant::kPlayable,
                "no free group borders the player's start group " + id(level.AnimalsStartGroupId));
    }
    return problems;
}

std::vector<LevelValidator::Problem> LevelValidator::CheckLevelLine(
    const Level& level, const std::vector<std::string>& wrongFields) {
    std::vector<Problem> problems;
    // Field problems go first because they are often the cause of the rest: a Width that could not
    // be read stays 0 and then fails the size check too. ReadPlayableSet quotes the first problem
    // in its report.
    for (const std::string& p : wrongFields) problems.emplace_back(invariant::kFields, p);
    for (Problem& p : CheckLevel(level)) problems.push_back(std::move(p));
    return problems;
}

// Both outputs are optional and differ in detail: `report` gets one line for each level left out,
// `faults` gets an entry for each problem. The levels returned have passed all the checks.
GameLevel::LevelSet LevelValidator::ReadPlayableSet(std::string_view text, std::string_view source,
                                                    const GameLevel::ProblemReport& report,
                                                    std::vector<Fault>* faults) {
    const std::string file(source);
    auto unreadable = [&](std::string line) {
        // The fault is taken from the line before the line is moved into `report`; the other way
        // round it would read an emptied string.
        if (faults) faults->push_back({file, LineOf(line), invariant::kFormat, WithoutSource(line, file)});
        if (report) report(std::move(line));
    };
    auto keep = [&](const Level& level, const std::vector<std::string>& wrongFields, int32_t line) {
        std::vector<Problem> problems = CheckLevelLine(level, wrongFields);
        if (problems.empty()) return true;
        if (report) {
            // The text copies from the first problem, so it has to be built before the loop below
            // moves the problems into `faults`.
            std::string text = file + ": line " + std::to_string(line) + ": " + problems[0].first + ": " +
                               problems[0].second;
            // Three problems read as the first one followed by "(and 2 more; level skipped)".
            if (problems.size() > 1)
                text += " (and " + std::to_string(problems.size() - 1) + " more; level skipped)";
            else
                text += " (level skipped)";
            report(std::move(text));
        }
        if (faults)
            for (Problem& p : problems)
                faults->push_back({file, line, std::move(p.first), std::move(p.second)});
        return false;
    };
    // The parser calls `unreadable` for lines it cannot read and `keep` for those it can, so no
    // line is reported by both.
    return GameLevel::ParseLevelSet(text, source, unreadable, keep);
}

// The first character that is not white space decides: a digit, sign or comma means a key list,
// while the brace that opens a JSON level does not. A blank text gives false.
bool LevelValidator::IsKeyText(std::string_view text) {
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == ',';
    }
    return false;
}

std::vector<Fault> LevelValidator::CheckSetText(std::string_view text, const std::string& file,
                                                CheckedSet* parsed) {
    std::vector<Fault> faults;
    // A final line break counts as a fault in a level set; CheckKeyText passes false and accepts
    // it.
    FormatFaults(text, file, true, faults);
    auto unreadable = [&](std::string line) {
        faults.push_back({file, LineOf(line), invariant::kFormat, WithoutSource(line, file)});
    };
    // Every level is kept, faults and all: the key checks look at them too.
    auto check = [&](const Level& level, const std::vector<std::string>& wrongFields, int32_t line) {
        for (Problem& p : CheckLevelLine(level, wrongFields))
            faults.push_back({file, line, std::move(p.first), std::move(p.second)});
        // Returning true keeps faulty levels in the set, so they also count towards the number of
        // readable levels below.
        return true;
    };
    GameLevel::LevelSet set = GameLevel::ParseLevelSet(text, file, unreadable, check);
    // GetExpandLv needs more than 30 levels for its repeating tail; with 30 or fewer it starts
    // again from level 1. The fault concerns the whole set, so it is placed on the last line of
    // the text.
    if (set.Levels.size() <= 30)
        faults.push_back({file, int32_t(RawLines(text).size()), invariant::kCount,
                          "the set holds " + std::to_string(set.Levels.size()) + " readable levels"});
    if (parsed) {
        parsed->file = file;
        // Moved out last, after the count above has been read from the set.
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
    const std::vector<std::vector<int32_t>> lists = GameLevel::ParseCoinLevels(
        text, file, [&](std::string line) { parseProblems.push_back(std::move(line)); });
    for (const std::string& p : parseProblems) {
        // Dropped values and empty lines both arrive here, so a key line meant to have no key has
        // to hold a 0 rather than nothing.
        faults.push_back({file, LineOf(p), invariant::kKeyIds, WithoutSource(p, file)});
    }
    if (sets.empty()) {
        faults.push_back({file, 1, invariant::kKeyIds, "no level set to check the key ids against"});
        return faults;
    }
    // Line n of the key file goes with the level read from line n of a set.
    std::vector<std::map<int32_t, const Level*>> byLine(sets.size());
    for (std::size_t s = 0; s < sets.size(); ++s)
        for (std::size_t i = 0; i < sets[s].levels.size(); ++i)
            byLine[s][sets[s].sourceLine[i]] = &sets[s].levels[i];
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const int32_t line = int32_t(i) + 1;
        bool anySet = false;
        for (std::size_t s = 0; s < sets.size(); ++s) {
            auto it = byLine[s].find(line);
            // The sets may differ in length, so a set without a level on this line is passed over
            // and the others still judge the ids.
            if (it == byLine[s].end()) continue;
            anySet = true;
            for (int32_t id : lists[i]) {
                // 0 is accepted anywhere in the list as the mark for no key. Ids after a leading 0
                // are still checked, though the game places no key for them.
                if (id == 0 || it->second->GetGroupById(id)) continue;
                faults.push_back({file, line, invariant::kKeyIds,
                                  "group " + std::to_string(id) + " is not a group of level " +
                                      std::to_string(line) + " in " + sets[s].file});
            }
        }
        if (!anySet)
            faults.push_back({file, line, invariant::kKeyLines, "no level set has a level on this line"});
    }
    for (const CheckedSet& set : sets) {
        // Source lines are stored in rising order, so the last one is the highest.
        const int32_t last = set.sourceLine.empty() ? 0 : set.sourceLine.back();
        if (last > int32_t(lists.size()))
            faults.push_back({file, int32_t(lists.size()), invariant::kKeyLines,
                              std::to_string(lists.size()) + " key lines, but " + set.file +
                                  " has levels up to line " + std::to_string(last)});
    }
    return faults;
}

}  // namespace pawtrove
