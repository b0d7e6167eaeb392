#pragma once
// The territory rules of one level, with no board, no animation and no engine.
//
// Two sides take groups of cells: the player's side ("animals") and the
// computer's side ("plants"), each starting with one group. A turn: the
// player claims a free group bordering the player's territory, then the
// plants claim the largest free group bordering theirs. Once no free group
// can be reached by both sides, every free group goes to the one side that
// can reach it. The level is over when no free cell is left; the player wins
// with at least as many cells as the plants (a tie is a win).
//
// Words used below
//  - "borders a list of held groups": the candidate's own ConnectedGroups
//    holds one of their ids (only the candidate's list is consulted).
//  - "free": in LeftGroup, held by neither side.
//  - "reachable" from a territory: a free group that borders it, or borders
//    a free group reachable from it.
//
// State and order. AnimalsGroup and PlantsGroup list held ids in the order
// taken, start group first; LeftGroup lists the free ids, at Init in
// LevelGroups order without the start groups, and a group freed by an undo
// goes to its end (TakenBackTo). These orders decide ties (see
// GetNextGroupIdByBiggestGroup) and where a claim starts to appear, so they
// are part of the rules.
//
// Invariants: every group id is in exactly one of the three lists;
// AnimalsCount, PlantsCount and LeftEmptyCount are the cell totals of their
// lists, so LeftEmptyCount 0 means "over". (How many claimed cells the board
// still has to show is the board's own count, not the rules'.)
//
// Level data the rules expect (not checked here): unique non-zero group ids;
// two different start groups of the level; each cell in at most one group;
// groups that are non-empty and 4-connected; symmetric adjacency between
// groups that really touch; a connected group graph. On data that breaks
// them the rules stay safe and deterministic: a duplicate group id is
// ignored after its first group; an id that only appears in a ConnectedGroups
// list or as a start id stands for a group with no cells; a claim's layers
// always hold each of its cells exactly once (so the board's count of cells
// to show still reaches 0); a cell at the end of the int32 range has no
// neighbour past it; the loops always end. The game and the level tool only
// hand over levels that keep the rules (LevelValidator).
//
// Cost. Init indexes the level once (cells, neighbours, who lists whom) in a
// record shared by every copy; a copy of PlayLogic copies only the three id
// lists, a byte per group and the counters, so searching by copying states
// is cheap. Every
// query is a linear pass over the groups; a full turn (claim and answer) on a
// 15 x 15 board of 70 groups takes a few microseconds (bench/rules).
//
// Solver use (the level tool replays the rules exactly this way):
//
//     PlayLogic start;
//     start.Init(level);
//     for (int32_t move : start.LegalPlayerMoves()) {  // ids the player may claim now
//         PlayLogic next = start;                        // cheap copy of the state
//         next.PlayTurn(move);                           // claim, then the computer's answer
//         if (next.IsOver()) { /* next.PlayerWins(), next.AnimalsCount(), next.PlantsCount() */ }
//     }
//
// PlayTurn is ApplyPlayerMove followed by RunComputerAnswer. Given a list
// of events it also says what happened: each claim in the order it was made,
// with its layers and the state right after it. That list is all the board
// animates, so the solver's turn and the board's turn are the same code; the
// solver passes no list and pays for no layers. After a turn, a state that
// is not over always has a legal move (on level data that keeps the rules
// above); at the start, a board whose player start borders no free group has
// none, and such a board cannot be played.
//
// Undo is not kept here: a state is a value, and TurnDriver (TurnDriver.h)
// keeps the states of the turns played. TakenBackTo gives the one thing the
// rules add to going back, the place of the freed groups in LeftGroup.
//
// Main thread (or one thread per instance): nothing here is shared mutably.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/puzzle/rules/Level.h"

namespace pawtrove {

// The parts of a turn, in the order the board shows them: the player's
// claim, then the answer once it has appeared, then the share-out once that
// has (all its claims at once).
enum class TurnStage { Player, Answer, ShareOut };
struct TurnEvent;

class PlayLogic {
  public:
    using CellPos = GameLevel::CellPos;
    // A claim's cells as waves from its start cell: layer n appears after a
    // delay proportional to n.
    using Layers = std::vector<std::vector<CellPos>>;
    static constexpr int32_t kNoGroup = -1;

    // An empty level until Init: no groups, nothing to claim.
    PlayLogic();

    // Starts the level afresh. The level is copied, so the caller's record
    // may go away; pointers and references this object hands out stay valid
    // until the next Init of this object (copies keep their own).
    void Init(const GameLevel::Level& level);

    const GameLevel::Level& CurGameLevel() const;
    std::vector<int32_t> AnimalsGroup() const;
    std::vector<int32_t> PlantsGroup() const;
    std::vector<int32_t> LeftGroup() const;

    int32_t AnimalsCount() const { return animalsCount_; }
    int32_t PlantsCount() const { return plantsCount_; }
    int32_t LeftEmptyCount() const { return leftEmptyCount_; }

    enum class Side : uint8_t { None, Animals, Plants };
    // Who holds the group (None for a free group or an id the level does
    // not hold).
    Side SideOf(int32_t groupId) const;

    // --- Questions -------------------------------------------------------

    // True when the group is free and borders the player's territory.
    bool EnableConnectToAnimalsGroup(int32_t groupId) const;
    // True when the group's ConnectedGroups holds any of the ids (false for
    // an id the level does not hold).
    bool IdEnableConnect(int32_t groupId, std::span<const int32_t> groupIds) const;

    // The largest free group bordering the held groups, or kNoGroup. Ties go
    // to the group bordering the most recently taken held group; among those,
    // to the one earliest in LeftGroup. This is the plants' move and the
    // player's hint.
    int32_t GetNextGroupIdByBiggestGroup(std::span<const int32_t> held) const;
    int32_t GetPlantsNextGroupId() const;
    int32_t GetAnimalsNextGroupIdByHint() const;
    // Not used by the turn cycle: the free group (earliest in LeftGroup)
    // bordering the most recently taken held group that has any, or kNoGroup.
    int32_t GetNextGroupIdByLatestGroup(std::span<const int32_t> held) const;

    // Every free group reachable from the held groups, in the order a
    // front-first scan of LeftGroup finds them: each found group is the
    // earliest remaining one in LeftGroup that borders the held groups or a
    // group found before it.
    std::vector<int32_t> GetAllEnableConnectIds(std::span<const int32_t> held) const;
    // True while some free group is reachable from both sides.
    bool HasGroupForBothPA() const;
    // The turn cycle waits for the player's next claim: the level is not over
    // and some free group is still contested. Once it is not, the computer's
    // answer ends in the share-out.
    bool AwaitsPlayer() const { return !IsOver() && HasGroupForBothPA(); }
    // Appends the reachable groups of the player's side to `animals` and those
    // of the plants to `plants`, both computed before anything changes. With
    // nothing contested the two lists are the share-out: the player's first.
    void GetGroupForPA(std::vector<int32_t>& animals, std::vector<int32_t>& plants) const;

    // The groups the player may claim now, in LevelGroups order, and their
    // cells (stored order), for the claim tips.
    std::vector<int32_t> GetAnimalsTipGroupIds() const;
    std::vector<CellPos> GetAnimalsTipPositions() const;
    std::vector<CellPos> GetLastPlantsGroupPositions() const;
    // The group's cells; an empty list for an id the level does not hold.
    const std::vector<CellPos>& GetPositionsByGroupId(int32_t groupId) const;
    int32_t GroupCellCount(int32_t groupId) const;
    // nullptr when the level holds no such group / no group holds the cell
    // (plain floor). Lookup by cell takes the first group in LevelGroups order.
    const GameLevel::PosGroup* GetGroupByGroupId(int32_t groupId) const;
    const GameLevel::PosGroup* GetGroupByPos(CellPos cell) const;

    // Where a claim of `groupId` from the held groups starts to appear: of the
    // held groups whose ConnectedGroups list the target, take the earliest
    // taken; its first cell (stored order) with a neighbour in the target,
    // neighbours tried above, below, left, right, gives that neighbour.
    // (0, 0) when no held group lists the target or the one found does not
    // touch it.
    CellPos GetStartPositionByGroupId(int32_t groupId, std::span<const int32_t> held) const;
    // The group's cells as a breadth-first wave from `start` (neighbours in
    // the order above, below, left, right). Every cell of the group is in
    // exactly one layer: a start cell that is not in the group starts the
    // wave at the group's first cell, and cells the wave cannot reach (a group
    // in pieces) start a new wave in the next layer from the first of them in
    // stored order. An empty group, or an id the level does not hold, gives
    // no layers.
    Layers GetPositionList(int32_t groupId, CellPos start) const;

    // --- Claims ----------------------------------------------------------

    // The layers of a claim (start cell from the side's own groups), after
    // which the claim is recorded. A group that is not free gives no layers
    // and records nothing.
    Layers GetAnimalsPositions(int32_t groupId);
    Layers GetPlantsPositions(int32_t groupId);
    // Records a claim: the id moves from LeftGroup to the end of the side's
    // list and its cells move from LeftEmptyCount to the side's count. Only
    // a free group can be claimed: for any other id nothing changes and the
    // result is false, so a group is never counted twice.
    bool AddAnimalsGroup(int32_t groupId);
    bool AddPlantsGroup(int32_t groupId);

    // `before` as taking back every claim made since it leaves it: each side
    // holds and counts what it held then; LeftGroup keeps this state's order
    // and the freed groups go to its end, taken back in rounds of the
    // player's latest claim, then the plants' latest. So after the undo of a
    // turn the player's claim stands before the plants' answer, and a tie
    // may now go another way. `before` must be an earlier state of this one
    // (this one grew from it by claims).
    PlayLogic TakenBackTo(const PlayLogic& before) const;

    // --- Turns ---------------------------------------------------------------

    // Same as GetAnimalsTipGroupIds.
    std::vector<int32_t> LegalPlayerMoves() const;
    // The player's claim: false, and nothing changes, when the player may
    // not claim the group.
    bool ApplyPlayerMove(int32_t groupId, std::vector<TurnEvent>* events = nullptr);
    // The computer's answer to the player's claim: nothing when the level is
    // over; while a group is contested the plants claim their largest
    // bordering group, and when (then or already) nothing is contested any
    // more, every free group goes to the side that reaches it.
    void RunComputerAnswer(std::vector<TurnEvent>* events = nullptr);
    // ApplyPlayerMove, then RunComputerAnswer when the move was legal. With
    // `events`, every claim is appended to it as it is made.
    bool PlayTurn(int32_t groupId, std::vector<TurnEvent>* events = nullptr);
    // No free cell left (LeftEmptyCount <= 0).
    bool IsOver() const { return leftEmptyCount_ <= 0; }
    // The level's result: the player's cells at least the plants' cells.
    bool PlayerWins() const { return animalsCount_ >= plantsCount_; }

  private:
    struct Board;           // the indexed level, shared by copies (PlayLogic.cpp)
    using Dense = int32_t;  // index of a group in the board's index

    Dense DenseOf(int32_t groupId) const;
    std::vector<Dense> DenseList(std::span<const int32_t> ids) const;
    std::vector<int32_t> IdList(const std::vector<Dense>& dense) const;
    bool IsFree(Dense group) const;
    bool Borders(Dense candidate, const std::vector<uint8_t>& held) const;
    Dense BiggestBordering(std::span<const Dense> held) const;
    Dense LatestBordering(std::span<const Dense> held) const;
    std::vector<Dense> ReachableInOrder(std::span<const Dense> held) const;
    void MarkReachable(const std::vector<Dense>& held, std::vector<uint8_t>& reached) const;
    CellPos StartCell(Dense target, std::span<const Dense> held) const;
    Layers LayersOf(Dense target, CellPos start) const;
    bool Claim(Dense group, bool animals);
    void ClaimForTurn(Dense group, bool animals, TurnStage stage, std::vector<TurnEvent>* events);
    void ShareOut(std::vector<TurnEvent>* events);
    void GiveBack(std::vector<Dense>& held, int32_t& count, uint8_t bit);

    std::shared_ptr<const Board> board_;
    // The three lists, as indices into the board's index.
    std::vector<Dense> animals_;
    std::vector<Dense> plants_;
    std::vector<Dense> left_;
    // Which lists each group is in (kAnimals | kPlants | kLeft bits), kept in
    // step with the lists so membership is one look-up.
    std::vector<uint8_t> side_;
    int32_t animalsCount_ = 0;
    int32_t plantsCount_ = 0;
    int32_t leftEmptyCount_ = 0;
};

// One claim of a turn, as the board shows it.
struct TurnEvent {
    TurnStage stage = TurnStage::Player;
    bool animals = true;  // the player's side took the group
    int32_t groupId = 0;
    PlayLogic::Layers layers;  // its cells as waves from the border cell
    PlayLogic after;           // the state right after this claim
};

}  // namespace pawtrove
