/*
 * Converts between world space, screen pixels and clip space for a camera, and keeps a
 * process-wide list of the enabled cameras. Basis() derives an orthonormal frame from the node's
 * world matrix, and the ray, point and view conversions all start from it, so they agree on
 * orientation. The screen conversions map pixels to -1..1 coordinates with y flipped, then scale
 * by the half extents of the view. OnEnable and OnDisable maintain the list, which ActiveCameras
 * copies and sorts.
 */
#include "engine/scene3d/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Cameras that are live, in the order they went live.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Does nothing for a camera that is not listed, so disabling and then destroying one is fine.
void Forget(Camera* c) {
    std::erase(LiveCameras(), c);
}

// Needs a nonzero h; callers go through UsableScreen first.
float Aspect(int w, int h) {
    return float(w) / float(h);
}

bool UsableScreen(int w, int h) {
    if (w > 0 && h > 0) return true;
    // A caller with a broken screen size would say it every frame.
    static Global<bool> said{"engine::Camera screen warning"};
    if (!*said) {
        *said = true;
        Log::Warning("Camera: screen of " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels has no area; using the camera's forward ray");
    }
    return false;
}

}  // namespace

Camera::~Camera() {
    Forget(this);
}

void Camera::OnEnable() {
    // Dropping an older entry first keeps each camera listed once, at the place of its latest
    // enabling.
    Forget(this);
    LiveCameras().push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

std::vector<Camera*> Camera::ActiveCameras() {
    std::vector<Camera*> out = LiveCameras();
    // Stable, so equal depths keep their live order: A, B, C with depths 1, 0, 1 come out as B, A,
    // C.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

CameraBasis Camera::Basis() const {
    CameraBasis b;
    Node* node = GetNode();
    if (!node) return b;
    const Mat4 m = node->WorldMatrix();
    b.position = m.TransformPoint({});
    // Orthonormal even under a scaled or sheared parent: forward is exact,
    // right and up are squared to it.
    Vec3 forward = Normalized(m.TransformVector({0, 0, 1}));
    Vec3 upHint = m.TransformVector({0, 1, 0});
    // The operand order matters: (0,1,0) x (0,0,1) gives +X, and swapping them would mirror the
    // view.
    Vec3 right = Normalized(Cross(upHint, forward));
    if (forward.Length() == 0 || right.Length() == 0)
        return b;  // a zero-scaled camera keeps the default view
    b.forward = forward;
    b.right = right;
    b.up = Cross(forward, right);
    return b;
}

Ray Camera::ScreenPointToRay(Vec2 px, int w, int h) const {
    const CameraBasis b = Basis();
    if (!UsableScreen(w, h)) return Ray{b.position + b.forward * nearClipPlane, b.forward};
    // On a 200 x 100 screen, pixel (150, 25) gives nx = 0.5 and ny = 0.5: right of and above the
    // centre.
    const float nx = 2.0f * px.x / float(w) - 1.0f;
    const float ny = 1.0f - 2.0f * px.y / float(h);
    if (orthographic) {
        const float halfH = orthographicSize, halfW = orthographicSize * Aspect(w, h);
        Vec3 origin = b.position + b.right * (nx * halfW) + b.up * (ny * halfH) + b.forward * nearClipPlane;
        return Ray{origin, b.forward};
    }
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
    // The point on the plane one unit ahead; scaled by near it lies on the near plane.
    Vec3 ahead = b.right * (nx * tanHalf * Aspect(w, h)) + b.up * (ny * tanHalf) + b.forward;
    return Ray{b.position + ahead * nearClipPlane, Normalized(ahead)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, int w, int h) const {
    const CameraBasis b = Basis();
    if (!UsableScreen(w, h)) return {0, 0, Dot(world - b.position, b.forward)};
    const Vec3 d = world - b.position;
    const float x = Dot(d, b.right), y = Dot(d, b.up), z = Dot(d, b.forward);
    float nx, ny;
    if (orthographic) {
        nx = x / (orthographicSize * Aspect(w, h));
        ny = y / orthographicSize;
    } else {
        const float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
        float zz = z;
        // Keeps the division finite. Tiny negative depths become positive too, but the returned z
        // stays unclamped.
        if (std::fabs(zz) < 1e-6f) zz = 1e-6f;
        // Behind the camera zz is negative, which mirrors nx and ny, so callers must check the
        // sign of z.
        nx = x / (zz * tanHalf * Aspect(w, h));
        ny = y / (zz * tanHalf);
    }
    return {(nx + 1.0f) * 0.5f * float(w), (1.0f - ny) * 0.5f * float(h), z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, int w, int h) const {
    const CameraBasis b = Basis();
    if (!UsableScreen(w, h)) return b.position + b.forward * screen.z;
    const float nx = 2.0f * screen.x / float(w) - 1.0f;
    const float ny = 1.0f - 2.0f * screen.y / float(h);
    float halfW, halfH;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = orthographicSize * Aspect(w, h);
    } else {
        const float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
        // The view widens with depth, undoing the division in WorldToScreenPoint: at 60 degrees
        // and z = 10, halfH is about 5.77.
        halfH = screen.z * tanHalf;
        halfW = halfH * Aspect(w, h);
    }
    return b.position + b.right * (nx * halfW) + b.up * (ny * halfH) + b.forward * screen.z;
}

Mat4 Camera::ViewMatrix() const {
    const CameraBasis b = Basis();
    // Rows: right, up, -forward (the view space looks down -Z).
    Mat4 v;
    const Vec3 rows[3] = {b.right, b.up, -b.forward};
    for (int r = 0; r < 3; ++r) {
        v.m[0 * 4 + r] = rows[r].x;
        v.m[1 * 4 + r] = rows[r].y;
        v.m[2 * 4 + r] = rows[r].z;
        // Moves the camera to the origin: from (0, 0, -10) looking along +Z, the world origin
        // lands at view z = -10.
        v.m[3 * 4 + r] = -Dot(rows[r], b.position);
    }
    return v;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    Mat4 p;
    const float n = nearClipPlane, f = farClipPlane;
    // Either case would divide by zero or flip the image, so the untouched matrix is returned.
    if (aspect <= 0 || f == n) return p;
    if (orthographic) {
        const float t = orthographicSize, r = orthographicSize * aspect;
        p.m[0] = 1.0f / r;
        p.m[5] = 1.0f / t;
        p.m[10] = -2.0f / (f - n);
        p.m[14] = -(f + n) / (f - n);
        return p;
    }
    const float cot = 1.0f / std::tan(fieldOfView * 0.5f * kDegToRad);
    p.m[0] = cot / aspect;
    p.m[5] = cot;
    p.m[10] = -(f + n) / (f - n);
    // Puts -z into w, so the perspective divide is by distance ahead. With n = 1 and f = 3, view z
    // of -1 and -3 map to depths -1 and 1.
    p.m[11] = -1;
    p.m[14] = -2.0f * f * n / (f - n);
    p.m[15] = 0;
    return p;
}

}  // namespace engine
