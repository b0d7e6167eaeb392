#pragma once
// A 3D view. The camera looks along its node's local +Z with +Y up and +X to
// the right (a left-handed world, as the scene's Euler angles assume).
//
// Screen points are pixels with the origin at the top-left corner and y
// growing downwards, the same convention as pointer input, so a tap's
// position goes straight into ScreenPointToRay.
//
// A camera is active while its node is active and the component enabled;
// switching between the board and the zoo is turning one camera's node off
// and the other's on.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene3d/Ray.h"

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

// World-space frame of a camera: position and unit right, up, forward.
struct CameraBasis {
    Vec3 position{};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
};

class Camera : public Component {
  public:
    ~Camera() override;
    const char* TypeName() const override { return "Camera"; }

    float fieldOfView = 60;  // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units (orthographic)
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;                     // cameras draw in rising depth order
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers it draws (bit 1 << node layer)

    bool IsActive() const { return IsActiveAndEnabled(); }

    // The ray from the camera through a screen pixel, starting on the near
    // plane, direction of unit length. A screen with no area gives the
    // camera's forward ray (and one log line).
    Ray ScreenPointToRay(Vec2 screenPx, int screenW, int screenH) const;
    // Screen pixel of a world point, and in z its distance in front of the
    // camera along the view direction (negative behind it). A point in the
    // camera's own plane (z = 0) projects as if it were a hair in front.
    Vec3 WorldToScreenPoint(Vec3 world, int screenW, int screenH) const;
    // The inverse: the world point at screen pixel (x, y) and distance z in
    // front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen, int screenW, int screenH) const;

    // For the renderer: world to view (right-handed, looking down -Z) and
    // view to clip space (OpenGL conventions, depth -1..1).
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    CameraBasis Basis() const;

    // The active cameras, in drawing order (depth, then the order they
    // became active).
    static std::vector<Camera*> ActiveCameras();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
