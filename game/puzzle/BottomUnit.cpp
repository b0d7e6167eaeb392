/*
 * Turns raw pointer presses and releases into claim requests for board cells. A press stores the
 * tile under it by pointer id, a release over the same tile queues a tap, and the next tile Update
 * judges the queue and passes accepted taps to the scene. The two static containers are shared by
 * all tiles, so it does not matter which tile's Update runs first.
 */
#include "game/puzzle/BottomUnit.h"
#include "engine/core/Globals.h"

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Physics.h"
#include "game/puzzle/board/CameraMgr.h"
#include "game/puzzle/board/SceneMgr.h"
#include "game/ui/UIManager.h"

namespace pawtrove {

namespace {

// The tile each pointer pressed, and the taps waiting to be judged.
std::map<int, engine::Ref<BottomUnit>> g_pressed;
std::vector<engine::Ref<BottomUnit>> g_released;

BottomUnit* BoardTileUnder(engine::Vec2 screenPos) {
    SceneMgr* scene = SceneMgr::Current();
    CameraMgr* cameras = scene ? scene->Camera() : nullptr;
    engine::Camera* camera = cameras ? cameras->BoardCamera() : nullptr;
    if (!camera || !camera->IsActive()) return nullptr;
    return BottomUnit::TileUnder(*camera, screenPos, engine::Device::ScreenWidth(),
                                 engine::Device::ScreenHeight());
}

}  // namespace

// The checks run from the most local hold to the widest, and the first that applies sets the
// reason. True means only that the scene was handed the cell, not that the claim was valid.
bool BottomUnit::OnTouchReleased(std::string& why) {
    if (LockInClickUI) {
        why = "a 2D control is pressed";
        return false;
    }
    if (!EnableClick) {
        why = "a claim is being shown";
        return false;
    }
    if (UIManager::TopUI() != "UIPlay") {
        why = "the play screen is not on top (" + UIManager::TopUI() + ")";
        return false;
    }
    SceneMgr* scene = SceneMgr::Current();
    if (!scene) {
        why = "no board";
        return false;
    }
    scene->OnBottomClick(BottomPos);
    return true;
}

BottomUnit* BottomUnit::TileUnder(const engine::Camera& camera, engine::Vec2 screenPos, int screenW,
                                  int screenH) {
    if (screenW <= 0 || screenH <= 0) return nullptr;
    engine::Ray ray = camera.ScreenPointToRay(screenPos, screenW, screenH);
    engine::RaycastHit3D hit;
    // The mask has just the floor layer's bit set, so objects on other layers cannot block the
    // ray.
    if (!engine::Physics::Raycast(ray, camera.farClipPlane, hit, 1u << SceneMgr::kFloorLayer)) return nullptr;
    BottomUnit* tile = hit.node ? hit.node->GetComponentInParent<BottomUnit>() : nullptr;
    return tile && tile->IsActiveAndEnabled() ? tile : nullptr;
}

void BottomUnit::OnPointerInput(bool down, engine::Vec2 screenPos, int pointerId) {
    if (down) {
        // A press that misses the floor stores an empty reference, so sliding onto a tile
        // afterwards does not count as a tap.
        g_pressed[pointerId] = BoardTileUnder(screenPos);
        return;
    }
    auto it = g_pressed.find(pointerId);
    // A release without a stored press, for example after ClearPointers, is dropped.
    if (it == g_pressed.end()) return;
    engine::Ref<BottomUnit> pressed = it->second;
    g_pressed.erase(it);
    if (pressed && BoardTileUnder(screenPos) == pressed.Get()) g_released.push_back(pressed);
}

void BottomUnit::ClearPointers() {
    g_pressed.clear();
    g_released.clear();
}

void BottomUnit::Update() {
    if (g_released.empty()) return;
    // Whichever tile updates first judges every tap of the frame.
    std::vector<engine::Ref<BottomUnit>> taps;
    // The queue is emptied before judging, so a later Update in the frame cannot handle the same
    // tap twice, and a tap queued meanwhile does not disturb this loop.
    taps.swap(g_released);
    for (auto& tile : taps) {
        std::string why;
        if (tile && !tile->OnTouchReleased(why)) engine::Log::Info("BottomUnit: tap ignored: " + why);
    }
}

namespace {
// The callback puts the flags back to their initial values and drops references to tiles, as these
// statics outlive any one board.
const bool kJoined = engine::Globals::Join("pawtrove::BottomUnit", [] {
    BottomUnit::LockInClickUI = false;
    BottomUnit::EnableClick = true;
    g_pressed.clear();
    g_released.clear();
});
}  // namespace

}  // namespace pawtrove
