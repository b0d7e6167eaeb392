/*
 * Sets four bars around a board centred on the origin so that their inner edges meet the board's
 * edge; absent bars are skipped.
 */
#include "game/puzzle/board/SceneBound.h"

#include "game/puzzle/board/SceneMgr.h"

namespace pawtrove {

void SceneBound::Awake() {
    engine::Node* n = GetNode();
    if (!BoundRight) BoundRight = n->Find("BoundRight");
    if (!BoundLeft) BoundLeft = n->Find("BoundLeft");
    if (!BoundUp) BoundUp = n->Find("BoundUp");
    if (!BoundDown) BoundDown = n->Find("BoundDown");
}

void SceneBound::SetSceneBound(int w, int h) {
    ItemLength = SceneMgr::SceneItemSize;
    Space = SceneMgr::SceneItemSpace * 0.5f;
    XItems = w;
    YItems = h;
    // With length 1, Space 0.1 and 4 rows, dz is (4 - 0.1) / 2 = 1.95, and a bar 0.2 thick is
    // centred at 2.05.
    const float dz = (ItemLength * float(h) - Space) / 2;
    const float dx = (ItemLength * float(w) - Space) / 2;
    auto place = [](engine::Node* bar, float x, float z) {
        if (!bar) return;
        bar->localPosition = {x, 0, z};
    };
    if (BoundUp) place(BoundUp.Get(), 0, dz + BoundUp->localScale.x / 2);
    if (BoundDown) place(BoundDown.Get(), 0, -(dz + BoundDown->localScale.x / 2));
    // The right bar takes the negative x side and the left bar the positive.
    if (BoundRight) place(BoundRight.Get(), -(dx + BoundRight->localScale.x / 2), 0);
    if (BoundLeft) place(BoundLeft.Get(), dx + BoundLeft->localScale.x / 2, 0);
}

}  // namespace pawtrove
