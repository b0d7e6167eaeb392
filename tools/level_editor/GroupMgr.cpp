/*
 * Runs the editor's scene: buttons, number fields and cell strokes become changes of a GroupBoard,
 * and Refresh then redraws the cells, checks the level and sees to its solving. The solver works
 * on its own copy on another thread, one solve at a time, and Update picks up the report on a
 * later frame. The level's text line is the key that ties a report to a board: wantedLine_ is what
 * the board is now, solvingLine_ what the running solve was given. Code that changes the board
 * must call Refresh afterwards, or the cells, verdict and solve stay behind.
 */
#include "tools/level_editor/GroupMgr.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <utility>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "tools/level_editor/GroupItem.h"
#include "tools/levels/LevelText.h"

namespace pawtrove {

namespace {

// Fault lines shown at once; the rest are counted.
constexpr size_t kShownFaults = 5;

// Three decimals, so 0.66667 reads 0.667. A longer number than the buffer holds is cut, not
// overrun.
std::string Fixed3(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

std::string FaultLine(const LevelValidator::Problem& p) {
    return p.first + ": " + p.second;
}

// Anchors a node's rect at the canvas's top-left corner: (x, y) from there,
// y down, in canvas units.
void PlaceTopLeft(engine::Node* node, float x, float y, float scale = 1) {
    if (!node) return;
    engine::RectTransform& rect = engine::RectTransform::Ensure(*node);
    rect.SetAnchor({0, 1});
    rect.pivot = {0, 1};
    rect.anchoredPosition = {x, -y};
    node->localScale = {scale, scale, 1};
}

// Climbs from the node to the nearest canvas above it, as only a canvas can turn its units into
// pixels. Without one the result is a JSON null.
nlohmann::ordered_json ScreenRect(const engine::Node* node) {
    const engine::Canvas* canvas = nullptr;
    for (const engine::Node* n = node; n && !canvas; n = n->Parent())
        canvas = n->GetComponent<engine::Canvas>();
    if (!canvas) return nullptr;
    const engine::Rect r = engine::RectTransform::FrameOf(node).world;
    // Canvas units run up from the bottom; the screen's y runs down.
    const engine::Vec2 topLeft = canvas->CanvasToScreen({r.x, r.YMax()});
    const engine::Vec2 bottomRight = canvas->CanvasToScreen({r.XMax(), r.y});
    return nlohmann::ordered_json::array({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

}  // namespace

// Paired with the Release at the end of OnDestroy.
void GroupMgr::Awake() {
    Claim(this);
}

// Wires the controls, opens the level asked for, if there is one, and ends with a first Refresh
// and LayOut, so the panel has its text and place before the first Update. The references may be
// empty, so each is tested before use.
void GroupMgr::Start() {
    auto onClick = [](engine::Ref<engine::Button>& button, std::function<void()> fn) {
        if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(fn));
    };
    onClick(CreateBtn, [this] {
        const NumberField* x = XCountInput.Get();
        const NumberField* y = YCountInput.Get();
        if (!x || !y || x->GetText().empty() || y->GetText().empty()) {
            SetStatus("Type the board's width and height first.");
            return;
        }
        // XCount and YCount change only with a board that is made.
        CreateItems(x->Value(), y->Value());
    });
    onClick(SaveBtn, [this] { Save(); });
    onClick(EraseBtn, [this] { SetErasing(!Erasing); });
    onClick(UndoBtn, [this] { Undo(); });
    onClick(RedoBtn, [this] { Redo(); });
    if (NumberField* f = GroupInput.Get())
        f->OnChanged = [this, f] {
            const int v = f->Value();
            // Anything below 1 becomes -1, which stands for no group chosen; AddGroup then refuses
            // to paint.
            CurGroupId = v >= 1 ? v : -1;
            if (v == 0) SetStatus("Group ids start at 1.");
            // Choosing a group to paint with means painting, not erasing.
            if (CurGroupId > 0 && Erasing) SetErasing(false);
        };
    for (NumberField* f : {XCountInput.Get(), YCountInput.Get()})
        if (f)
            f->OnSubmitted = [this] {
                // Goes through the button's own listener, so submitting a field meets the same
                // test for empty fields as a tap on Create.
                if (engine::Button* b = CreateBtn.Get()) b->onClick.Invoke();
            };
    for (NumberField* f : {AnimalsStartInput.Get(), PlantsStartInput.Get()})
        if (f)
            f->OnChanged = [this] {
                // The start letters and the verdict both depend on these two ids, so the cells are
                // redrawn as well.
                ReadStartInputs();
                Refresh();
            };
    // The script's `wait` holds the frame loop while a solve runs, so a
    // headless run reads the figures of the board it painted.
    engine::BackgroundWork::SetBusyCheck([] {
        // Looks the manager up on each call and captures nothing, so the check holds no pointer to
        // a manager that has gone.
        const GroupMgr* mgr = GroupMgr::Current();
        return mgr && mgr->Solving();
    });
    if (engine::Text* file = FileText.Get())
        file->text = target_.file.empty() ? "No level-set file: start with --editor FILE to save"
                                          : "File: " + target_.file;
    // Set before the level is opened, so a message from the opening replaces it.
    if (!startProblem_.empty()) SetStatus(startProblem_);
    // A level number of 0 or below means starting without a board.
    if (target_.level > 0) {
        GameLevel::Level level;
        std::string why;
        // On failure the reason goes to both the log and the status line, and the editor starts
        // with no board.
        if (!LevelSetFile::ReadLevel(target_.file, target_.level, level, why)) {
            engine::Log::Warning("editor: " + why);
            SetStatus("Cannot open: " + why);
        } else if (OpenLevel(level)) {
            // Replaces the "New board" message that CreateItems left. When OpenLevel refuses the
            // size, this branch is not taken and its own message stays.
            SetStatus("Opened level " + std::to_string(target_.level) + ". Save adds it as a new level." +
                      (openDropped_ > 0 ? " " + std::to_string(openDropped_) +
                                              " cells or groups it could not hold were left out."
                                        : std::string()));
        }
    }
    Refresh();
    LayOut();
}

// The flag is raised before the wait, so the solver is asked to give up; waiting first would last
// until the solve ended by itself. The busy check is taken away before this manager is released.
void GroupMgr::OnDestroy() {
    if (stopSolving_) stopSolving_->store(true);
    if (solving_.valid()) solving_.wait();
    engine::BackgroundWork::SetBusyCheck({});
    Release(this);
}

// Tests the size itself because CreateItems returns nothing: if that refused, board_.Open would
// still take the level, and the cell nodes would be those of another board.
bool GroupMgr::OpenLevel(const GameLevel::Level& level) {
    if (level.Width < 1 || level.Height < 1 || level.Width > kMaxSide || level.Height > kMaxSide) {
        SetStatus("Cannot open a board of " + std::to_string(level.Width) + " x " +
                  std::to_string(level.Height) + ": sides run from 1 to 15.");
        return false;
    }
    // Order matters: CreateItems lays out the nodes and gives board_ an empty board with the start
    // ids typed in the fields, and Open then replaces all of that with the level's own content.
    CreateItems(level.Width, level.Height);
    openDropped_ = board_.Open(level);
    if (const int32_t dropped = openDropped_)
        engine::Log::Warning("editor: the level opened had " + std::to_string(dropped) +
                             " cells outside the board or in a second group, or empty groups; left out");
    // Forgets the last line saved, so an opened level that matches it can still be added.
    lastSaved_.clear();
    if (NumberField* f = XCountInput.Get()) f->SetValue(level.Width);
    if (NumberField* f = YCountInput.Get()) f->SetValue(level.Height);
    // An id below 1 goes to the field as -1, which ReadStartInputs turns back into 0.
    if (NumberField* f = AnimalsStartInput.Get())
        f->SetValue(level.AnimalsStartGroupId > 0 ? level.AnimalsStartGroupId : -1);
    if (NumberField* f = PlantsStartInput.Get())
        f->SetValue(level.PlantsStartGroupId > 0 ? level.PlantsStartGroupId : -1);
    // CreateItems refreshed the empty board; this one shows the groups just opened.
    Refresh();
    return true;
}

// A missing field or a negative value gives 0, an id that AddGroup refuses to paint.
void GroupMgr::ReadStartInputs() {
    const NumberField* a = AnimalsStartInput.Get();
    const NumberField* p = PlantsStartInput.Get();
    board_.SetStartGroups(a ? std::max(a->Value(), 0) : 0, p ? std::max(p->Value(), 0) : 0);
}

// Makes an empty board and fits the cell nodes to it. Nodes are kept from board to board and not
// destroyed: after 15 x 15 there are 225, and a 5 x 4 board then shows the first 20 and leaves 205
// hidden. A size out of range returns before anything has changed, so the board in work survives a
// typing slip.
void GroupMgr::CreateItems(int32_t xcount, int32_t ycount) {
    if (xcount < 1 || ycount < 1 || xcount > kMaxSide || ycount > kMaxSide) {
        SetStatus("A board side runs from 1 to 15 cells, not " + std::to_string(xcount) + " x " +
                  std::to_string(ycount) + ".");
        return;
    }
    engine::Node* content = Content.Get();
    if (!content) return;
    // XCount is also the row length by which ItemAt finds a node in Items, so it must change
    // together with the board.
    XCount = xcount;
    YCount = ycount;
    board_.Create(xcount, ycount);
    // Create carried the old board's start ids over; the fields decide instead.
    ReadStartInputs();
    CurGroupId = -1;
    if (NumberField* f = GroupInput.Get()) f->SetValue(-1);
    // A position left from the old board would make the next StrokeTo draw a line from it.
    strokeAt_.reset();
    // All nodes are hidden first and those in use are shown again below, so none of a larger board
    // stays visible.
    for (auto& ref : Items)
        if (engine::Node* node = ref.Get()) {
            node->SetActive(false);
            node->SetName("Cell");  // so a script's name finds the shown cell only
        }
    // The largest square cell with which both the columns and the rows fit the board's area.
    const float s = std::min(kBoardWidth / float(xcount), kBoardHeight / float(ycount));
    if (auto* grid = content->GetComponent<engine::GridLayoutGroup>()) {
        grid->cellSize = {s, s};
        grid->spacing = {0, 0};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = xcount;
    }
    engine::RectTransform::Ensure(*content).sizeDelta = {s * float(xcount), s * float(ycount)};
    for (int32_t i = 0; i < ycount; ++i)
        for (int32_t j = 0; j < xcount; ++j) {
            // Row by row: on a board 5 wide, row 1 and column 2 give index 7.
            const size_t index = size_t(i * xcount + j);
            // Makes a node where the list is too short or where the node once made no longer
            // exists; in the second case the new one takes over its slot.
            if (index >= Items.size() || !Items[index].Get()) {
                std::unique_ptr<engine::Node> made = engine::Template::Instantiate(CloneObj);
                if (!made) return;  // the template loader has said why
                engine::Node* node = content->AddChild(std::move(made));
                // Counted once for each node made, so a reused node keeps its serial from board to
                // board. Dump reports both the serials and the total.
                if (GroupItem* item = node->GetComponent<GroupItem>()) item->Serial = made_++;
                if (index < Items.size())
                    Items[index] = node;
                else
                    Items.emplace_back(node);
            }
            engine::Node* node = Items[index].Get();
            engine::RectTransform::Ensure(*node).sizeDelta = {s, s};
            // Init clears the old group, label and walls before the node is shown.
            if (GroupItem* item = node->GetComponent<GroupItem>()) item->Init(j, i, s);
            node->SetActive(true);
        }
    // Laid out once, after the loop has sized and shown the cells in use.
    if (auto* grid = content->GetComponent<engine::GridLayoutGroup>()) grid->SetLayout();
    SetStatus("New board " + std::to_string(xcount) + " x " + std::to_string(ycount) +
              ". Type a group id and tap cells to paint them.");
    Refresh();
}

// Inside must be tested before the index is formed: on a board 5 wide, (-1, 1) would give 4, which
// is the cell (4, 0).
GroupItem* GroupMgr::ItemAt(GameLevel::CellPos cell) const {
    if (!board_.Inside(cell)) return nullptr;
    const size_t index = size_t(cell.y * XCount + cell.x);
    engine::Node* node = index < Items.size() ? Items[index].Get() : nullptr;
    return node ? node->GetComponent<GroupItem>() : nullptr;
}

// Makes no test and no redraw of its own, so StrokeTo can paint a whole line and refresh once.
void GroupMgr::PaintStrokeCell(GameLevel::CellPos cell) {
    if (Erasing)
        board_.Erase(cell);
    else
        board_.AddGroup(cell, CurGroupId);
}

// True means that the cell was accepted, not that something changed: erasing an unpainted cell
// also gives true, and BeginStroke then keeps the stroke open for the drag that follows.
bool GroupMgr::AddGroup(GameLevel::CellPos cell) {
    if (!board_.HasBoard() || !board_.Inside(cell)) return false;
    // Erasing needs no group, so the id is asked for in paint mode alone.
    if (!Erasing && CurGroupId < 1) {
        SetStatus("Type a group id first: taps paint into that group.");
        return false;
    }
    PaintStrokeCell(cell);
    Refresh();
    return true;
}

void GroupMgr::BeginStroke(GameLevel::CellPos cell) {
    // The first cell is part of the stroke, so one undo takes all of it.
    board_.BeginStroke();
    // A refused press closes the stroke at once. Nothing was painted, so no undo step is left, and
    // the moves that follow find no stroke to carry on.
    if (!AddGroup(cell)) {
        board_.EndStroke();
        return;
    }
    strokeAt_ = cell;
}

// Moves within the same cell return early, which spares a full Refresh for each pointer event.
void GroupMgr::StrokeTo(GameLevel::CellPos cell) {
    if (!board_.InStroke() || !board_.Inside(cell) || (strokeAt_ && *strokeAt_ == cell)) return;
    // From (2, 2) to (5, 2) this paints (3, 2) and (4, 2) as well. The line starts with the cell
    // painted last, and doing that one again changes nothing. With no last position, the new cell
    // is painted alone.
    if (strokeAt_)
        for (const GameLevel::CellPos& c : GroupBoard::LineOfCells(*strokeAt_, cell)) PaintStrokeCell(c);
    else
        PaintStrokeCell(cell);
    strokeAt_ = cell;
    Refresh();
}

// Without an open stroke it returns before any message is set, so after a refused press the
// request for a group id stays on the status line.
void GroupMgr::EndStroke() {
    strokeAt_.reset();
    if (!board_.InStroke()) return;
    board_.EndStroke();
    if (Erasing) {
        SetStatus("Erasing: tapped cells leave their group.");
    } else {
        // The group may not exist, for instance when the id was retyped during the stroke; the
        // count is then 0.
        const GameLevel::PosGroup* group = board_.EditorLevel().GetGroupById(CurGroupId);
        const size_t cells = group ? group->Groups.size() : 0;
        SetStatus("Group " + std::to_string(CurGroupId) + ": " + std::to_string(cells) +
                  (cells == 1 ? " cell." : " cells."));
    }
    Refresh();
}

// The board closes an open stroke before it steps back, so the position held for the line goes
// too. Redo does the same.
void GroupMgr::Undo() {
    strokeAt_.reset();
    SetStatus(board_.Undo() ? "Undone." : "Nothing to undo.");
    Refresh();
}

void GroupMgr::Redo() {
    strokeAt_.reset();
    SetStatus(board_.Redo() ? "Redone." : "Nothing to redo.");
    Refresh();
}

void GroupMgr::SetErasing(bool erasing) {
    Erasing = erasing;
    // The label names the tool that the next tap switches to, not the one in use.
    if (engine::Text* label = EraseLabel.Get()) label->text = erasing ? "Paint" : "Erase";
    SetStatus(erasing ? "Erase: tapped cells leave their group."
                      : "Paint: tapped cells join the group typed.");
}

// Both arguments must describe the same board. Free cells are counted apart from the faults: 6 x 5
// with 22 painted leaves 8, and that alone does not stop a save.
GroupMgr::Verdict GroupMgr::Check(const GameLevel::Level& saved, const GroupBoard& board) {
    Verdict v;
    v.faults = LevelValidator::CheckLevel(saved);
    if (board.HasBoard()) v.freeCells = saved.Width * saved.Height - board.PaintedCells();
    return v;
}

// The refusals come in order: no board, a level with faults, no file, the same line as last time.
// The file is touched after all four have passed.
bool GroupMgr::Save() {
    if (!board_.HasBoard()) {
        SetStatus("Nothing to save: create a board first.");
        return false;
    }
    // Built once, so the level that is checked is the very one that is written.
    const GameLevel::Level saved = board_.SavedLevel();
    const Verdict v = Check(saved, board_);
    if (!v.valid()) {
        std::string why = "Not saved: " + FaultLine(v.faults.front());
        if (v.faults.size() > 1) why += " (and " + std::to_string(v.faults.size() - 1) + " more)";
        SetStatus(why);
        return false;
    }
    if (target_.file.empty()) {
        SetStatus("Not saved: no level-set file (start the editor with --editor FILE).");
        return false;
    }
    // Compared with the last saved line alone: saving A, then B, then A again adds A a second
    // time.
    const std::string line = LevelText::LevelLine(saved);
    // A second tap on Save would add the same level again.
    if (line == lastSaved_) {
        SetStatus("Already saved as level " + std::to_string(lastSavedNumber_) +
                  "; change the board to save another.");
        return false;
    }
    int32_t number = 0;
    std::string why;
    if (!LevelSetFile::AppendLine(target_.file, line, number, why)) {
        engine::Log::Warning("editor: " + why);
        SetStatus("Not saved: " + why);
        return false;
    }
    // Noted after the write has succeeded, so a save that failed can be tried again without
    // changing the board.
    lastSaved_ = line;
    lastSavedNumber_ = number;
    engine::Log::Info("editor: saved level " + std::to_string(number) + " to " + target_.file);
    SetStatus("Saved as level " + std::to_string(number) + " of " + target_.file + ".");
    return true;
}

// The text is kept in status_ too, so Dump can report it even when there is no text node.
void GroupMgr::SetStatus(std::string text) {
    status_ = std::move(text);
    if (engine::Text* t = StatusText.Get()) t->text = status_;
}

// Brings everything that depends on the board up to date: the cells, the verdict, and the solve if
// the level's line has changed. It goes over the whole board each time, so callers need not say
// which cells they touched.
void GroupMgr::Refresh() {
    const GameLevel::Level& level = board_.EditorLevel();
    for (int32_t y = 0; y < YCount; ++y)
        for (int32_t x = 0; x < XCount; ++x)
            if (GroupItem* item = ItemAt({x, y})) {
                const int32_t g = board_.GroupAt({x, y});
                // Cells in no group, and ids below 1, get no letter, so an unset start id of 0
                // marks nothing. If both start ids are the same, the cell shows A.
                const char* start = g < 1                            ? ""
                                    : g == level.AnimalsStartGroupId ? "A"
                                    : g == level.PlantsStartGroupId  ? "P"
                                                                     : "";
                item->Show(g, start);
                // A wall wherever a painted cell meets a cell of another
                // group, or an unpainted one: the group's outline.
                unsigned sides = 0;
                const auto around = GroupItem::Neighbours({x, y});
                for (unsigned i = 0; i < 4; ++i) {
                    // A neighbour off the board counts as unpainted, so a group is outlined along
                    // the board's edge too. For a cell of group 3 with 3 above, nothing below, 3
                    // on the left and 5 on the right, bits 1 and 3 are set and sides is 10.
                    const int32_t n = board_.Inside(around[i]) ? board_.GroupAt(around[i]) : -1;
                    if (n != g && (g >= 0 || n >= 0)) sides |= 1u << i;
                }
                item->ShowWalls(sides);
            }
    const GameLevel::Level saved = board_.SavedLevel();
    verdict_ = Check(saved, board_);
    // A missing board or one with faults has an empty line, which below means that there is
    // nothing to solve.
    const std::string line =
        board_.HasBoard() && verdict_.valid() ? LevelText::LevelLine(saved) : std::string();
    // With the same line the report is kept, so a Refresh that changed nothing in the level starts
    // no new solve.
    if (line != wantedLine_) {
        wantedLine_ = line;
        solved_.reset();
        // The running solve is stopped only if it works on another line than the one now wanted.
        if (stopSolving_ && solvingLine_ != wantedLine_) stopSolving_->store(true);
    }
    // solving_ stays valid until CollectSolve has taken the report, so a solve that was told to
    // stop still holds the place; CollectSolve starts the next one.
    if (!wantedLine_.empty() && !solved_ && !solving_.valid()) StartSolving();
    ShowVerdict();
}

// Must be called only when solving_ is not valid: assigning over a running std::async future would
// hold the frame until that solve ended. wantedLine_ must match the board as it is now.
void GroupMgr::StartSolving() {
    solvingLine_ = wantedLine_;
    GameLevel::Level level = board_.SavedLevel();
    // A new flag for each solve, so a stop meant for the last one does not reach this one. The
    // task shares ownership of it, which keeps the pointer given to Solve valid.
    stopSolving_ = std::make_shared<std::atomic<bool>>(false);
    // The task owns its copy of the level, so painting can go on while it reads.
    solving_ = std::async(std::launch::async, [level = std::move(level), stop = stopSolving_] {
        return LevelSolver::Solve(level, kSolveLimit, stop.get());
    });
}

void GroupMgr::CollectSolve() {
    // A wait of zero seconds only asks whether the solve is done, so the frame is not held up.
    if (!solving_.valid() || solving_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Taking the result leaves solving_ invalid, which is what allows StartSolving below.
    SolveReport report = solving_.get();
    // A solve stopped early has no figures, even for a board painted back
    // to the one it was solving.
    const bool stopped = stopSolving_ && stopSolving_->load();
    // Suppose A is being solved, the board is painted to B, then back to A. The lines match again,
    // but the flag was raised at B, so the report is dropped and A is solved anew.
    if (!stopped && solvingLine_ == wantedLine_) solved_ = std::move(report);
    // The board changed meanwhile: solve what it is now.
    if (!wantedLine_.empty() && !solved_) StartSolving();
    ShowVerdict();
}

// Writes the panel from verdict_ and solved_ as they stand and computes neither, so it can run
// both after a Refresh and when a solve comes in.
void GroupMgr::ShowVerdict() {
    engine::Text* text = VerdictText.Get();
    if (!text) return;
    const GameLevel::Level& level = board_.EditorLevel();
    std::string out;
    if (!board_.HasBoard()) {
        text->text = "Type a width and a height, then Create.";
        return;
    }
    out = "Board " + std::to_string(level.Width) + " x " + std::to_string(level.Height) + ", " +
          std::to_string(level.LevelGroups.size()) + " groups, " + std::to_string(board_.PaintedCells()) +
          " of " + std::to_string(level.Width * level.Height) + " cells painted\n";
    if (verdict_.freeCells > 0)
        out += std::to_string(verdict_.freeCells) + " cells in no group (plain floor, allowed)\n";
    if (!verdict_.valid()) {
        out += "Not valid yet:\n";
        // With 8 faults, 5 are listed and the line after them says 3 more.
        for (size_t i = 0; i < verdict_.faults.size() && i < kShownFaults; ++i)
            out += "- " + FaultLine(verdict_.faults[i]) + "\n";
        if (verdict_.faults.size() > kShownFaults)
            out += "... and " + std::to_string(verdict_.faults.size() - kShownFaults) + " more\n";
    } else if (!solved_) {
        out += "Valid level. Solving...\n";
    } else {
        const SolveReport& r = *solved_;
        out += "Valid level.\n";
        // A search that hit its limit has no perfect-play figures to show, so the share and the
        // count of first moves are left out; the hint's result is shown either way.
        if (r.complete)
            out += "Perfect play: best share " + Fixed3(r.bestShare) + " (" + std::to_string(r.bestCells) +
                   " of " + std::to_string(r.totalCells) + " cells), " +
                   (r.winnable ? "winnable" : "cannot be won") + "\n";
        else
            out += "Perfect play: gave up after " + std::to_string(kSolveLimit) + " positions\n";
        out += std::string("Hint alone: ") + (r.hintWins ? "wins" : "loses") + " (share " +
               Fixed3(r.hintShare) + ")\n";
        if (r.complete)
            out += "Winning first moves: " + std::to_string(r.winningFirstMoves) + " of " +
                   std::to_string(r.firstMoves.size()) + "\n";
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    text->text = out;
}

void GroupMgr::Update() {
    CollectSolve();
    LayOut();
}

// Places the controls, the board and the verdict panel, and works again only when the canvas size
// has changed. It is called each frame, so a resized window is caught without an event.
void GroupMgr::LayOut() {
    engine::Node* canvasNode = GetNode();
    engine::Canvas* canvas = nullptr;
    for (engine::Node* n = canvasNode; n && !canvas; n = n->Parent())
        canvas = n->GetComponent<engine::Canvas>();
    if (!canvas) return;
    const engine::Vec2 size = canvas->Size();
    if (size.x == laidOutFor_.x && size.y == laidOutFor_.y) return;
    laidOutFor_ = size;
    const float cw = size.x, ch = size.y;
    constexpr float kMargin = 20, kControlsWidth = 680, kControlsHeight = 280, kMinPanel = 330;
    // Shrinks the controls to a narrow canvas but does not enlarge them: a width of 500 gives 460
    // / 680, about 0.68.
    const float controlsScale = std::min(1.0f, (cw - 2 * kMargin) / kControlsWidth);
    PlaceTopLeft(Controls.Get(), kMargin, 10, controlsScale);
    const float top = 10 + kControlsHeight * controlsScale;
    // The scale at which the board fits the width and still leaves the panel its least height
    // beneath. On a canvas 1000 high with full-size controls, top is 290 and the board has 1000 -
    // 290 - 330 - 40 = 340 units of height.
    const float boardScaleBelow = std::min(
        {1.0f, (cw - 2 * kMargin) / kBoardWidth, (ch - top - kMinPanel - 2 * kMargin) / kBoardHeight});
    // Beside the panel the board may use the height down to the margin: 690 units in the same
    // example.
    const float boardScaleBeside = std::min(1.0f, (ch - top - kMargin) / kBoardHeight);
    // What is left for the panel after the board and three margins: left, between and right.
    const float besideWidth = cw - 3 * kMargin - kBoardWidth * boardScaleBeside;
    // Below the board while the board keeps most of its size there; beside
    // it on a wide screen.
    if (besideWidth >= 360 && boardScaleBeside > boardScaleBelow) {
        PlaceTopLeft(BoardFrame.Get(), kMargin, top, boardScaleBeside);
        const float x = 2 * kMargin + kBoardWidth * boardScaleBeside;
        PlaceTopLeft(VerdictPanel.Get(), x, top);
        if (engine::Node* p = VerdictPanel.Get())
            engine::RectTransform::Ensure(*p).sizeDelta = {cw - x - kMargin, ch - top - kMargin};
    } else {
        // On a low canvas the scale worked out above can reach zero or go negative; 0.3 keeps the
        // board visible, though it may then run past the lower edge.
        const float k = std::max(0.3f, boardScaleBelow);
        PlaceTopLeft(BoardFrame.Get(), (cw - kBoardWidth * k) / 2, top, k);
        const float y = top + kBoardHeight * k + kMargin;
        PlaceTopLeft(VerdictPanel.Get(), kMargin, y);
        if (engine::Node* p = VerdictPanel.Get())
            engine::RectTransform::Ensure(*p).sizeDelta = {cw - 2 * kMargin, ch - y - kMargin};
    }
}

// Describes the editor's state as JSON, with the keys in the order they are set here. It reads
// what the last Refresh left and starts no check or solve, so the verdict is as recent as that
// call.
nlohmann::ordered_json GroupMgr::Dump() const {
    using nlohmann::ordered_json;
    ordered_json d;
    const GameLevel::Level& level = board_.EditorLevel();
    d["file"] = target_.file;
    d["width"] = XCount;
    d["height"] = YCount;
    d["cur_group"] = CurGroupId;
    d["tool"] = Erasing ? "erase" : "paint";
    // The same sum as in CreateItems, guarded because before the first board both sides are 0.
    d["cell_size"] =
        XCount > 0 && YCount > 0 ? std::min(kBoardWidth / float(XCount), kBoardHeight / float(YCount)) : 0.0f;
    ordered_json items = ordered_json::array();
    // Hidden nodes kept for larger boards are listed too, with "active" false; empty references
    // are left out.
    for (const auto& ref : Items) {
        const engine::Node* node = ref.Get();
        if (!node) continue;
        const engine::RectTransform* rect = engine::RectTransform::Of(node);
        const GroupItem* item = node->GetComponent<GroupItem>();
        ordered_json it;
        it["serial"] = item ? item->Serial : -1;
        it["name"] = node->Name();
        it["active"] = node->ActiveSelf();
        it["size"] = rect ? ordered_json::array({rect->sizeDelta.x, rect->sizeDelta.y}) : ordered_json();
        // The text of a hidden label is reported as empty, so the dump matches what is seen.
        if (item)
            it["label"] = item->GroupIdText.Get() && item->GroupIdText->GetNode()->ActiveSelf()
                              ? item->GroupIdText->text
                              : "";
        items.push_back(std::move(it));
    }
    d["items"] = std::move(items);
    d["made"] = made_;
    d["animals_start"] = level.AnimalsStartGroupId;
    d["plants_start"] = level.PlantsStartGroupId;
    // Goes through the text that a save would write and parses it back, so the dump shows the
    // saved form, adjacency included.
    d["level"] = ordered_json::parse(LevelText::LevelLine(board_.SavedLevel()));
    d["undo"] = board_.UndoSteps();
    d["redo"] = board_.RedoSteps();
    ordered_json v;
    v["valid"] = board_.HasBoard() && verdict_.valid();
    ordered_json faults = ordered_json::array();
    for (const auto& f : verdict_.faults) faults.push_back(FaultLine(f));
    v["faults"] = std::move(faults);
    v["free_cells"] = verdict_.freeCells;
    v["solving"] = Solving();
    // The "solve" key exists only once a report for the current board is in; until then "solving"
    // tells whether one is under way.
    if (solved_) {
        // As the panel groups them: perfect play, the hint alone, the openings.
        const SolveReport& r = *solved_;
        v["solve"]["complete"] = r.complete;
        v["solve"]["best"] = {
            {"cells", r.bestCells}, {"of", r.totalCells}, {"share", r.bestShare}, {"wins", r.winnable}};
        v["solve"]["hint"] = {{"share", r.hintShare}, {"wins", r.hintWins}};
        v["solve"]["openings"] = {{"winning", r.winningFirstMoves}, {"all", r.firstMoves.size()}};
    }
    v["text"] = VerdictText.Get() ? VerdictText->text : "";
    d["verdict"] = std::move(v);
    d["status"] = status_;
    // Where the board's cells and the verdict are in the window, in screen
    // pixels [left, top, right, bottom], for pictures to be checked by region.
    d["board_screen"] = ScreenRect(Content.Get());
    d["verdict_screen"] = ScreenRect(VerdictPanel.Get());
    return d;
}

namespace {

// Binds each ("Field", reference) pair of a component's template fields: a
// node reference to the node at the path, any other to that component there.
void Bind(engine::TemplateContext&, const engine::JsonValue&) {}
// Takes one key and one reference off the front and calls itself with the rest, until the empty
// overload above ends it. Keys and references must alternate: a key left without its reference
// does not compile.
template <class T, class... Rest>
void Bind(engine::TemplateContext& ctx, const engine::JsonValue& f, const char* key, engine::Ref<T>& out,
          Rest&&... rest) {
    if constexpr (std::is_same_v<T, engine::Node>)
        ctx.ResolveNode(f, key, out);
    else
        ctx.ResolveComponent(f, key, out);
    Bind(ctx, f, std::forward<Rest>(rest)...);
}

}  // namespace

// Gives the loader a name for each of the three components and a function that fills in the
// references from the template's fields.
void RegisterEditorComponents() {
    using engine::ComponentRegistry;
    using engine::JsonValue;
    using engine::TemplateContext;
    ComponentRegistry::Register<NumberField>(
        "NumberField", [](NumberField& c, const JsonValue& f, TemplateContext& ctx) {
            Bind(ctx, f, "TextLabel", c.TextLabel, "Placeholder", c.Placeholder);
        });
    ComponentRegistry::Register<GroupItem>(
        "GroupItem", [](GroupItem& c, const JsonValue& f, TemplateContext& ctx) {
            Bind(ctx, f, "GroupIdText", c.GroupIdText, "StartText", c.StartText, "Fill", c.Fill);
            // The order must match Neighbours(), as Refresh sets bit i for neighbour i: swapped
            // entries would draw the outline on the wrong sides.
            Bind(ctx, f, "WallUp", c.Walls[0], "WallDown", c.Walls[1], "WallLeft", c.Walls[2], "WallRight",
                 c.Walls[3]);
        });
    ComponentRegistry::Register<GroupMgr>(
        "GroupMgr", [](GroupMgr& c, const JsonValue& f, TemplateContext& ctx) {
            Bind(ctx, f, "GroupInput", c.GroupInput, "XCountInput", c.XCountInput, "YCountInput",
                 c.YCountInput, "AnimalsStartInput", c.AnimalsStartInput, "PlantsStartInput",
                 c.PlantsStartInput, "SaveBtn", c.SaveBtn, "CreateBtn", c.CreateBtn, "EraseBtn", c.EraseBtn,
                 "UndoBtn", c.UndoBtn, "RedoBtn", c.RedoBtn, "EraseLabel", c.EraseLabel, "VerdictText",
                 c.VerdictText, "StatusText", c.StatusText, "FileText", c.FileText, "Content", c.Content,
                 "BoardFrame", c.BoardFrame, "Controls", c.Controls, "VerdictPanel", c.VerdictPanel);
            // Read as a plain value, not bound to a node: CreateItems passes it to
            // Template::Instantiate for each new cell.
            f.Read("CloneObj", c.CloneObj);
        });
}

}  // namespace pawtrove
