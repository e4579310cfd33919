#pragma once
// Draws one sprite at its object's transform (world position, rotation and
// lossy scale; a negative scale mirrors). Sprites are named
// "<atlas>/<sprite>", e.g. "chicken_white/idle_0".
//
//   {"type": "SpriteRenderer", "sprite": "farm/grass_top", "sortingLayer": "Ground",
//    "drawMode": "tiled", "size": [12, 1]}
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/view/SpriteDrawMode.h"

namespace hl {

struct Sprite;
class SpriteLibrary;

class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1.0f, 1.0f};               // world units, for sliced and tiled
    Vec2 materialOffset{0.0f, 0.0f};     // main-texture offset (scrolling repeats)
    Vec2 materialTiling{1.0f, 1.0f};     // main-texture repeats

    static void describe(TypeBuilder<SpriteRenderer>& t);

    // For code that swaps frames (animation): the name is looked up when drawn.
    void setSprite(std::string fullName);
    const std::string& spriteName() const { return sprite; }

    // The drawn sprite, or null when the name is empty or unknown (an unknown
    // name is logged once, naming the object).
    const Sprite* resolve(const SpriteLibrary& library, std::uint64_t libraryVersion);
    // The drawn size in world units before the transform (zero without a sprite).
    Vec2 drawnSize(const Sprite* s) const;

private:
    std::string resolvedName_;
    std::uint64_t resolvedVersion_ = 0;
    const Sprite* resolved_ = nullptr;
    std::string reportedName_;
};

}  // namespace hl
