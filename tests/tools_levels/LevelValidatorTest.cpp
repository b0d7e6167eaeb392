/*
 * Feeds the validator set texts and key texts and looks for the fault it should report. The cases
 * start from a set of copies of one good board, break one thing, turn the levels back into text
 * and search the returned faults for the right line and invariant. Key texts are checked against
 * sets that were parsed first, since a key line only has meaning beside the level of the same
 * number. The last test goes through the command itself, with files on disk, and checks its output
 * and exit status.
 */
#include "game/puzzle/rules/LevelValidator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/tools_levels/Boards.h"
#include "tools/levels/LevelText.h"
#include "tools/levels/LevelTool.h"

namespace pawtrove {
namespace {

using GameLevel::Level;

// 31 is the smallest count the validator accepts; the text test shows that 30 copies are a fault.
std::vector<Level> ValidSet(std::size_t count = 31) {
    return std::vector<Level>(count, test::HintTrap());
}

// "0" on each of `count` lines: no key anywhere.
std::string NoKeys(int count) {
    // The line break goes before each further line, so the text has no break after its last line.
    std::string text = "0";
    for (int i = 1; i < count; ++i) text += "\n0";
    return text;
}

// An empty result means no faults; otherwise the text shows them all in the failure message.
std::string Joined(const std::vector<Fault>& faults) {
    std::string text;
    for (const Fault& f : faults) text += f.ToString() + "\n";
    return text;
}

// The other tests build on this one: only if the unbroken set gives no fault can a fault found
// later be put down to the change a case makes.
TEST(LevelValidator, AcceptsAWellFormedSet) {
    EXPECT_EQ(Joined(LevelValidator::CheckSetText(LevelText::SetText(ValidSet()), "set.txt")), "");
}

struct Broken {
    const char* name;
    std::function<void(Level&)> breakIt;
    const char* invariant;
    const char* detail;  // a part of the fault line
};

// One edit can break several rules at once, for instance a changed id that neighbour lists still
// name. So a case passes when one of the faults fits, but all of them must point at the edited
// line.
TEST(LevelValidator, NamesTheBrokenInvariant) {
    using test::GroupOf;
    const Broken cases[] = {
        {"id 0", [](Level& l) { GroupOf(l, 'X').GroupId = 0; }, invariant::kIds, "id 0"},
        {"id twice", [](Level& l) { GroupOf(l, 'X').GroupId = 'D'; }, invariant::kIds, "68 is used twice"},
        // -1 is the rules' "no group": a plants' answer of group -1 would never come.
        {"negative id", [](Level& l) { GroupOf(l, 'X').GroupId = -1; }, invariant::kIds, "id -1"},
        {"start missing", [](Level& l) { l.PlantsStartGroupId = 99; }, invariant::kStarts,
         "PlantsStartGroupId 99"},
        {"same start", [](Level& l) { l.PlantsStartGroupId = 'A'; }, invariant::kStarts,
         "both sides start in group 65"},
        {"cell outside",
         [](Level& l) {
             // The board is 6 wide, so its columns are 0 to 5 and x = 6 is the first one outside.
             GroupOf(l, 'B').Groups.push_back({6, 4});
         },
         invariant::kCells, "(6, 4) of group 66 is outside"},
        {"cell at the end of the numbers",
         [](Level& l) {
             // The largest and smallest 32-bit numbers, where stepping to a neighbouring cell
             // would overflow. The smallest is written as a subtraction because 2147483648 does
             // not fit an int literal.
             GroupOf(l, 'B').Groups.push_back({2147483647, -2147483647 - 1});
         },
         invariant::kCells, "(2147483647, -2147483648) of group 66 is outside"},
        {"cell twice",
         [](Level& l) {
             GroupOf(l, 'B').Groups.push_back({0, 4});
         },
         invariant::kCells, "(0, 4) is in groups 65 and 66"},
        {"empty group",
         [](Level& l) {
             l.LevelGroups.push_back({77, {}, {}});
         },
         invariant::kShape, "group 77 has no cell"},
        {"group in pieces",
         [](Level& l) {
             GroupOf(l, 'X').Groups.push_back({5, 2});
             GroupOf(l, 'X').Groups.push_back({5, 0});
         },
         invariant::kCells, "(5, 0) is in groups"},
        {"gap in group", [](Level& l) { GroupOf(l, 'B').Groups.erase(GroupOf(l, 'B').Groups.begin() + 2); },
         invariant::kShape, "group 66 is not 4-connected"},
        {"one-way neighbour", [](Level& l) { GroupOf(l, 'A').ConnectedGroups = {'C'}; },
         invariant::kAdjacency, "but not the other way round"},
        {"far neighbours",
         [](Level& l) {
             // Added on both sides, so the lists agree with each other and the fault left to find
             // is that the two groups share no edge.
             GroupOf(l, 'B').ConnectedGroups.push_back('D');
             GroupOf(l, 'D').ConnectedGroups.push_back('B');
         },
         invariant::kAdjacency, "do not touch"},
        // A list that repeats an id costs the rules a pass per copy on every turn.
        {"neighbour twice", [](Level& l) { GroupOf(l, 'B').ConnectedGroups.push_back('A'); },
         invariant::kAdjacency, "group 66 lists 65 twice"},
        {"unknown neighbour", [](Level& l) { GroupOf(l, 'B').ConnectedGroups.push_back(90); },
         invariant::kAdjacency, "90, which is not a group"},
        {"cut off",
         [](Level& l) {
             // A and B are dropped from each other's lists, so the two lists still agree and it is
             // reachability that fails.
             GroupOf(l, 'B').ConnectedGroups.clear();
             GroupOf(l, 'A').ConnectedGroups = {'C'};
         },
         invariant::kGraph, "cannot be reached"},
        {"too large", [](Level& l) { l.Width = 16; }, invariant::kSize, "16 x 5"},
        {"huge", [](Level& l) { l.Width = 2000000000; }, invariant::kSize, "2000000000 x 5"},
        {"no rows", [](Level& l) { l.Height = 0; }, invariant::kSize, "6 x 0"},
        {"too small", [](Level& l) { l.Width = 5; }, invariant::kSize, "5 x 5"},
        {"no first claim",
         [](Level& l) {
             // Both starts are existing, different groups, so the rule for starts holds; what
             // fails is that the player has nothing to claim from group 88.
             l.AnimalsStartGroupId = 'X';
             l.PlantsStartGroupId = 'P';
         },
         invariant::kPlayable, "start group 88"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set for each case, so that edits do not pile up.
        std::vector<Level> set = ValidSet();
        c.breakIt(set[4]);
        const std::vector<Fault> faults =
            LevelValidator::CheckSetText(LevelText::SetText(set), "Data/set.txt");
        ASSERT_FALSE(faults.empty());
        bool found = false;
        for (const Fault& f : faults) {
            EXPECT_EQ(f.file, "Data/set.txt");
            EXPECT_EQ(f.line, 5) << f.ToString();
            if (f.invariant == c.invariant && f.detail.find(c.detail) != std::string::npos) found = true;
        }
        EXPECT_TRUE(found) << Joined(faults);
    }
}

TEST(LevelValidator, TextFaults) {
    const std::string good = LevelText::SetText(ValidSet());
    const std::string line = LevelText::LevelLine(test::HintTrap());
    struct Case {
        const char* name;
        std::string text;
        int32_t line;
        const char* invariant;
        const char* detail;
    };
    // Only the quoted key is swapped, seven characters with its quotes. The line stays readable
    // JSON, so the fault is about fields and not about format.
    std::string missingKey = line;
    missingKey.replace(missingKey.find("\"Width\""), 7, "\"Wide\"");
    // Apart from the first case, the texts keep 31 good levels beside the fault, so the count rule
    // is met and cannot be what is reported.
    const Case cases[] = {
        {"30 levels", LevelText::SetText(ValidSet(30)), 30, invariant::kCount, "30 readable levels"},
        {"final line break", good + "\n", 31, invariant::kFormat, "after the last line"},
        {"carriage return", line + "\r\n" + good, 1, invariant::kFormat, "carriage return"},
        {"broken json", good + "\n{\"Width\": 6,", 32, invariant::kFormat, "line 32"},
        {"empty line", line + "\n\n" + good, 2, invariant::kFormat, "empty line"},
        {"missing key", missingKey + "\n" + good, 1, invariant::kFields, "Width is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Fault> faults = LevelValidator::CheckSetText(c.text, "s");
        bool found = false;
        for (const Fault& f : faults)
            if (f.line == c.line && f.invariant == c.invariant &&
                f.ToString().find(c.detail) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << Joined(faults);
    }
}

// The faults are dropped on purpose: the caller wants the parsed set, as the key check needs it.
CheckedSet Parsed(const std::vector<Level>& levels, const std::string& name) {
    CheckedSet set;
    LevelValidator::CheckSetText(LevelText::SetText(levels), name, &set);
    return set;
}

TEST(LevelValidator, KeyLinesMustFitEverySet) {
    std::vector<Level> longer = ValidSet(33);
    std::vector<Level> shorter = ValidSet(31);
    // Level 3 of the shorter set has no group 'B'.
    test::GroupOf(shorter[2], 'B').GroupId = 'Q';
    // The neighbour list of A follows the new id, so the level differs by its missing group 66 and
    // not by a dangling neighbour.
    test::GroupOf(shorter[2], 'A').ConnectedGroups = {'C', 'Q'};
    const std::vector<CheckedSet> sets = {Parsed(longer, "one"), Parsed(shorter, "two")};
    std::string keys;
    for (int i = 1; i <= 33; ++i) {
        if (i > 1) keys += '\n';
        keys += i % 3 == 0 ? "66, 68" : "0";
    }
    const std::vector<Fault> faults = LevelValidator::CheckKeyText(keys, "keys", sets);
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    EXPECT_EQ(faults[0].ToString(),
              std::string("keys:3: ") + invariant::kKeyIds + ": group 66 is not a group of level 3 in two");

    struct Case {
        const char* name;
        std::string text;
        int32_t line;
        const char* invariant;
    };
    // Checked against the 33-level set alone. The short texts also have too few lines, so the loop
    // looks for the expected fault among others instead of counting them.
    const Case cases[] = {
        {"unknown id", "0\n0\n0\n7", 4, invariant::kKeyIds},
        {"not a number", "0\n0\nfive", 3, invariant::kKeyIds},
        {"line past every set", NoKeys(34), 34, invariant::kKeyLines},
        {"too few lines", "0\n0", 2, invariant::kKeyLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool found = false;
        const std::vector<Fault> got = LevelValidator::CheckKeyText(c.text, "keys", {Parsed(longer, "one")});
        for (const Fault& f : got)
            if (f.line == c.line && f.invariant == c.invariant) found = true;
        EXPECT_TRUE(found) << Joined(got);
    }
}

// The kind is told from the content: numbers may follow leading blanks, while an empty text does
// not count as keys.
TEST(LevelValidator, TellsKeyFilesBySight) {
    EXPECT_TRUE(LevelValidator::IsKeyText("0\n3,4"));
    EXPECT_TRUE(LevelValidator::IsKeyText("  12, 3"));
    EXPECT_FALSE(LevelValidator::IsKeyText("{\"Width\":6}"));
    EXPECT_FALSE(LevelValidator::IsKeyText(""));
}

TEST(LevelValidator, CommandReportsFaultsAndFails) {
    const std::string dir = std::string(PAWTROVE_BINARY_DIR) + "/tools_levels_validate";
    std::filesystem::create_directories(dir);
    std::vector<Level> set = ValidSet();
    set[6].Height = 20;
    const std::string path = dir + "/GameLevels_9.txt";
    std::ofstream(path, std::ios::binary) << LevelText::SetText(set);
    std::ostringstream out, err;
    EXPECT_EQ(LevelTool::Run({"validate", path}, out, err), 1);
    EXPECT_EQ(out.str(), path + ":7: " + invariant::kSize + ": board is 6 x 20\n");

    // The temporary stream truncates the old file and closes at the end of the statement, so the
    // command reads the complete new text.
    std::ofstream(path, std::ios::binary) << LevelText::SetText(ValidSet());
    // 31 key lines to go with 31 levels; fewer would be a fault.
    std::ofstream(dir + "/CoinLevels.txt", std::ios::binary) << NoKeys(31);
    std::ostringstream out2, err2;
    EXPECT_EQ(LevelTool::Run({"validate", path, dir + "/CoinLevels.txt"}, out2, err2), 0) << out2.str();
}

}  // namespace
}  // namespace pawtrove
