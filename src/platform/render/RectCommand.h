#pragma once
#include "platform/core/Math.h"
#include "platform/render/DrawSpace.h"

namespace hl {

// A filled, untextured rectangle (fades, bars, debug boxes).
struct RectCommand {
    Rect rect;  // bottom-left corner and size
    Color color;
    int layer = 0;
    int order = 0;
    DrawSpace space = DrawSpace::Canvas;
};

}  // namespace hl
