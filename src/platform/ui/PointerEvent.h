#pragma once
#include "platform/core/Math.h"

namespace hl {

// One finger (or the mouse, fingerId kMouse) at a canvas position.
struct PointerEvent {
    static constexpr int kMouse = -1;
    int fingerId = kMouse;
    Vec2 position{};
};

}  // namespace hl
