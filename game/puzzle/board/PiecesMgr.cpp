/*
 * Grows, takes back and gathers the piece nodes of one side. Init lays the start pieces with step
 * 0; each Show raises UndoIndex and stamps its pieces with the new value. KeepClaims then strips
 * the pieces with higher steps from the end of Pieces into UndoContent, and TakeNode serves from
 * that pool before it builds new nodes. All this relies on Pieces staying in claim order, so new
 * entries may only go at the end.
 */
#include "game/puzzle/board/PiecesMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/platform/MusicManager.h"
#include "game/puzzle/board/GamePrefabMgr.h"
#include "game/puzzle/board/SceneMgr.h"

namespace pawtrove {

namespace {

constexpr float kLayerDelay = 0.12f;
constexpr float kGrowTime = 0.2f;
constexpr float kSettleTime = 0.1f;
constexpr float kUndoShrinkTime = 0.2f;
constexpr float kGatherTime = 0.55f;

engine::Vec3 CellPosition(GameLevel::CellPos c) {
    // Rows run towards negative z: cell (2, 3) lies at x = 2 * SceneItemSize and z = -3 *
    // SceneItemSize.
    return {SceneMgr::SceneItemSize * float(c.x), 0, -SceneMgr::SceneItemSize * float(c.y)};
}

}  // namespace

bool PiecesMgr::ShowsAnimalModel() const {
    // Choice 1 gives the animal model to the player's side. With choice 0 the comparison on the
    // left is false, which matches IsPlayerSide() only on the computer's side.
    return (PlayerPrefsManager::SelectedAnimalOrPlant() == 1) == IsPlayerSide();
}

std::string PiecesMgr::ModelTemplate() const {
    GamePrefabMgr* prefabs = GamePrefabMgr::Current();
    if (!prefabs) return "";
    return IsPlayerSide() ? prefabs->GetAnimalPrefab() : prefabs->GetPlantPrefab();
}

engine::Node* PiecesMgr::NewPiece() {
    std::string path = ModelTemplate();
    if (path.empty() || !Content) return nullptr;
    std::unique_ptr<engine::Node> piece = engine::Template::Instantiate(path);
    if (!piece) return nullptr;
    return Content->AddChild(std::move(piece));
}

engine::Node* PiecesMgr::TakeNode() {
    while (!UndoContent.empty()) {
        engine::Ref<engine::Node> node = UndoContent.back();
        UndoContent.pop_back();
        if (node) {
            // It may still be shrinking from its undo.
            engine::KillTweensOf(node.Get());
            return node.Get();
        }
    }
    return NewPiece();
}

void PiecesMgr::Init(const GameLevel::PosGroup* startGroup, int w, int h) {
    if (Content) {
        // Growth still running on the old pieces must not count cells of the new level.
        for (auto& p : Pieces)
            if (p.Obj) engine::KillTweensOf(p.Obj.Get());
        for (auto& n : UndoContent)
            if (n) engine::KillTweensOf(n.Get());
        Content->Destroy();
        Content.Reset();
    }
    Pieces.clear();
    UndoContent.clear();
    UndoIndex = 0;
    if (IsPlayerSide())
        if (GamePrefabMgr* prefabs = GamePrefabMgr::Current())
            prefabs->SelectedAnimalsId = PlayerPrefsManager::SelectedAnimal();
    Content = GetNode()->CreateChild("Content");
    Content->localPosition = {0, 0, 0};
    if (startGroup)
        for (const auto& cell : startGroup->Groups) {
            engine::Node* piece = NewPiece();
            if (!piece) break;
            piece->localPosition = CellPosition(cell);
            Pieces.push_back({piece, 0});
        }
    GetNode()->localPosition = SceneMgr::BoardOffset(w, h);
}

void PiecesMgr::Show(const Layers& layers, std::function<void()> completion,
                     std::function<void()> cellShown) {
    // Raised even for a claim without layers, so that the step keeps pace with the number of
    // claims; neither callback runs in that case.
    ++UndoIndex;
    if (layers.empty()) return;
    const bool animalModel = ShowsAnimalModel();
    const float overshoot = animalModel ? 0.75f : 0.7f;
    const float settled = animalModel ? 0.65f : 0.6f;
    const char* sound = IsPlayerSide() ? "AnimalOut" : "PlantOut";
    size_t lastLayer = layers.size() - 1;
    // An empty last layer cannot end the claim; the last non-empty one does.
    while (lastLayer > 0 && layers[lastLayer].empty()) --lastLayer;
    // The tween callbacks of all the pieces run after this method has returned, so they share one
    // copy of each action.
    auto done = std::make_shared<std::function<void()>>(std::move(completion));
    auto shown = std::make_shared<std::function<void()>>(std::move(cellShown));
    engine::Ref<PiecesMgr> self(this);
    for (size_t i = 0; i < layers.size(); ++i)
        for (size_t j = 0; j < layers[i].size(); ++j) {
            engine::Node* node = TakeNode();
            bool last = i == lastLayer && j + 1 == layers[i].size();
            if (!node) {
                // No model to show: the cell still counts, so the level can end.
                if (*shown) (*shown)();
                if (last && *done) (*done)();
                continue;
            }
            node->SetActive(true);
            node->localPosition = CellPosition(layers[i][j]);
            // A pooled node may come back with any scale, so growth is made to start from zero
            // here.
            node->localScale = {0, 0, 0};
            Pieces.push_back({node, UndoIndex});
            engine::Ref<engine::Node> ref(node);
            // Each layer waits 0.12 s longer than the one before. Layer 3 starts at 0.36 s,
            // reaches its overshoot at 0.56 s and settles at 0.66 s.
            engine::DOScale(node, overshoot, kGrowTime)
                .SetDelay(kLayerDelay * float(i))
                .OnStart([self, j, sound] {
                    // Only the first piece of a layer may sound, and only when at least three
                    // FixedUpdate steps have passed since the last sound, so quick layers do not
                    // pile up.
                    if (j != 0 || !self) return;
                    if (self->MusicFixFrame > 2) {
                        MusicManager::Instance().PlayShotMusic(sound, 1);
                        self->MusicFixFrame = 0;
                    }
                })
                .OnComplete([ref, settled, last, done, shown] {
                    // A piece destroyed while growing neither counts its cell nor completes the
                    // claim.
                    if (!ref) return;
                    engine::DOScale(ref.Get(), settled, kSettleTime).OnComplete([last, done, shown] {
                        if (last && *done) (*done)();
                        if (*shown) (*shown)();
                    });
                });
        }
}

void PiecesMgr::KeepClaims(int32_t claims, bool animate) {
    std::vector<engine::Ref<engine::Node>> takenBack;
    // Steps never fall along Pieces, so checking the end is enough: with steps 0 0 1 2 2 and
    // claims 1, both 2s go and 0 0 1 stay.
    while (!Pieces.empty() && Pieces.back().UndoIndex > claims) {
        engine::Ref<engine::Node> node = Pieces.back().Obj;
        Pieces.pop_back();
        if (!node) continue;
        // Pushed newest first, so the oldest piece taken back ends on top of the pool and is the
        // first to be reused.
        UndoContent.push_back(node);
        takenBack.push_back(node);
    }
    // The next claim must continue from the kept ones: at step 3 with claims 1, this gives 1 and
    // the next Show stamps 2. The minimum keeps a larger argument from raising the step.
    UndoIndex = std::min(UndoIndex, claims);
    const bool deactivate = !IsPlayerSide();
    for (auto& node : takenBack) {
        engine::KillTweensOf(node.Get());
        if (!animate) {
            node->localScale = {0, 0, 0};
            node->SetActive(false);
            continue;
        }
        engine::Ref<engine::Node> ref = node;
        auto tween = engine::DOScale(node.Get(), 0.0f, kUndoShrinkTime);
        if (deactivate)
            tween.OnComplete([ref] {
                if (ref) ref->SetActive(false);
            });
    }
}

engine::Vec3 PiecesMgr::GetBigPosition() const {
    engine::Vec3 sum{};
    int n = 0;
    for (const auto& p : Pieces)
        if (p.Obj) {
            sum += p.Obj->localPosition;
            ++n;
        }
    // A side without pieces gathers at the container's origin, which also avoids dividing by zero.
    return n ? sum * (1.0f / float(n)) : engine::Vec3{};
}

float PiecesMgr::GetBigScale(int w, int h) const {
    const float m = float(std::min(w, h));
    const int n = int(Pieces.size());
    const int cells = w * h;
    // At exactly half the board the player's side already counts as big.
    bool half = IsPlayerSide() ? 2 * n >= cells : 2 * n > cells;
    // On a 5 x 6 board m is 5 and there are 30 cells. With 15 pieces the player's side gets 0.9,
    // while the computer's side gets 0.75 with the animal model or 0.6 with the plant model.
    if (half) return 0.18f * m;
    return ShowsAnimalModel() ? 0.15f * m : 0.12f * m;
}

VsObjInfo PiecesMgr::ShowBig(int w, int h) {
    VsObjInfo info;
    // Position, count and scale are read before the pieces start moving, since the tweens below
    // change the positions being averaged.
    info.Position = GetBigPosition();
    info.Count = int32_t(Pieces.size());
    info.Scale = GetBigScale(w, h);
    const bool deactivate = IsPlayerSide();
    for (auto& p : Pieces) {
        if (!p.Obj) continue;
        engine::KillTweensOf(p.Obj.Get());
        engine::DOLocalMove(p.Obj.Get(), info.Position, kGatherTime);
        auto shrink = engine::DOScale(p.Obj.Get(), 0.0f, kGatherTime);
        if (deactivate) {
            engine::Ref<engine::Node> ref = p.Obj;
            shrink.OnComplete([ref] {
                if (ref) ref->SetActive(false);
            });
        }
    }
    // The gathered pieces stay in Pieces and do not enter the pool, so the big piece cannot be one
    // of the nodes now shrinking. It is not added to Pieces either.
    engine::Node* big = TakeNode();
    if (!big) return info;
    big->SetActive(true);
    big->localPosition = info.Position;
    big->localScale = {0, 0, 0};
    info.Obj = big;
    if (IsPlayerSide()) MusicManager::Instance().PlayShotMusic("HeCheng", 1);
    engine::Ref<engine::Node> ref(big);
    const float s = info.Scale;
    engine::DOScale(big, 1.1f * s, 0.35f).OnComplete([ref, s] {
        if (ref) engine::DOScale(ref.Get(), s, 0.15f);
    });
    return info;
}

void PiecesMgr::FixedUpdate() {
    // The cap keeps the counter from growing without end; anything above 2 already allows a sound.
    if (MusicFixFrame < 1000) ++MusicFixFrame;
}

}  // namespace pawtrove
