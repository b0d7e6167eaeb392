/*
 * Lays the floor for a board by moving pooled tiles into place and switching on as many as it
 * needs. A tile's index in the pool follows from its cell and the board height, and TileAt repeats
 * that sum, so both must change together. Tiles beyond the current board stay switched off.
 */
#include "game/puzzle/board/SceneBottom.h"

#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "game/puzzle/BottomUnit.h"
#include "game/puzzle/board/SceneMgr.h"

namespace pawtrove {

void SceneBottom::Awake() {
    if (!BottomContent) BottomContent = GetNode()->Find("BottomContent");
    if (!BottomContent) BottomContent = GetNode()->CreateChild("BottomContent");
}

void SceneBottom::SetSceneBottom(int w, int h) {
    SetBottoms(w, h);
    SetBottomOffset(w, h);
}

void SceneBottom::SetBottoms(int w, int h) {
    // The floor may be asked for before Awake has run, so the container is made ready here.
    if (!BottomContent) Awake();
    for (auto& tile : Bottoms)
        if (tile) tile->SetActive(false);
    width_ = w;
    height_ = h;
    const float size = SceneMgr::SceneItemSize;
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            // Indexed column by column: on a board 5 high, cell (2, 3) is tile 2 * 5 + 3 = 13.
            size_t index = size_t(i) * size_t(h) + size_t(j);
            while (Bottoms.size() <= index) {
                std::unique_ptr<engine::Node> tile = engine::Template::Instantiate(BottomClone);
                if (!tile) {
                    engine::Log::Error("SceneBottom: no floor tile template " + BottomClone);
                    // With a size of zero TileAt answers nullptr for every cell of the half-laid
                    // floor.
                    width_ = height_ = 0;
                    return;
                }
                tile->SetActive(false);
                Bottoms.emplace_back(BottomContent->AddChild(std::move(tile)));
            }
            engine::Node* tile = Bottoms[index].Get();
            if (!tile) continue;
            tile->localPosition = {size * float(i), -size * float(j), 0};
            tile->SetActive(true);
            // The same tile stands for another cell when the board height changes, so its cell is
            // written on each layout.
            if (auto* unit = tile->GetComponent<BottomUnit>()) unit->BottomPos = {i, j};
        }
}

void SceneBottom::SetBottomOffset(int w, int h) {
    if (!BottomContent) Awake();
    BottomContent->localPosition = SceneMgr::BoardOffset(w, h);
}

BottomUnit* SceneBottom::TileAt(int x, int y) const {
    // Checked against the board, not the pool, which may still hold tiles of a larger level.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    size_t index = size_t(x) * size_t(height_) + size_t(y);
    if (index >= Bottoms.size() || !Bottoms[index]) return nullptr;
    return Bottoms[index]->GetComponent<BottomUnit>();
}

}  // namespace pawtrove
