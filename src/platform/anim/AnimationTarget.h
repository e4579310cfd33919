#pragma once
// What an animation clip drives on an object. The sprite component
// implements this; the Animator finds the first component of its object that
// does. Every value is the animation's own layer on top of the object:
// offset is added to the drawn position, scale multiplies it, rotation adds
// to it, colour tints it. Identity (no offset, scale 1, rotation 0, white) is
// what an animator writes back when a state leaves a channel unanimated.
#include <string>

#include "platform/core/Math.h"

namespace hl {

class AnimationTarget {
public:
    virtual ~AnimationTarget() = default;
    virtual void setSprite(const std::string& spriteName) = 0;
    virtual void setLocalOffset(Vec2 offset) = 0;
    virtual void setScale(Vec2 scale) = 0;
    virtual void setRotation(float degrees) = 0;
    virtual void setColor(Color color) = 0;
};

}  // namespace hl
