#pragma once
// The scene script of the level group editor (pawtrove --editor): the
// author types a board size and creates the board, types a group id and
// paints cells into that group by tapping or dragging over them, and saves.
// Beside the board it keeps a live verdict of what would be saved: every
// fault the game's level checker (LevelValidator) finds, and once there is
// none, how the level plays under perfect play and with the hint alone
// (the level tool's LevelSolver, run beside the frame loop so painting
// never waits for it; the script's `wait` waits for it).
//
// Save fills in the adjacency (AutoSetConnectGroup) and appends the level's
// one-line JSON to the level-set file, atomically; a board that does not
// pass the checker is not saved and the reason shows on screen.
//
// The cell nodes are made from CloneObj as a board first needs them and
// kept: a smaller board after a larger one reuses the first nodes and hides
// the rest.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/puzzle/rules/LevelValidator.h"
#include "tools/level_editor/GroupBoard.h"
#include "tools/level_editor/LevelSetFile.h"
#include "tools/level_editor/NumberField.h"
#include "tools/levels/LevelSolver.h"

namespace pawtrove {

class GroupItem;

class GroupMgr : public engine::Component, public engine::SceneOwned<GroupMgr> {
  public:
    const char* TypeName() const override { return "GroupMgr"; }

    // The board area: a board is fitted into it with square cells of
    // min(480 / width, 640 / height) units.
    static constexpr float kBoardWidth = 480, kBoardHeight = 640;
    // The solver's position limit, the level tool's default, so the figures
    // shown are the ones `pawtrove-levels solve` prints.
    static constexpr uint64_t kSolveLimit = 1000000;

    // Set in the template.
    engine::Ref<NumberField> GroupInput;
    engine::Ref<NumberField> XCountInput;
    engine::Ref<NumberField> YCountInput;
    engine::Ref<NumberField> AnimalsStartInput;
    engine::Ref<NumberField> PlantsStartInput;
    engine::Ref<engine::Button> SaveBtn;
    engine::Ref<engine::Button> CreateBtn;
    engine::Ref<engine::Button> EraseBtn;
    engine::Ref<engine::Button> UndoBtn;
    engine::Ref<engine::Button> RedoBtn;
    engine::Ref<engine::Text> EraseLabel;
    engine::Ref<engine::Text> VerdictText;
    engine::Ref<engine::Text> StatusText;
    engine::Ref<engine::Text> FileText;
    engine::Ref<engine::Node> Content;       // the cells' parent, with a GridLayoutGroup
    engine::Ref<engine::Node> BoardFrame;    // the board area around Content
    engine::Ref<engine::Node> Controls;      // the rows of fields and buttons
    engine::Ref<engine::Node> VerdictPanel;  // beside or below the board, as the screen allows
    std::string CloneObj;                    // template of one cell

    // The board last created.
    int32_t XCount = 0, YCount = 0;
    std::vector<engine::Ref<engine::Node>> Items;
    int32_t CurGroupId = -1;  // -1: no group chosen, taps paint nothing
    bool Erasing = false;

    static GroupMgr* Current() { return engine::SceneOwned<GroupMgr>::Current(); }

    // Where Save appends, and the level to open first (before Start).
    // `problem`: why the command line's target could not be used (shown).
    void SetTarget(const EditorTarget& target, std::string problem = {}) {
        target_ = target;
        lastSaved_.clear();
        startProblem_ = std::move(problem);
    }
    // Opens a level to edit: its board, groups and start groups. False, with
    // the reason shown, for a board no editor board can hold.
    bool OpenLevel(const GameLevel::Level& level);

    const GameLevel::Level& EditorLevel() const { return board_.EditorLevel(); }
    const GroupBoard& Board() const { return board_; }

    // A new board with no groups (sides 1 to 15; a larger one is refused).
    void CreateItems(int32_t xcount, int32_t ycount);
    // Paints (or, with the erase tool, clears) one cell, a step of undo of
    // its own outside a stroke; false when the cell is refused (no group
    // chosen, off the board).
    bool AddGroup(GameLevel::CellPos cell);
    // A press on a cell, the pointer moving on to another (every cell on
    // the way is painted, so a quick drag leaves no gaps; after a break only
    // the cell itself), the pointer leaving the board, the release.
    void BeginStroke(GameLevel::CellPos cell);
    void StrokeTo(GameLevel::CellPos cell);
    void BreakStroke() { strokeAt_.reset(); }
    void EndStroke();
    void Undo();
    void Redo();
    void SetErasing(bool erasing);
    // Appends the level to the target file when it passes the checker;
    // false with the reason shown otherwise.
    bool Save();

    // The verdict of the board as it stands.
    struct Verdict {
        std::vector<LevelValidator::Problem> faults;
        int32_t freeCells = 0;  // cells in no group: plain floor, allowed
        bool valid() const { return faults.empty(); }
    };
    static Verdict Check(const GameLevel::Level& saved, const GroupBoard& board);
    const std::optional<SolveReport>& Solved() const { return solved_; }
    // A solve is running (one that has finished counts as done, though the
    // next frame collects it).
    bool Solving() const {
        return solving_.valid() && solving_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }
    const std::string& Status() const { return status_; }

    // The editor's part of the state dump: board, cells, verdict, figures.
    nlohmann::ordered_json Dump() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Refresh();  // cells, labels and verdict after any change
    void ReadStartInputs();
    void PaintStrokeCell(GameLevel::CellPos cell);
    void StartSolving();
    void CollectSolve();
    void ShowVerdict();
    void SetStatus(std::string text);
    void LayOut();
    GroupItem* ItemAt(GameLevel::CellPos cell) const;

    GroupBoard board_;
    EditorTarget target_;
    std::string status_;
    std::string startProblem_;
    Verdict verdict_;
    // The solve of the board as it stands (empty while it runs or when the
    // board has faults); what runs, and for which level line.
    std::optional<SolveReport> solved_;
    std::future<SolveReport> solving_;
    // Set to end the running solve early: its board is no longer the one
    // shown, or the editor is closing.
    std::shared_ptr<std::atomic<bool>> stopSolving_;
    std::string solvingLine_, wantedLine_;
    std::optional<GameLevel::CellPos> strokeAt_;
    engine::Vec2 laidOutFor_{-1, -1};
    int32_t made_ = 0;  // cell nodes made so far
    int32_t openDropped_ = 0;
    std::string lastSaved_;  // the line Save appended last, and its number
    int32_t lastSavedNumber_ = 0;
};

void RegisterEditorComponents();

}  // namespace pawtrove
