#pragma once
// A sprite as the game sees it: a region of an atlas page plus the size and
// pivot it has in the world. Sizes come from the drawing's own pixel size,
// so they are known even when nothing was rasterised (headless runs).
#include <string>

#include "platform/core/Math.h"
#include "platform/render/SpriteCoverage.h"

namespace hl {

struct TexturePage;
class SpriteAtlas;

// 9-slice borders in the drawing's pixels (left, bottom, right, top).
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    constexpr bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    std::string name;                // "<atlas name>/<sprite name>"
    Vec2 pixelSize;                  // the drawing's own size in pixels
    Vec2 size;                       // world units: pixelSize / pixelsPerUnit
    Vec2 pivot{0.5f, 0.5f};          // 0..1 of the sprite, (0,0) = bottom-left
    SpriteBorder border;
    float pixelsPerUnit = 100.0f;
    const TexturePage* page = nullptr;  // null: no texture (headless, or placeholder)
    Rect region;                     // texels inside the page, top-left origin
    bool placeholder = false;        // drawing failed to load: shown magenta
    SpriteCoverage coverage;         // where its paint is, read with the pixels (whole until then)
    const SpriteAtlas* atlas = nullptr;  // the atlas it belongs to (its pixels come and go with it)
};

}  // namespace hl
