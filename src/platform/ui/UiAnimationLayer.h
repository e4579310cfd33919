#pragma once
// The animation's layer on a UI widget, for widgets an Animator drives. It
// sits on top of the widget's own values so layout, tweens and code setting
// the colour keep working under an animation: offset (canvas units) moves the
// rectangle, scale grows it about its pivot, rotation turns it about the pivot,
// colour tints it. The channels are written only through AnimationTarget; the
// widget answers setSprite itself.
#include "platform/anim/AnimationTarget.h"
#include "platform/core/Math.h"

namespace hl {

class UiAnimationLayer : public AnimationTarget {
public:
    Vec2 animationOffset() const { return offset_; }
    Vec2 animationScale() const { return scale_; }
    float animationRotation() const { return rotation_; }
    Color animationTint() const { return tint_; }

    // `rect` moved by the offset and scaled about `pivot` (0..1 of the rect).
    Rect animatedRect(const Rect& rect, Vec2 pivot) const {
        const Vec2 p{rect.x + rect.w * pivot.x, rect.y + rect.h * pivot.y};
        const float w = rect.w * scale_.x, h = rect.h * scale_.y;
        return {p.x - w * pivot.x + offset_.x, p.y - h * pivot.y + offset_.y, w, h};
    }
    Color tinted(Color c) const { return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a}; }

private:
    void setLocalOffset(Vec2 offset) final { offset_ = offset; }
    void setScale(Vec2 scale) final { scale_ = scale; }
    void setRotation(float degrees) final { rotation_ = degrees; }
    void setColor(Color tint) final { tint_ = tint; }

    Vec2 offset_{0.0f, 0.0f};
    Vec2 scale_{1.0f, 1.0f};
    float rotation_ = 0.0f;
    Color tint_ = Color::white();
};

}  // namespace hl
