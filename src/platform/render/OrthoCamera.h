#pragma once
// The world camera: looks at `position`, shows 2 * orthographicSize world
// units of height, optionally rolled by `rotation` degrees (counter-clockwise).
#include "platform/core/Math.h"

namespace hl {

struct OrthoCamera {
    Vec2 position;
    float orthographicSize = 5.0f;
    float rotation = 0.0f;
};

}  // namespace hl
