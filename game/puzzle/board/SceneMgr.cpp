/*
 * Runs a level on the board. A tap or hint plays a whole turn in the driver at once; the turn is
 * then shown in stages, first the player's claim, then the answer or the share-out, each started
 * when the one before completes. During a turn the driver is therefore ahead of shown_, which
 * follows the stages. Settled pieces lower leftEmptyCount_, and Update starts the ending when it
 * reaches zero. Late callbacks compare generation_ to notice that their level is gone, and
 * EnableClick stays false until the player may move again.
 */
#include "game/puzzle/board/SceneMgr.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Physics.h"
#include "engine/tween/TweenManager.h"
#include "game/analytics/GAEvent.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/puzzle/BottomUnit.h"
#include "game/puzzle/PlayMgr.h"
#include "game/puzzle/board/AnimalsTipMgr.h"
#include "game/puzzle/board/AnimalsvsPlants.h"
#include "game/puzzle/board/CameraMgr.h"
#include "game/puzzle/board/KeyObj.h"
#include "game/puzzle/board/OccAnimalsMgr.h"
#include "game/puzzle/board/PlantsMgr.h"
#include "game/puzzle/board/SceneBottom.h"
#include "game/puzzle/board/SceneBound.h"
#include "game/puzzle/board/SceneKeysMgr.h"
#include "game/puzzle/board/SceneObstacles.h"
#include "game/ui/UIMaskManager.h"

namespace pawtrove {

void SceneMgr::Awake() {
    Claim(this);
    FindParts();
    if (engine::Physics* physics = engine::Physics::Current())
        physics->IgnoreLayerCollision(kPieceLayer, kPieceLayer);
}

void SceneMgr::OnDestroy() {
    Release(this);
}

// Fills only empty references, so parts already assigned are kept and InitScene can call this
// again for each level.
void SceneMgr::FindParts() {
    engine::Node* n = GetNode();
    if (!SceneObstaclesRef) SceneObstaclesRef = n->GetComponentInChildren<SceneObstacles>();
    if (!SceneBoundRef) SceneBoundRef = n->GetComponentInChildren<SceneBound>();
    if (!SceneBottomRef) SceneBottomRef = n->GetComponentInChildren<SceneBottom>();
    if (!AnimalsMgr) AnimalsMgr = n->GetComponentInChildren<OccAnimalsMgr>();
    if (!PlantsMgrRef) PlantsMgrRef = n->GetComponentInChildren<PlantsMgr>();
    if (!AnimalsTipMgrRef) AnimalsTipMgrRef = n->GetComponentInChildren<AnimalsTipMgr>();
    if (!SceneKeysMgrRef) SceneKeysMgrRef = n->GetComponentInChildren<SceneKeysMgr>();
    if (!AnimalsvsPlantsRef) AnimalsvsPlantsRef = n->GetComponentInChildren<AnimalsvsPlants>();
    if (!CameraMgrRef) CameraMgrRef = n->GetComponentInChildren<CameraMgr>();
}

engine::Color SceneMgr::TipColor() const {
    return AnimalsTipMgrRef ? AnimalsTipMgrRef->GetTipColor() : engine::Color{};
}

void SceneMgr::InitScene(const GameLevel::Level& level, const std::vector<int32_t>& keyList) {
    FindParts();
    // Raised before anything is rebuilt, so that callbacks still holding the old number do nothing
    // on the new board.
    ++generation_;
    // A level left before its end must not run its final scene on this board.
    engine::KillTweensOf(this);
    if (AnimalsvsPlantsRef) AnimalsvsPlantsRef->Cancel();

    BottomUnit::EnableClick = true;
    SceneWidth = level.Width;
    SceneHeight = level.Height;
    driver_.Start(level);
    shown_ = driver_.State();
    turn_.clear();
    // Start pieces are laid without reporting their cells, so the count is read from the state the
    // driver has already started.
    leftEmptyCount_ = shown_.LeftEmptyCount();
    endHandled_ = false;
    levelBuilt_ = true;
    const int w = SceneWidth, h = SceneHeight;

    if (SceneBottomRef) {
        SceneBottomRef->SetBottoms(w, h);
        SceneBottomRef->SetBottomOffset(w, h);
    }
    if (SceneObstaclesRef) SceneObstaclesRef->Init(level);
    if (SceneBoundRef) SceneBoundRef->SetSceneBound(w, h);

    // Keys are laid only while at most two are held and only above the recorded level: with 5
    // recorded, level 6 can show keys and level 5 cannot.
    if (SceneKeysMgrRef && PlayerPrefsManager::GoldKeyCount() <= 2 &&
        PlayerPrefsManager::GoldKeyGetedMaxLevel() < PlayMgr::Instance().PlayingLevel) {
        SceneKeysMgrRef->Init(w, h);
        // One call for each id, so every key group that has cells gets a key of its own.
        for (int32_t id : keyList) SceneKeysMgrRef->SetKeyByPosition(level.GetPosByGroupIds({id}));
    }

    if (AnimalsMgr) AnimalsMgr->Init(level.GetStartAnimalsGroup(), w, h);
    if (PlantsMgrRef) PlantsMgrRef->Init(level.GetStartPlantsGroup(), w, h);

    if (AnimalsTipMgrRef) {
        AnimalsTipMgrRef->Init(w, h);
        AnimalsTipMgrRef->SetTips(shown_.GetAnimalsTipPositions());
    }
    if (CameraMgrRef) CameraMgrRef->SetCameraPos(std::max(w, h));
}

void SceneMgr::HideAllTip() {
    if (AnimalsTipMgrRef) AnimalsTipMgrRef->HideTip();
}

void SceneMgr::OnBottomClick(GameLevel::CellPos cell) {
    const PlayLogic& state = driver_.State();
    const GameLevel::PosGroup* group = state.GetGroupByPos(cell);
    if (group && state.EnableConnectToAnimalsGroup(group->GroupId)) ShowAnimals(*group);
    GAEvent::TapBlockEvent();
}

PiecesMgr* SceneMgr::SideOf(bool animals) const {
    return animals ? static_cast<PiecesMgr*>(AnimalsMgr.Get()) : PlantsMgrRef.Get();
}

// Returns false when the turn has no event of this stage, which lets the caller move on to another
// one. A stage may hold several events: all of them are shown together, but shown_ takes the state
// after the last one, and only that event carries the follow-up, so the next stage starts once.
bool SceneMgr::ShowStage(TurnStage stage, void (SceneMgr::*then)()) {
    const TurnEvent* last = nullptr;
    for (const TurnEvent& event : turn_)
        if (event.stage == stage) last = &event;
    if (!last) return false;
    // Shown before the pieces start: with no piece model a claim completes
    // at once, and the next part of the turn then moves the state on.
    shown_ = last->after;
    if (SceneObstaclesRef) SceneObstaclesRef->ShowWalls(shown_);
    engine::Ref<SceneMgr> self(this);
    // Copied so that a late callback can be told apart: one made under generation 4 changes
    // nothing once InitScene has moved on to 5.
    const uint32_t gen = generation_;
    auto cellShown = [self, gen] {
        if (self && self->generation_ == gen) --self->leftEmptyCount_;
    };
    for (const TurnEvent& event : turn_) {
        if (event.stage != stage) continue;
        std::function<void()> completion;
        if (then && &event == last)
            completion = [self, gen, then] {
                if (self && self->generation_ == gen) (self.Get()->*then)();
            };
        if (PiecesMgr* side = SideOf(event.animals))
            side->Show(event.layers, std::move(completion), cellShown);
    }
    return true;
}

void SceneMgr::ShowAnimals(const GameLevel::PosGroup& group) {
    // The group may belong to the driver's own state, so it is not used again after Play has moved
    // that state on.
    std::vector<TurnEvent> turn = driver_.Play(group.GroupId);
    // An empty turn means that nothing was claimed; leaving here keeps the mask, the clicks and
    // the tips as they were.
    if (turn.empty()) return;
    UIMaskManager::RequestMask();
    BottomUnit::EnableClick = false;
    HideAllTip();
    turn_ = std::move(turn);
    ShowStage(TurnStage::Player, &SceneMgr::AnimalsShowCompletedAct);
}

void SceneMgr::AnimalsShowCompletedAct() {
    // No answer: nothing was contested after the player's claim.
    if (!ShowPlants()) ShowLatestGroup();
}

bool SceneMgr::ShowPlants() {
    return ShowStage(TurnStage::Answer, &SceneMgr::PlantsShowCompletedAct);
}

void SceneMgr::PlantsShowCompletedAct() {
    // When the player has no further move, the turn goes on to the share-out. Otherwise tips, mask
    // and clicks are all given back here, which ends the turn.
    if (!shown_.AwaitsPlayer()) {
        ShowLatestGroup();
        return;
    }
    if (AnimalsTipMgrRef) AnimalsTipMgrRef->SetTips(shown_.GetAnimalsTipPositions());
    UIMaskManager::CancelMask();
    BottomUnit::EnableClick = true;
}

// Passes no follow-up because the level ends here: the last cells to settle bring the count to
// zero and Update takes over. Clicks stay off until the next InitScene turns them on.
void SceneMgr::ShowLatestGroup() {
    ShowStage(TurnStage::ShareOut, nullptr);
}

void SceneMgr::HintAnimalsGroup() {
    // A hint is the player's move: it may only be played when the player could tap.
    if (!BottomUnit::EnableClick) return;
    const PlayLogic& state = driver_.State();
    const int32_t id = state.GetAnimalsNextGroupIdByHint();
    if (id == PlayLogic::kNoGroup) return;
    if (const GameLevel::PosGroup* group = state.GetGroupByGroupId(id)) ShowAnimals(*group);
}

// Brings the board in line with the driver after it has stepped back. The count can be read
// straight from the state because callers get here only when no turn is being shown, so no growing
// piece will lower it again.
void SceneMgr::ShowDriverState(bool animate) {
    turn_.clear();
    shown_ = driver_.State();
    leftEmptyCount_ = shown_.LeftEmptyCount();
    // The start group is part of the list but is not a claim, hence the minus one: with three
    // groups, the pieces of steps 0, 1 and 2 stay.
    if (AnimalsMgr) AnimalsMgr->KeepClaims(int32_t(shown_.AnimalsGroup().size()) - 1, animate);
    if (PlantsMgrRef) PlantsMgrRef->KeepClaims(int32_t(shown_.PlantsGroup().size()) - 1, animate);
    if (SceneObstaclesRef) SceneObstaclesRef->ShowWalls(shown_);
    if (AnimalsTipMgrRef) AnimalsTipMgrRef->SetTips(shown_.GetAnimalsTipPositions());
}

bool SceneMgr::Undo() {
    // Not while a turn is being shown (its pieces still grow, its cells are
    // still being counted) nor once the level has ended.
    if (!BottomUnit::EnableClick || leftEmptyCount_ <= 0) return false;
    if (!driver_.Undo()) return false;
    ShowDriverState(true);
    return true;
}

void SceneMgr::Restart() {
    // The same conditions as in Undo, for the same reasons.
    if (!BottomUnit::EnableClick || leftEmptyCount_ <= 0) return;
    driver_.Restart();
    ShowDriverState(false);
}

void SceneMgr::Update() {
    // levelBuilt_ keeps this quiet before the first InitScene, and endHandled_ lets the ending
    // start once, since the count stays at zero in the following frames.
    if (levelBuilt_ && !endHandled_ && leftEmptyCount_ == 0) CompletedAct();
}

void SceneMgr::CompletedAct() {
    endHandled_ = true;
    engine::Ref<SceneMgr> self(this);
    const uint32_t gen = generation_;
    // Having this object as its target lets the KillTweensOf in InitScene cancel the delay when
    // the level is left early. PlayMgr is told at once, without waiting for the final scene.
    engine::DelayedCall(kFinalSceneDelay, [self, gen] {
        if (self && self->generation_ == gen) self->FinalScene();
    }).SetTarget(this);
    PlayMgr::Instance().CompletedAct();
}

// Gathers both sides before the duel starts, because the duel needs the node, count, scale and
// position of each. The obstacles are hidden even when a side's manager is absent and no duel
// follows.
void SceneMgr::FinalScene() {
    if (SceneObstaclesRef) SceneObstaclesRef->HideAllObstacles();
    if (!AnimalsMgr || !PlantsMgrRef) return;
    VsObjInfo a = AnimalsMgr->ShowBigAnimal(SceneWidth, SceneHeight);
    VsObjInfo p = PlantsMgrRef->ShowBigPlant(SceneWidth, SceneHeight);
    if (AnimalsvsPlantsRef) AnimalsvsPlantsRef->Init(a, p);
}

// Reads shown_ and not the driver, so during a turn it reports the stage on screen. Cells go
// column by column: a 2 x 3 board lists (0, 0), (0, 1), (0, 2), then (1, 0). A cell without a
// group gets group 0 and an empty owner.
nlohmann::ordered_json SceneMgr::DumpBoard() const {
    nlohmann::ordered_json out;
    out["width"] = SceneWidth;
    out["height"] = SceneHeight;
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (int x = 0; x < SceneWidth; ++x)
        for (int y = 0; y < SceneHeight; ++y) {
            const GameLevel::PosGroup* group = shown_.GetGroupByPos({x, y});
            int32_t id = group ? group->GroupId : 0;
            const PlayLogic::Side side = group ? shown_.SideOf(id) : PlayLogic::Side::None;
            const char* owner = side == PlayLogic::Side::Animals  ? "animals"
                                : side == PlayLogic::Side::Plants ? "plants"
                                                                  : "";
            bool key = SceneKeysMgrRef && SceneKeysMgrRef->KeyAt({x, y}) != nullptr;
            nlohmann::ordered_json cell;
            cell["x"] = x;
            cell["y"] = y;
            cell["group"] = id;
            cell["owner"] = owner;
            cell["key"] = key;
            cells.push_back(std::move(cell));
        }
    out["cells"] = std::move(cells);
    return out;
}

// Taps a cell the way a finger would: the tile's position is projected to the screen, a ray is
// cast back from there, and the tap goes through only if the ray meets the same tile. False comes
// with the reason in why. True with a text in why means that the tile took the tap but no turn was
// played.
bool SceneMgr::TapCell(int x, int y, std::string& why) {
    why.clear();
    BottomUnit* tile = SceneBottomRef ? SceneBottomRef->TileAt(x, y) : nullptr;
    if (!tile || !tile->GetNode()->ActiveInHierarchy()) {
        why = "no floor tile at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return false;
    }
    engine::Camera* camera = CameraMgrRef ? CameraMgrRef->BoardCamera() : nullptr;
    if (!camera || !camera->IsActive()) {
        why = "the board camera is not active";
        return false;
    }
    const int sw = engine::Device::ScreenWidth(), sh = engine::Device::ScreenHeight();
    engine::Vec3 screen = camera->WorldToScreenPoint(tile->GetNode()->WorldPosition(), sw, sh);
    // A depth of zero or less means the tile is not in front of the camera. The far edges are
    // excluded: on a screen 1080 wide, x must stay below 1080.
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x >= float(sw) || screen.y >= float(sh)) {
        why = "the tile is off screen";
        return false;
    }
    engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y}, sw, sh);
    engine::RaycastHit3D hit;
    // The mask holds only the floor layer, so colliders on other layers cannot block the ray.
    if (!engine::Physics::Raycast(ray, camera->farClipPlane, hit, 1u << kFloorLayer)) {
        why = "the ray from the camera hits no floor tile";
        return false;
    }
    BottomUnit* hitTile = hit.node ? hit.node->GetComponentInParent<BottomUnit>() : nullptr;
    if (!hitTile) {
        why = "the ray hits " + (hit.node ? hit.node->Name() : std::string("nothing")) + ", not a floor tile";
        return false;
    }
    if (hitTile != tile) {
        why = "the tap lands on the tile of (" + std::to_string(hitTile->BottomPos.x) + ", " +
              std::to_string(hitTile->BottomPos.y) + ")";
        return false;
    }
    // The driver plays a turn within the tap itself, so comparing the count before and after shows
    // whether a claim was made, although its pieces are still growing.
    const std::size_t turnsBefore = driver_.TurnsPlayed();
    if (!tile->OnTouchReleased(why)) return false;
    if (driver_.TurnsPlayed() == turnsBefore) why = "no claim: the cell's group is not claimable";
    return true;
}

}  // namespace pawtrove
