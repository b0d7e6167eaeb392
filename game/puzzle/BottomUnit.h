#pragma once
// The floor tile of the board. Only its input lock lives here for now; the
// tile component itself (its cell, touch handling, the EnableClick flag)
// grows in this file when the board is built.

namespace pawtrove {

class BottomUnit {
  public:
    // True while a finger is down on a 2D control (set by UIEventManager on
    // pointer down, cleared one tween update after pointer up), so the same
    // touch does not also claim the cell beneath the control.
    static inline bool LockInClickUI = false;
};

}  // namespace pawtrove
