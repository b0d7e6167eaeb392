#pragma once
// A board hint marker that breathes: it grows from nothing to its full size
// and shrinks back, ScaleSpace of its size per physics step (0.02: one
// second each way), tinted half-transparent in the board's tip colour.
// Physics steps keep the pace the same whatever the frame rate.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace pawtrove {

class TipItemAni : public engine::Component {
  public:
    static constexpr float kTipAlpha = 0.5f;

    const char* TypeName() const override { return "TipItemAni"; }

    engine::Vec3 OriScale{1, 1, 1};
    float CurScale = 0;
    float DirValue = 0;
    float ScaleSpace = 0.02f;
    // What draws the marker: the flat mesh on the board, or an image when the
    // marker sits on a canvas.
    engine::Ref<engine::MeshRenderer> SpriteRenderer;
    engine::Ref<engine::Image> SpriteImage;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
};

}  // namespace pawtrove
