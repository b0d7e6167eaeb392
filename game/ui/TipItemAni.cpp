#include "game/ui/TipItemAni.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "game/puzzle/board/SceneMgr.h"

namespace pawtrove {

void TipItemAni::Awake() {
    OriScale = GetNode()->localScale;
    SpriteRenderer = GetNode()->GetComponent<engine::MeshRenderer>();
    SpriteImage = GetNode()->GetComponent<engine::Image>();
}

void TipItemAni::OnEnable() {
    GetNode()->localScale = {0, 0, 0};
    CurScale = 0;
    DirValue = ScaleSpace;
    // Without a board (a screen preview) the marker keeps its own tint.
    SceneMgr* scene = SceneMgr::Current();
    if (engine::MeshRenderer* mr = SpriteRenderer.Get()) {
        engine::Color c = scene ? scene->TipColor() : mr->color;
        c.a = kTipAlpha;
        mr->color = c;
    }
    if (engine::Image* image = SpriteImage.Get()) {
        engine::Color c = scene ? scene->TipColor() : image->color;
        c.a = kTipAlpha;
        image->color = c;
    }
}

void TipItemAni::FixedUpdate() {
    if (CurScale >= 1)
        DirValue = -ScaleSpace;
    else if (CurScale <= 0)
        DirValue = ScaleSpace;
    // Held to 0..1: added-up steps of 0.02 land a hair short of 1 or 0, and
    // one more step would overshoot to 102 % or turn the marker inside out.
    CurScale = std::clamp(CurScale + DirValue, 0.0f, 1.0f);
    GetNode()->localScale = OriScale * CurScale;
}

}  // namespace pawtrove
