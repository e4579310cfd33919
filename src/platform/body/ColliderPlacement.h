#pragma once
// Where a collider's object sits in the frame of the body carrying it.
//
// The pose is composed from local transforms (object up to the body's
// object) rather than subtracted in world space, so a collider riding a
// moving body gets the very same shape every step and its contacts keep
// their warm start.
#include "platform/core/Math.h"

namespace hl {

class GameObject;

struct ColliderPlacement {
    const GameObject* object = nullptr;      // the collider's object
    const GameObject* bodyObject = nullptr;  // the object whose pose the body has

    // A point in the collider object's local space, in the body's frame.
    Vec2 toBody(Vec2 local) const;
    // Rotation of the collider object relative to the body, degrees.
    float angle() const;
    // Absolute world scale of the collider object (sizes and radii scale by it).
    Vec2 scale() const;
    float largestScale() const;
};

}  // namespace hl
