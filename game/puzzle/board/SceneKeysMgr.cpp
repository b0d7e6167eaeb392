/*
 * Lays keys from a pool in which ShowedCount tells how many entries, counted from the front, this
 * level has used. Init hides all the keys and resets that count; each SetKeyByPosition then takes
 * the next entry and builds a node only when the pool is too short. Init therefore has to come
 * before the level's keys are laid, or they would follow on from the previous level's count.
 */
#include "game/puzzle/board/SceneKeysMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Template.h"
#include "game/puzzle/board/KeyObj.h"
#include "game/puzzle/board/SceneMgr.h"

namespace pawtrove {

void SceneKeysMgr::Awake() {
    if (!KeysContent) KeysContent = GetNode()->Find("KeysContent");
    if (!KeysContent) KeysContent = GetNode()->CreateChild("KeysContent");
}

void SceneKeysMgr::Init(int w, int h) {
    if (!KeysContent) Awake();
    for (auto& key : KeysObj)
        if (key) key->SetActive(false);
    ShowedCount = 0;
    KeysContent->localPosition = SceneMgr::BoardOffset(w, h);
}

void SceneKeysMgr::SetKeyByPosition(const std::vector<GameLevel::CellPos>& cells) {
    if (cells.empty()) return;
    if (!KeysContent) Awake();
    ++ShowedCount;
    GameLevel::CellPos cell = cells[size_t(engine::Random::Range(0, int(cells.size())))];
    if (int(KeysObj.size()) < ShowedCount) {
        std::unique_ptr<engine::Node> key = engine::Template::Instantiate(KeyPrefab);
        if (!key) {
            // Taken back because ShowedCount - 1 is used as an index: with two keys pooled, a
            // count left at 3 would let a later call point past the end.
            --ShowedCount;
            return;
        }
        // Joins the board switched off, so that it first becomes active in SetKeysPos, after its
        // position and cell are set.
        key->SetActive(false);
        KeysObj.emplace_back(KeysContent->AddChild(std::move(key)));
    }
    SetKeysPos(KeysObj[size_t(ShowedCount - 1)].Get(), cell);
}

void SceneKeysMgr::SetKeysPos(engine::Node* key, GameLevel::CellPos cell) {
    if (!key) return;
    key->localScale = {0.85f, 0.85f, 0.85f};
    key->localPosition = {SceneMgr::SceneItemSize * float(cell.x), 0,
                          -SceneMgr::SceneItemSize * float(cell.y)};
    if (auto* obj = key->GetComponent<KeyObj>()) obj->Cell = cell;
    // Off and on again, so a key reused on the next level starts fresh.
    key->SetActive(false);
    key->SetActive(true);
}

KeyObj* SceneKeysMgr::KeyAt(GameLevel::CellPos cell) const {
    for (const auto& key : KeysObj) {
        if (!key || !key->ActiveSelf()) continue;
        auto* obj = key->GetComponent<KeyObj>();
        // A collected key stays active while it rises, so Triggered is what removes it from the
        // answer at once.
        if (obj && !obj->Triggered && obj->Cell == cell) return obj;
    }
    return nullptr;
}

}  // namespace pawtrove
