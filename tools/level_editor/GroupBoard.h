#pragma once
// The board an author paints: the Level being edited and the history of
// painting. No engine object, so the editor's scene and its tests share it.
//
// Painting keeps every level rule the author cannot break by accident: a
// cell is in at most one group (painting a cell of another group MOVES it),
// a group whose last cell leaves is dropped, and group ids are positive.
// What only the author can settle (shapes, adjacency through painting,
// start groups, the size) is left to the verdict, which runs the game's own
// level checker on what would be saved.
//
// Undo and redo step through whole strokes: a tap, or a drag from press to
// release, is one step however many cells it touched.
#include <cstdint>
#include <string>
#include <vector>

#include "game/puzzle/rules/Level.h"

namespace pawtrove {

class GroupBoard {
  public:
    // A new board of that size with no groups; the history is cleared.
    void Create(int32_t width, int32_t height);
    // Starts editing a level as it was saved (its groups, cells and start
    // groups in their order); the history is cleared. What the board could
    // neither show nor mend is left out: cells outside it, a cell's second
    // and later places (it stays in the first group that holds it), and
    // groups left with no cell. Returns how many cells and groups went.
    int32_t Open(const GameLevel::Level& level);

    const GameLevel::Level& EditorLevel() const { return level_; }
    bool HasBoard() const { return level_.Width > 0 && level_.Height > 0; }
    bool Inside(GameLevel::CellPos cell) const;
    // The id of the group holding the cell, or -1.
    int32_t GroupAt(GameLevel::CellPos cell) const;
    int32_t PaintedCells() const;

    // Puts the cell into group `groupId` (made when it does not exist yet),
    // taking it out of any other group. False, and nothing changes, for a
    // cell outside the board or an id below 1.
    bool AddGroup(GameLevel::CellPos cell, int32_t groupId);
    // Takes the cell out of its group; false when it was in none.
    bool Erase(GameLevel::CellPos cell);

    void SetStartGroups(int32_t animals, int32_t plants);

    // Strokes: every change between Begin and End is one step of history.
    // A stroke that changed nothing leaves no step.
    void BeginStroke();
    void EndStroke();
    bool InStroke() const { return inStroke_; }
    bool Undo();
    bool Redo();
    size_t UndoSteps() const { return undo_.size(); }
    size_t RedoSteps() const { return redo_.size(); }

    // The level as it would be saved: the board with the adjacency filled in.
    GameLevel::Level SavedLevel() const;

    // Fills every group's ConnectedGroups from the cells: group B borders A
    // when a cell of B is one of the four neighbours of a cell of A
    // (touching corners is not bordering). Ids come in the order they are
    // found, walking A's cells in order and the groups in order; the result
    // is symmetric since every pair is looked at from both sides.
    static void AutoSetConnectGroup(GameLevel::Level& level);

    // The cells of a 4-connected line from `from` to `to` (both included),
    // so a fast drag that skips cells between two pointer events still
    // paints an unbroken stroke.
    static std::vector<GameLevel::CellPos> LineOfCells(GameLevel::CellPos from, GameLevel::CellPos to);

  private:
    struct Snapshot {
        std::vector<GameLevel::PosGroup> groups;
    };
    bool RemoveCell(GameLevel::CellPos cell);
    // Undo and redo: back to the last snapshot of `from`.
    bool Step(std::vector<Snapshot>& from, std::vector<Snapshot>& to);

    GameLevel::Level level_;
    std::vector<Snapshot> undo_, redo_;
    Snapshot strokeStart_;
    bool inStroke_ = false;
    bool strokeChanged_ = false;
};

}  // namespace pawtrove
