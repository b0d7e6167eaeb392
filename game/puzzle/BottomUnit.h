#pragma once
// The floor tile of the board: one per cell, pooled by SceneBottom. A touch
// released on a tile becomes a claim request for its cell, unless input is
// held back (a claim being shown, a 2D control under the finger, another
// screen on top).
#include <string>

#include "engine/core/Component.h"
#include "game/puzzle/rules/Level.h"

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
};

}  // namespace pawtrove
