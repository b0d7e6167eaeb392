#pragma once
// The drawing layers of screens. A screen's layer decides its place in the
// stack of shown screens: a higher layer always sits above a lower one,
// whatever was shown last. Screens that set no layer keep 0, below Low.
#include <cstdint>

namespace pawtrove {

enum class UILayer : int32_t {
    Low = 1,
    Middle = 50,
    High = 500,
};

}  // namespace pawtrove
