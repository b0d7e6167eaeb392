#pragma once
// The board camera: a place per board size, pushed back on screens narrower
// than 3 : 5 so the board still fits the width, and a short knock when the
// winner strikes in the duel.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {
class Camera;
}

namespace pawtrove {

class CameraMgr : public engine::Component {
  public:
    const char* TypeName() const override { return "CameraMgr"; }

    static constexpr int kMinSide = 6;
    static constexpr int kMaxSide = 15;

    engine::Ref<engine::Node> CameraTrf;
    // Local camera positions for the larger board side 6 ... 15.
    std::array<engine::Vec3, 10> CameraPositions = {{{0, 10, -4.2f},
                                                     {0, 11, -4.79f},
                                                     {0, 13.2f, -5.5f},
                                                     {0, 14.6f, -6.5f},
                                                     {0, 16.2f, -7.2f},
                                                     {0, 17.5f, -8},
                                                     {0, 19.3f, -8.8f},
                                                     {0, 21, -9.5f},
                                                     {0, 22.8f, -10},
                                                     {0, 24, -11}}};

    void SetCameraPos(int n);
    void SetCameraBySize(int w, int h);
    void SetCameraPositionInScene(int w, int h) { SetCameraBySize(w, h); }
    void CameraShake(engine::Vec3 direction);

    // The camera component on CameraTrf (or below it), or nullptr.
    engine::Camera* BoardCamera() const;

    void Awake() override;
};

}  // namespace pawtrove
