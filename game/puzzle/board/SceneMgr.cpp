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
    ++generation_;
    // A level left before its end must not run its final scene on this board.
    engine::KillTweensOf(this);
    if (AnimalsvsPlantsRef) AnimalsvsPlantsRef->Cancel();

    BottomUnit::EnableClick = true;
    SceneWidth = level.Width;
    SceneHeight = level.Height;
    playLogic_.Init(level);
    levelBuilt_ = true;
    const int w = SceneWidth, h = SceneHeight;

    if (SceneBottomRef) {
        SceneBottomRef->SetBottoms(w, h);
        SceneBottomRef->SetBottomOffset(w, h);
    }
    if (SceneObstaclesRef) SceneObstaclesRef->Init(level);
    if (SceneBoundRef) SceneBoundRef->SetSceneBound(w, h);

    if (SceneKeysMgrRef && PlayerPrefsManager::GoldKeyCount() <= 2 &&
        PlayerPrefsManager::GoldKeyGetedMaxLevel() < PlayMgr::Instance().PlayingLevel) {
        SceneKeysMgrRef->Init(w, h);
        for (int32_t id : keyList) SceneKeysMgrRef->SetKeyByPosition(level.GetPosByGroupIds({id}));
    }

    if (AnimalsMgr) AnimalsMgr->Init(level.GetStartAnimalsGroup(), w, h);
    if (PlantsMgrRef) PlantsMgrRef->Init(level.GetStartPlantsGroup(), w, h);

    if (AnimalsTipMgrRef) {
        AnimalsTipMgrRef->Init(w, h);
        AnimalsTipMgrRef->SetTips(playLogic_.GetAnimalsTipPositions());
    }
    if (CameraMgrRef) CameraMgrRef->SetCameraPos(std::max(w, h));
}

void SceneMgr::HideAllTip() {
    if (AnimalsTipMgrRef) AnimalsTipMgrRef->HideTip();
}

void SceneMgr::OnBottomClick(GameLevel::CellPos cell) {
    const GameLevel::PosGroup* group = playLogic_.GetGroupByPos(cell);
    if (group && playLogic_.EnableConnectToAnimalsGroup(group->GroupId)) ShowAnimals(*group);
    GAEvent::TapBlockEvent();
}

void SceneMgr::ShowAnimals(const GameLevel::PosGroup& group) {
    UIMaskManager::RequestMask();
    BottomUnit::EnableClick = false;
    HideAllTip();
    PlayLogic::Layers layers = playLogic_.GetAnimalsPositions(group.GroupId);
    engine::Ref<SceneMgr> self(this);
    const uint32_t gen = generation_;
    if (AnimalsMgr)
        AnimalsMgr->ShowAnimals(layers, [self, gen] {
            if (self && self->generation_ == gen) self->AnimalsShowCompletedAct();
        });
    if (SceneObstaclesRef)
        SceneObstaclesRef->RecordWaitingHideObstacle(group.Groups, SceneWidth, SceneHeight,
                                                     SceneObstacles::Side::Animals);
}

void SceneMgr::AnimalsShowCompletedAct() {
    if (playLogic_.LeftEmptyCount() == 0) return;
    if (playLogic_.HasGroupForBotnPA())
        ShowPlants();
    else
        ShowLatestGroup();
}

void SceneMgr::ShowPlants() {
    int32_t id = playLogic_.GetNextGroupIdByBiggestGroup(playLogic_.PlantsGroup());
    if (id == PlayLogic::kNoGroup) return;
    PlayLogic::Layers layers = playLogic_.GetPlantsPositions(id);
    engine::Ref<SceneMgr> self(this);
    const uint32_t gen = generation_;
    if (PlantsMgrRef)
        PlantsMgrRef->ShowPlants(layers, [self, gen] {
            if (self && self->generation_ == gen) self->PlantsShowCompletedAct();
        });
    if (SceneObstaclesRef)
        SceneObstaclesRef->RecordWaitingHideObstacle(playLogic_.GetLastPlantsGroupPositions(), SceneWidth,
                                                     SceneHeight, SceneObstacles::Side::Plants);
}

void SceneMgr::PlantsShowCompletedAct() {
    if (playLogic_.LeftEmptyCount() == 0) return;
    if (!playLogic_.HasGroupForBotnPA()) {
        ShowLatestGroup();
        return;
    }
    if (AnimalsTipMgrRef) AnimalsTipMgrRef->SetTips(playLogic_.GetAnimalsTipPositions());
    UIMaskManager::CancelMask();
    BottomUnit::EnableClick = true;
}

void SceneMgr::ShowLatestGroup() {
    std::vector<int32_t> animals, plants;
    playLogic_.GetGroupForPA(animals, plants);
    for (int32_t id : animals) {
        PlayLogic::Layers layers = playLogic_.GetAnimalsPositions(id);
        if (AnimalsMgr) AnimalsMgr->ShowAnimals(layers, nullptr);
        if (SceneObstaclesRef)
            SceneObstaclesRef->RecordWaitingHideObstacle(playLogic_.GetPostionsByGroupId(id), SceneWidth,
                                                         SceneHeight, SceneObstacles::Side::Animals);
    }
    for (int32_t id : plants) {
        PlayLogic::Layers layers = playLogic_.GetPlantsPositions(id);
        if (PlantsMgrRef) PlantsMgrRef->ShowPlants(layers, nullptr);
        if (SceneObstaclesRef)
            SceneObstaclesRef->RecordWaitingHideObstacle(playLogic_.GetPostionsByGroupId(id), SceneWidth,
                                                         SceneHeight, SceneObstacles::Side::Plants);
    }
}

void SceneMgr::HintAnimalsGroup() {
    // A hint is the player's move: it may only be played when the player could tap.
    if (!BottomUnit::EnableClick) return;
    int32_t id = playLogic_.GetNextGroupIdByBiggestGroup(playLogic_.AnimalsGroup());
    if (id == PlayLogic::kNoGroup) return;
    if (const GameLevel::PosGroup* group = playLogic_.GetGroupByGroupId(id)) ShowAnimals(*group);
}

bool SceneMgr::Undo() {
    // Taking back while a claim is still growing would leave its pieces and
    // its count of appearing cells out of step with the rules.
    if (!BottomUnit::EnableClick || playLogic_.LeftEmptyCount() <= 0) return false;
    if (!playLogic_.Undo()) return false;
    if (AnimalsMgr) AnimalsMgr->Undo();
    if (PlantsMgrRef) PlantsMgrRef->Undo();
    if (SceneObstaclesRef) SceneObstaclesRef->Undo();
    if (AnimalsTipMgrRef) AnimalsTipMgrRef->SetTips(playLogic_.GetAnimalsTipPositions());
    return true;
}

void SceneMgr::Restart() {
    if (!BottomUnit::EnableClick || playLogic_.LeftEmptyCount() <= 0) return;
    if (AnimalsMgr) AnimalsMgr->Restart();
    if (PlantsMgrRef) PlantsMgrRef->Restart();
    if (SceneObstaclesRef) SceneObstaclesRef->Restart();
    playLogic_.Restart();
    if (AnimalsTipMgrRef) AnimalsTipMgrRef->SetTips(playLogic_.GetAnimalsTipPositions());
}

void SceneMgr::Update() {
    if (levelBuilt_ && playLogic_.LeftEmptyCount() == 0) CompletedAct();
}

void SceneMgr::CompletedAct() {
    playLogic_.SetLeftEmptyCount(-1);
    engine::Ref<SceneMgr> self(this);
    const uint32_t gen = generation_;
    engine::DelayedCall(kFinalSceneDelay, [self, gen] {
        if (self && self->generation_ == gen) self->FinalScene();
    }).SetTarget(this);
    PlayMgr::Instance().CompletedAct();
}

void SceneMgr::FinalScene() {
    if (SceneObstaclesRef) SceneObstaclesRef->HideAllObstacles();
    if (!AnimalsMgr || !PlantsMgrRef) return;
    VsObjInfo a = AnimalsMgr->ShowBigAnimal(SceneWidth, SceneHeight);
    VsObjInfo p = PlantsMgrRef->ShowBigPlant(SceneWidth, SceneHeight);
    if (AnimalsvsPlantsRef) AnimalsvsPlantsRef->Init(a, p);
}

nlohmann::ordered_json SceneMgr::DumpBoard() const {
    nlohmann::ordered_json out;
    out["width"] = SceneWidth;
    out["height"] = SceneHeight;
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    const std::vector<int32_t> animals = playLogic_.AnimalsGroup();
    const std::vector<int32_t> plants = playLogic_.PlantsGroup();
    auto holds = [](const std::vector<int32_t>& list, int32_t id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    for (int x = 0; x < SceneWidth; ++x)
        for (int y = 0; y < SceneHeight; ++y) {
            const GameLevel::PosGroup* group = playLogic_.GetGroupByPos({x, y});
            int32_t id = group ? group->GroupId : 0;
            const char* owner = !group ? "" : holds(animals, id) ? "animals" : holds(plants, id) ? "plants" : "";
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
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x >= float(sw) || screen.y >= float(sh)) {
        why = "the tile is off screen";
        return false;
    }
    engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y}, sw, sh);
    engine::RaycastHit3D hit;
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
    const int32_t claimsBefore = int32_t(playLogic_.AnimalsGroup().size());
    if (!tile->OnTouchReleased(why)) return false;
    if (int32_t(playLogic_.AnimalsGroup().size()) == claimsBefore) why = "no claim: the cell's group is not claimable";
    return true;
}

}  // namespace pawtrove
