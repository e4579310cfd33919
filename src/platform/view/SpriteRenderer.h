#pragma once
// Draws one sprite at its object's transform (world position, rotation and
// lossy scale; a negative scale mirrors). Sprites are named
// "<atlas>/<sprite>", e.g. "chicken_white/idle_0".
//
//   {"type": "SpriteRenderer", "sprite": "farm/grass_top", "sortingLayer": "Ground",
//    "drawMode": "tiled", "size": [12, 1]}
//
// An Animator on the same object drives it: clip frames swap the sprite and
// the clip's curves sit on top of the object (offset moves the drawing, scale
// multiplies, rotation adds, colour tints), so code that places the object or
// sets `color` keeps working under an animation.
#include <string>

#include "platform/anim/AnimationTarget.h"
#include "platform/core/ComponentDecl.h"
#include "platform/view/Drawable.h"
#include "platform/view/SpriteDrawMode.h"

namespace hl {

struct Sprite;
class SpriteLibrary;

class SpriteRenderer : public Component, public AnimationTarget, public Drawable {
public:
    std::string sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1.0f, 1.0f};               // world units, for sliced and tiled
    Color materialColor;                 // material colour, multiplies `color`
    Vec2 materialOffset{0.0f, 0.0f};     // main-texture offset (scrolling repeats)
    Vec2 materialTiling{1.0f, 1.0f};     // main-texture repeats

    static void describe(TypeBuilder<SpriteRenderer>& t);

    // For code that swaps frames (animation): the name is looked up when drawn.
    void setSprite(const std::string& fullName) override;
    const std::string& spriteName() const { return sprite; }

    // The drawn sprite, or null when the name is empty or unknown (an unknown
    // name is logged once, naming the object).
    const Sprite* resolve(const SpriteLibrary& library, std::uint64_t libraryVersion);
    // The drawn size in world units before the transform (zero without a sprite).
    Vec2 drawnSize(const Sprite* s) const;

    // The animation's layer, identity when nothing animates the object.
    Vec2 animationOffset() const { return animOffset_; }
    Vec2 animationScale() const { return animScale_; }
    float animationRotation() const { return animRotation_; }
    Color animationTint() const { return animTint_; }
    // `color` under the animation's tint and the material colour.
    Color drawnColor() const;
    // Where the sprite is drawn: the object's world position moved by the
    // animation offset, taken in the parent's space like a local position.
    Vec2 drawnPosition() const;

    void collectDraws(DrawContext& ctx) override;

private:
    // Only the Animator writes these, through AnimationTarget; game code sets
    // the transform and `color` itself.
    void setLocalOffset(Vec2 offset) override { animOffset_ = offset; }
    void setScale(Vec2 scale) override { animScale_ = scale; }
    void setRotation(float degrees) override { animRotation_ = degrees; }
    void setColor(Color tint) override { animTint_ = tint; }

    Vec2 animOffset_{0.0f, 0.0f};
    Vec2 animScale_{1.0f, 1.0f};
    float animRotation_ = 0.0f;
    Color animTint_ = Color::white();
    std::string resolvedName_;
    std::uint64_t resolvedVersion_ = 0;
    const Sprite* resolved_ = nullptr;
    std::string reportedName_;
};

}  // namespace hl
