// The editor as an author drives it: scripted taps on its fields, buttons
// and cells, the state read from the dumps the script asks for, and a saved
// level read back by `pawtrove-levels validate` and `solve`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/EditorScript.h"
#include "tests/support/GameProcess.h"
#include "tests/support/UiDump.h"
#include "tools/levels/LevelTool.h"

namespace fs = std::filesystem;
using nlohmann::json;
using pawtrove::test::EditorScript;
using pawtrove::test::dump::Slurp;

namespace {

using Cells = std::set<std::pair<int, int>>;

// group id -> its cells, from a level object.
std::map<int, Cells> GroupCells(const json& level) {
    std::map<int, Cells> out;
    for (const json& g : level["LevelGroups"])
        for (const json& c : g["Groups"])
            out[g["GroupId"].get<int>()].insert({c["x"].get<int>(), c["y"].get<int>()});
    return out;
}

std::map<int, std::set<int>> Adjacency(const json& level) {
    std::map<int, std::set<int>> out;
    for (const json& g : level["LevelGroups"])
        out[g["GroupId"].get<int>()] = g["ConnectedGroups"].get<std::set<int>>();
    return out;
}

class Editor : public pawtrove::test::GameRunTest {
  protected:
    // Runs the editor on `target` (a set file, FILE:LEVEL, or none) with the
    // script, until a second after its last line.
    void Run(EditorScript& script, const std::string& target) {
        script.Write(dir + "/script.txt");
        std::vector<std::string> args = {"--headless", "--editor"};
        if (!target.empty()) args.push_back(target);
        args.insert(args.end(),
                    {"--data-dir", dir + "/data", "--assets", pawtrove::test::kGameAssets, "--seconds",
                     std::to_string(script.Time() + 1), "--script", dir + "/script.txt"});
        run = pawtrove::test::RunGame(args);
        ASSERT_EQ(run.status, 0) << run.output;
    }
    json EditorDump(const std::string& name) {
        return pawtrove::test::dump::Read(dir + "/" + name)["editor"];
    }
    std::string Copy(const std::string& set) {
        const std::string path = dir + "/" + set;
        fs::copy_file(pawtrove::test::kGameAssets + "/Data/" + set, path);
        return path;
    }

    pawtrove::test::ProcessRun run;
};

// The shown cells of a dump, by node, as (serial, size) of each active item.
std::vector<std::pair<int, double>> Shown(const json& editor) {
    std::vector<std::pair<int, double>> out;
    for (const json& item : editor["items"])
        if (item["active"].get<bool>())
            out.push_back({item["serial"].get<int>(), item["size"][0].get<double>()});
    return out;
}

}  // namespace

TEST_F(Editor, BoardsGetTheirCellSizeAndASmallerBoardReusesTheFirstNodes) {
    EditorScript s;
    s.Create(6, 8).Dump(dir + "/6x8.json");
    s.Create(12, 8).Dump(dir + "/12x8.json");
    s.Create(6, 8).Dump(dir + "/again.json").Tap(11, 0);
    // The size fields take digits only; a side past 15 is refused and the
    // board stays.
    s.Type("XCountInput", "9x99").At("tap CreateBtn").Dump(dir + "/refused.json");
    ASSERT_NO_FATAL_FAILURE(Run(s, ""));

    const json first = EditorDump("6x8.json"), wide = EditorDump("12x8.json"),
               again = EditorDump("again.json");
    EXPECT_EQ(first["cell_size"], 80);  // min(480 / 6, 640 / 8)
    EXPECT_EQ(wide["cell_size"], 40);   // min(480 / 12, 640 / 8)
    EXPECT_EQ(again["cell_size"], 80);

    std::vector<std::pair<int, double>> expected;
    for (int i = 0; i < 48; ++i) expected.push_back({i, 80});
    EXPECT_EQ(Shown(first), expected);
    // The wide board keeps the first 48 nodes in their places and adds 48.
    EXPECT_EQ(wide["made"], 96);
    expected.clear();
    for (int i = 0; i < 96; ++i) expected.push_back({i, 40});
    EXPECT_EQ(Shown(wide), expected);
    // The small one again: no node made, the first 48 shown, the rest hidden.
    EXPECT_EQ(again["made"], 96);
    ASSERT_EQ(again["items"].size(), 96u);
    expected.clear();
    for (int i = 0; i < 48; ++i) expected.push_back({i, 80});
    EXPECT_EQ(Shown(again), expected);
    EXPECT_EQ(again["items"][47]["name"], "Cell_5_7");
    const json refused = EditorDump("refused.json");
    EXPECT_EQ(refused["status"], "A board side runs from 1 to 15 cells, not 999 x 8.");
    EXPECT_EQ(refused["width"], 6);
    EXPECT_EQ(Shown(refused), expected);
    // A hidden node cannot be tapped by its old cell's name.
    EXPECT_NE(run.output.find("tap-cell 11 0: the editor shows no node \"Cell_11_0\""), std::string::npos)
        << run.output;
}

TEST_F(Editor, TapsPaintOnlyWithAGroupAndACellPaintedAgainMoves) {
    EditorScript s;
    s.Create(6, 8).Tap(2, 3).Dump(dir + "/no-group.json");
    // A drag from (0, 0) 150 units down paints the three cells it crosses;
    // group 2 then takes the middle one.
    s.Group(1).At("drag Cell_0_0 0 150").Group(2).At("tap Cell_0_1").Dump(dir + "/painted.json");
    s.At("tap EraseBtn").Tap(0, 2).Dump(dir + "/erased.json");
    s.At("tap UndoBtn").At("tap UndoBtn").Dump(dir + "/undone.json");
    s.At("tap RedoBtn").Dump(dir + "/redone.json");
    ASSERT_NO_FATAL_FAILURE(Run(s, ""));

    const json none = EditorDump("no-group.json");
    EXPECT_EQ(none["cur_group"], -1);
    EXPECT_TRUE(none["level"]["LevelGroups"].empty());
    EXPECT_EQ(none["items"][3 * 6 + 2]["label"], "");
    EXPECT_NE(none["status"].get<std::string>().find("Type a group id first"), std::string::npos)
        << none["status"];

    const std::map<int, Cells> painted = {{1, {{0, 0}, {0, 2}}}, {2, {{0, 1}}}};
    const json p = EditorDump("painted.json");
    EXPECT_EQ(GroupCells(p["level"]), painted);
    EXPECT_EQ(p["items"][6]["label"], "2");  // the moved cell shows its new group
    EXPECT_EQ(EditorDump("erased.json")["tool"], "erase");
    EXPECT_EQ(GroupCells(EditorDump("erased.json")["level"]),
              (std::map<int, Cells>{{1, {{0, 0}}}, {2, {{0, 1}}}}));
    // Two undos: the erase, then the move.
    EXPECT_EQ(GroupCells(EditorDump("undone.json")["level"]),
              (std::map<int, Cells>{{1, {{0, 0}, {0, 1}, {0, 2}}}}));
    EXPECT_EQ(GroupCells(EditorDump("redone.json")["level"]), painted);
}

TEST_F(Editor, GroupsTouchingAtACornerAreNotConnectedAndSuchABoardIsNotSaved) {
    const std::string file = dir + "/GameLevels_7.txt";
    EditorScript s;
    s.Create(6, 6).Paint({"1.", ".2"}).Starts(1, 2).Dump(dir + "/corner.json").At("tap SaveBtn");
    s.Dump(dir + "/refused.json");
    // A third group along both sides joins them; now it saves.
    s.Paint({".3"}).WaitForSolve().WaitForSolve().At("tap SaveBtn").Dump(dir + "/saved.json");
    s.At("tap SaveBtn").Dump(dir + "/again.json");
    ASSERT_NO_FATAL_FAILURE(Run(s, file));

    const json corner = EditorDump("corner.json");
    EXPECT_EQ(Adjacency(corner["level"]), (std::map<int, std::set<int>>{{1, {}}, {2, {}}}));
    EXPECT_FALSE(corner["verdict"]["valid"].get<bool>());
    const std::string shown = corner["verdict"]["text"];
    EXPECT_NE(shown.find("region graph connected"), std::string::npos) << shown;
    const std::string refused = EditorDump("refused.json")["status"];
    EXPECT_EQ(refused.rfind("Not saved: region graph connected", 0), 0u) << refused;

    const json saved = EditorDump("saved.json");
    EXPECT_EQ(Adjacency(saved["level"]), (std::map<int, std::set<int>>{{1, {3}}, {2, {3}}, {3, {1, 2}}}));
    // Level 1: the refused save wrote nothing.
    EXPECT_EQ(saved["status"], "Saved as level 1 of " + file + ".") << saved["status"];
    // A second Save of the same board adds nothing.
    EXPECT_EQ(EditorDump("again.json")["status"],
              "Already saved as level 1; change the board to save another.");
    EXPECT_EQ(json::parse(Slurp(file)), saved["level"]);
}

TEST_F(Editor, ASavedBoardReadsBackWithTheFiguresTheEditorShowed) {
    // Appended to a copy of the shipped set, so the set still passes
    // validate whole, and solve can name the new level.
    const std::string file = Copy("GameLevels_1.txt");
    const std::string text = Slurp(file);
    const int before = int(std::count(text.begin(), text.end(), '\n')) + 1;
    EditorScript s;
    s.Create(7, 6).Paint({"1112233", "1442233", "4445566", "7745566", "7788886", "7788899"}).Starts(1, 9);
    s.WaitForSolve().WaitForSolve().Dump(dir + "/shown.json").At("tap SaveBtn").Dump(dir + "/saved.json");
    ASSERT_NO_FATAL_FAILURE(Run(s, file));
    const json shown = EditorDump("shown.json");
    ASSERT_TRUE(shown["verdict"]["valid"].get<bool>()) << shown["verdict"];
    ASSERT_TRUE(shown["verdict"].contains("solve")) << shown["verdict"];
    const json figures = shown["verdict"]["solve"];
    EXPECT_EQ(EditorDump("saved.json")["status"],
              "Saved as level " + std::to_string(before + 1) + " of " + file + ".");

    std::ostringstream out, err;
    EXPECT_EQ(pawtrove::LevelTool::Run({"validate", file}, out, err), 0) << out.str() << err.str();
    std::ostringstream solved, solveErr;
    ASSERT_EQ(pawtrove::LevelTool::Run({"solve", file, "--level", std::to_string(before + 1), "--json"},
                                       solved, solveErr),
              0)
        << solveErr.str();
    const json tool = json::parse(solved.str());
    EXPECT_EQ(tool["best_cells"], figures["best"]["cells"]);
    EXPECT_EQ(tool["total_cells"], figures["best"]["of"]);
    EXPECT_NEAR(tool["best_share"].get<double>(), figures["best"]["share"].get<double>(), 5e-5);
    EXPECT_EQ(tool["winnable"], figures["best"]["wins"]);
    EXPECT_EQ(tool["hint_wins"], figures["hint"]["wins"]);
    EXPECT_NEAR(tool["hint_share"].get<double>(), figures["hint"]["share"].get<double>(), 5e-5);
    EXPECT_EQ(tool["winning_first_moves"], figures["openings"]["winning"]);
    EXPECT_EQ(tool["first_moves"], figures["openings"]["all"]);
    // And the panel said so, in the tool's own rounding.
    char share[16];
    std::snprintf(share, sizeof share, "%.3f", tool["best_share"].get<double>());
    const std::string panel = shown["verdict"]["text"];
    EXPECT_NE(panel.find(std::string("best share ") + share), std::string::npos) << panel;
    EXPECT_NE(panel.find("Winning first moves: " + std::to_string(tool["winning_first_moves"].get<int>()) +
                         " of " + std::to_string(tool["first_moves"].get<int>())),
              std::string::npos)
        << panel;
}

TEST_F(Editor, OpensALevelNamedOnTheCommandLineAndSavesItAsANewOne) {
    const std::string file = Copy("GameLevels_1.txt");
    std::vector<std::string> lines;
    {
        std::istringstream in(Slurp(file));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    EditorScript s;
    s.Dump(dir + "/opened.json").At("tap SaveBtn");
    ASSERT_NO_FATAL_FAILURE(Run(s, file + ":7"));
    const json original = json::parse(lines[6]);
    const json opened = EditorDump("opened.json");
    EXPECT_EQ(GroupCells(opened["level"]), GroupCells(original));
    EXPECT_EQ(opened["width"], original["Width"]);
    EXPECT_EQ(opened["animals_start"], original["AnimalsStartGroupId"]);
    EXPECT_EQ(opened["plants_start"], original["PlantsStartGroupId"]);
    std::vector<std::string> after;
    {
        std::istringstream in(Slurp(file));
        for (std::string line; std::getline(in, line);) after.push_back(line);
    }
    ASSERT_EQ(after.size(), lines.size() + 1);
    const json back = json::parse(after.back());
    EXPECT_EQ(GroupCells(back), GroupCells(original));
    EXPECT_EQ(Adjacency(back), Adjacency(original));

    // A level the set does not have: the editor says so and starts empty.
    EditorScript missing;
    missing.Dump(dir + "/missing.json");
    ASSERT_NO_FATAL_FAILURE(Run(missing, file + ":999"));
    EXPECT_EQ(EditorDump("missing.json")["status"], "Cannot open: " + file + ": no level 999");
    EXPECT_EQ(EditorDump("missing.json")["width"], 0);

    const pawtrove::test::ProcessRun help = pawtrove::test::RunGame({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--editor [FILE[:LEVEL]]"), std::string::npos) << help.output;
}
