#pragma once
// The board's scene controller: builds the board for a level (InitScene),
// holds the rules and runs the turn cycle.
//
// Turn cycle. A released touch on a claimable cell shows the player's claim;
// when its last piece has settled the plants answer with their largest
// bordering free group while some free group is still contested, else the
// rest is shared out. Input is held back from the player's claim until the
// plants' answer has appeared. When no free cell is left the play flow is
// told at once and, 0.85 s later, the walls vanish and the two sides gather
// and fight the duel that opens the result screen.
//
// Everything timed is a tween or delayed call; the rules advance only from
// their completion callbacks. Main thread only.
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

    PlayLogic& Logic() { return playLogic_; }
    const PlayLogic& Logic() const { return playLogic_; }
    int32_t AnimalsCount() const { return playLogic_.AnimalsCount(); }
    int32_t PlantsCount() const { return playLogic_.PlantsCount(); }
    engine::Color TipColor() const;

    // --- Board -------------------------------------------------------------
    void InitScene(const GameLevel::Level& level, const std::vector<int32_t>& keyList);
    void HideAllTip();

    // --- Turn cycle ----------------------------------------------------------
    void OnBottomClick(GameLevel::CellPos cell);
    void ShowAnimals(const GameLevel::PosGroup& group);
    void AnimalsShowCompletedAct();
    void ShowPlants();
    void PlantsShowCompletedAct();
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

    PlayLogic playLogic_;
    uint32_t generation_ = 0;  // per InitScene: callbacks of an older level stay silent
    // Until a level is built the rules hold an empty board, whose count of
    // free cells is 0 as well: that must not read as a finished level.
    bool levelBuilt_ = false;
};

}  // namespace pawtrove
