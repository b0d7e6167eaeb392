/*
 * Places and shakes the board camera by moving the local position of CameraTrf, which Awake
 * settles. SetCameraBySize passes the longer board side to SetCameraPos, which looks up the place
 * and adapts it to the screen.
 */
#include "game/puzzle/board/CameraMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/scene3d/Camera.h"
#include "engine/tween/TweenManager.h"

namespace pawtrove {

void CameraMgr::Awake() {
    if (!CameraTrf) CameraTrf = GetNode()->FindDeep("BoardCamera");
    if (!CameraTrf) CameraTrf = GetNode();
}

engine::Camera* CameraMgr::BoardCamera() const {
    return CameraTrf ? CameraTrf->GetComponentInChildren<engine::Camera>() : nullptr;
}

void CameraMgr::SetCameraPos(int n) {
    if (!CameraTrf) return;
    if (n < kMinSide || n > kMaxSide) {
        // Level data promises 6 ... 15; a board outside that still gets the
        // nearest place instead of reading past the table.
        int clamped = std::clamp(n, kMinSide, kMaxSide);
        engine::Log::Warning("CameraMgr: board side " + std::to_string(n) + " outside 6..15, using " +
                             std::to_string(clamped));
        n = clamped;
    }
    engine::Vec3 p = CameraPositions[size_t(n - kMinSide)];
    int sw = engine::Device::ScreenWidth(), sh = engine::Device::ScreenHeight();
    if (sw > 0 && sh > 0) {
        // On a 1080 x 1920 screen k is 1.7778 / 1.6667 = 1.067, so the place for side 6 moves from
        // (0, 10, -4.2) to about (0, 10.67, -4.48). Wider screens give k below 1 and keep the
        // table's place.
        float k = (float(sh) / float(sw)) / 1.6666666f;
        if (k > 1) p = p * k;
    }
    // A shake still running would go on moving the camera away from the new place.
    engine::KillTweensOf(CameraTrf.Get());
    CameraTrf->localPosition = p;
}

void CameraMgr::SetCameraBySize(int w, int h) {
    SetCameraPos(std::max(w, h));
}

void CameraMgr::CameraShake(engine::Vec3 d) {
    engine::Node* cam = CameraTrf.Get();
    if (!cam) return;
    // All three moves are measured from this start, so the camera ends exactly on it after 0.03 +
    // 0.12 + 0.07 = 0.22 s.
    const engine::Vec3 p = cam->localPosition;
    engine::Ref<engine::Node> ref(cam);
    engine::DOLocalMove(cam, p + d * 0.22f, 0.03f).OnComplete([ref, p, d] {
        if (!ref) return;
        engine::DOLocalMove(ref.Get(), p - d * 0.22f, 0.12f).OnComplete([ref, p] {
            if (ref) engine::DOLocalMove(ref.Get(), p, 0.07f);
        });
    });
}

}  // namespace pawtrove
