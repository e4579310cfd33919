#pragma once
// A line or trail renderer: a polyline (points handed to DrawList::addLine)
// with a width and colour that may change from the first point to the last.
#include "platform/core/Math.h"
#include "platform/render/DrawSpace.h"

namespace hl {

struct Sprite;

struct LineCommand {
    float widthStart = 0.1f;
    float widthEnd = 0.1f;
    Color colorStart;
    Color colorEnd;
    const Sprite* sprite = nullptr;  // null: plain colour
    float tilesPerUnit = 0.0f;       // texture repeats per unit of length; 0 stretches it once
    bool loop = false;               // join the last point back to the first
    int layer = 0;
    int order = 0;
    DrawSpace space = DrawSpace::World;
};

}  // namespace hl
