#pragma once
// The board's scene controller: builds the board for a level (InitScene),
// holds the turn driver and shows what its turns do.
//
// Turn cycle. A released touch on a claimable cell plays a whole turn in the
// driver (TurnDriver.h), which hands back its claims as events; the board
// only shows them, one part of the turn after another (TurnStage): the
// player's claim; when its last piece has settled, the plants' answer; when
// that has settled, the share-out (all at once), or, while a group is still
// contested, input back. Input is held back from the player's claim until
// the plants' answer has appeared. Logic() is the state as far as the board
// has shown it, which is what the dump, the counters and the tips read.
// LeftEmptyCount() counts the claimed cells whose pieces have not settled
// yet plus the free ones: when it reaches 0 the play flow is told at once
// and, 0.85 s later, the walls vanish and the two sides gather and fight
// the duel that opens the result screen.
//
// Undo and restart go to the driver; the board then shows the driver's
// state: the pieces of the claims taken back shrink away (at once for a
// restart) and every wall stands or hides as the state says. The board
// never changes a rule state.
//
// Everything timed is a tween or delayed call. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/puzzle/rules/Level.h"
#include "game/puzzle/rules/PlayLogic.h"
#include "game/puzzle/rules/TurnDriver.h"

namespace pawtrove {

class SceneObstacles;
class SceneBound;
class SceneBottom;
class OccAnimalsMgr;
class PlantsMgr;
class AnimalsTipMgr;
class SceneKeysMgr;
class AnimalsvsPlants;
class CameraMgr;
class PiecesMgr;

class SceneMgr : public engine::Component, public engine::SceneOwned<SceneMgr> {
  public:
    const char* TypeName() const override { return "SceneMgr"; }

    static constexpr float SceneItemSize = 1.0f;
    static constexpr float SceneItemSpace = 0.03f;
    // Layers: floor tiles take taps; pieces never pair with each other.
    static constexpr int kFloorLayer = 8;
    static constexpr int kPieceLayer = 9;
    static constexpr float kFinalSceneDelay = 0.85f;

    // Where every board container sits, so the board's centre is the origin.
    static engine::Vec3 BoardOffset(int w, int h) {
        return {-SceneItemSize * float(w - 1) / 2, 0, SceneItemSize * float(h - 1) / 2};
    }

    engine::Ref<SceneObstacles> SceneObstaclesRef;
    engine::Ref<SceneBound> SceneBoundRef;
    engine::Ref<SceneBottom> SceneBottomRef;
    engine::Ref<OccAnimalsMgr> AnimalsMgr;
    engine::Ref<PlantsMgr> PlantsMgrRef;
    engine::Ref<AnimalsTipMgr> AnimalsTipMgrRef;
    engine::Ref<SceneKeysMgr> SceneKeysMgrRef;
    engine::Ref<AnimalsvsPlants> AnimalsvsPlantsRef;
    engine::Ref<CameraMgr> CameraMgrRef;
    int32_t SceneWidth = 0;
    int32_t SceneHeight = 0;

    const PlayLogic& Logic() const { return shown_; }
    int32_t AnimalsCount() const { return shown_.AnimalsCount(); }
    int32_t PlantsCount() const { return shown_.PlantsCount(); }
    // Cells still to appear: free ones and claimed ones whose piece has not
    // settled. 0 ends the level.
    int32_t LeftEmptyCount() const { return leftEmptyCount_; }
    // The end of the level has been handed to the play flow.
    bool EndHandled() const { return endHandled_; }
    engine::Color TipColor() const;

    // --- Board -------------------------------------------------------------
    void InitScene(const GameLevel::Level& level, const std::vector<int32_t>& keyList);
    void HideAllTip();

    // --- Turn cycle ----------------------------------------------------------
    void OnBottomClick(GameLevel::CellPos cell);
    // Plays the turn that claims the group and starts showing it.
    void ShowAnimals(const GameLevel::PosGroup& group);
    void AnimalsShowCompletedAct();
    // Shows the plants' answer of the turn; false when it has none.
    bool ShowPlants();
    void PlantsShowCompletedAct();
    // Shows the share-out of the turn, if it has one.
    void ShowLatestGroup();
    void HintAnimalsGroup();
    bool Undo();
    void Restart();
    void CompletedAct();

    // --- For the application: state dump and scripted taps ---------------
    // {"width","height","cells":[{"x","y","group","owner","key"}]}, cells
    // column by column; group 0 for a cell no group holds.
    nlohmann::ordered_json DumpBoard() const;
    // Taps the floor tile of a cell as a finger would: a ray from the board
    // camera through the tile's screen point, the tile it hits, its touch
    // handler. True when the touch reached the turn cycle; `why` says what
    // stopped it, or, for a touch that reached it, that no claim followed.
    bool TapCell(int x, int y, std::string& why);

    // Sub-managers (found in the board's subtree at creation).
    CameraMgr* Camera() const { return CameraMgrRef.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void FindParts();
    void FinalScene();
    // Shows every claim of one part of the current turn; `then` runs when the
    // last of them has settled. False when the turn has no such part.
    bool ShowStage(TurnStage stage, void (SceneMgr::*then)());
    PiecesMgr* SideOf(bool animals) const;
    // The driver's state as it is: pieces, walls, cell count and tips.
    void ShowDriverState(bool animate);

    TurnDriver driver_;
    PlayLogic shown_;              // the driver's state as far as it is shown
    std::vector<TurnEvent> turn_;  // the claims of the turn being shown
    int32_t leftEmptyCount_ = 0;
    bool endHandled_ = false;
    uint32_t generation_ = 0;  // per InitScene: callbacks of an older level stay silent
    // Until a level is built the board counts no cells to show, which must
    // not read as a finished level.
    bool levelBuilt_ = false;
};

}  // namespace pawtrove
