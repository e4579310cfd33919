#pragma once
// A UI image or raw image: a rectangle with a sprite (or plain colour when
// the sprite is null). In canvas space the rect is in reference units.
#include "platform/core/Math.h"
#include "platform/render/DrawSpace.h"

namespace hl {

struct Sprite;

struct QuadCommand {
    const Sprite* sprite = nullptr;
    Rect rect;                       // bottom-left corner and size, before rotation
    Vec2 pivot{0.5f, 0.5f};          // rotation centre, 0..1 of the rect
    float rotation = 0.0f;           // degrees, counter-clockwise
    Color color;
    bool flipX = false;
    bool flipY = false;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // raw-image texture window (x,y offset, w,h tiling)
    float fillAmount = 1.0f;         // radial fill, clockwise from the top
    bool sliced = false;             // 9-slice using the sprite's borders
    float borderScale = 1.0f;        // rect units per sprite border pixel
    int layer = 0;
    int order = 0;
    DrawSpace space = DrawSpace::Canvas;
};

}  // namespace hl
