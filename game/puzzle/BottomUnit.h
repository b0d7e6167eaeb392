#pragma once
// The floor tile of the board: one per cell, pooled by SceneBottom. A touch
// released on a tile becomes a claim request for its cell, unless input is
// held back (a claim being shown, a 2D control under the finger, another
// screen on top).
//
// Real touches arrive as raw pointer input (OnPointerInput, fed by the
// application before the 2D event system has handled the same input). A
// press and a release of one pointer are each cast from the board camera
// onto the floor; a release over the tile the press began on is a tap of
// that tile. The tap is judged in the next tile Update of the frame, after
// the 2D controls have seen the press and raised LockInClickUI, so one
// touch never both presses a button and claims the cell beneath it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/puzzle/rules/Level.h"

namespace engine {
class Camera;
}

namespace pawtrove {

class BottomUnit : public engine::Component {
  public:
    const char* TypeName() const override { return "BottomUnit"; }

    // True while a finger is down on a 2D control (set by UIEventManager on
    // pointer down, cleared one tween update after pointer up), so the same
    // touch does not also claim the cell beneath the control.
    static inline bool LockInClickUI = false;
    // False while a claim is being shown: the board waits for the answer.
    static inline bool EnableClick = true;

    // The tile's cell, set when the floor is laid.
    GameLevel::CellPos BottomPos;

    // A touch that began on this tile was released on it. True when it
    // reached the board's turn cycle; otherwise `why` says what held it back.
    bool OnTouchReleased(std::string& why);

    // Raw pointer input in screen pixels (origin top-left): a press (down)
    // or a release of one pointer. Moves do not matter: a touch counts as a
    // tap of the tile under both its press and its release.
    static void OnPointerInput(bool down, engine::Vec2 screenPos, int pointerId);
    // The live floor tile under a screen point, seen through a camera;
    // nullptr when the ray meets no tile first.
    static BottomUnit* TileUnder(const engine::Camera& camera, engine::Vec2 screenPos, int screenW,
                                 int screenH);
    // Forgets presses and taps not yet judged (tests, a board rebuilt).
    static void ClearPointers();

    void Update() override;
};

}  // namespace pawtrove
