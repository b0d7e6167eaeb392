#pragma once
// Where a text sits in its rect: the canvas's Text (engine/ui/Text.h) says
// it and the text engine (engine/text/TextLayout.h) lays it out, so it lives
// below both.

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
