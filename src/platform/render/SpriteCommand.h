#pragma once
// One sprite renderer in the world: the object's transform plus the sprite's
// pivot and size, tinted, mirrored, optionally tiled, sliced or radially filled.
#include "platform/core/Math.h"

namespace hl {

struct Sprite;

struct SpriteCommand {
    const Sprite* sprite = nullptr;  // null draws nothing
    Vec2 position;                   // world position of the object
    float rotation = 0.0f;           // degrees, counter-clockwise
    Vec2 scale{1.0f, 1.0f};
    Color color;                     // tint, alpha included
    bool flipX = false;              // mirror about the pivot
    bool flipY = false;
    Vec2 uvOffset{0.0f, 0.0f};       // material main-texture offset (repeats)
    Vec2 uvScale{1.0f, 1.0f};        // material main-texture tiling
    float fillAmount = 1.0f;         // radial fill, clockwise from the top
    bool sliced = false;             // 9-slice using the sprite's borders
    Vec2 drawSize{0.0f, 0.0f};       // sliced size in world units; zero = sprite size
    int layer = 0;                   // sorting layer index
    int order = 0;                   // order in layer
};

}  // namespace hl
