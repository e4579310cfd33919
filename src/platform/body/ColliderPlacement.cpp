/*
 * Converts points, angles and sizes from a collider object's local space into the frame of the
 * body that carries it. When the object sits under the body's object, the pose is built from local
 * transforms on the way up; otherwise the methods go through world space.
 */
#include "platform/body/ColliderPlacement.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace hl {

namespace {
Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool isAncestorOrSelf(const GameObject* ancestor, const GameObject* o) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

Vec2 ColliderPlacement::toBody(Vec2 local) const {
    if (!object) return local;
    if (!bodyObject || !isAncestorOrSelf(bodyObject, object)) {
        // Not under the body (should not happen): go through world space.
        Vec2 world = object->transformPoint(local);
        if (!bodyObject) return world;
        return rotate(world - bodyObject->position(), -bodyObject->rotation());
    }
    Vec2 q = local;
    for (const GameObject* o = object; o != bodyObject; o = o->parent()) {
        // Scale, then rotate, then move: the order in which a parent places its child.
        Vec2 s = o->localScale();
        q = rotate({q.x * s.x, q.y * s.y}, o->localRotation()) + o->localPosition();
    }
    // The body has the object's position and rotation but not its scale.
    Vec2 s = bodyObject->lossyScale();
    // With body scale 2, a child at x 1 and a point at local x 0.5, the walk gives 1.5 and this
    // gives 3.
    return {q.x * s.x, q.y * s.y};
}

float ColliderPlacement::angle() const {
    float a = 0.0f;
    if (!object) return a;
    if (!bodyObject || !isAncestorOrSelf(bodyObject, object))
        return object->rotation() - (bodyObject ? bodyObject->rotation() : 0.0f);
    for (const GameObject* o = object; o != bodyObject; o = o->parent()) a += o->localRotation();
    return a;
}

Vec2 ColliderPlacement::scale() const {
    if (!object) return {1.0f, 1.0f};
    Vec2 s = object->lossyScale();
    // A mirrored object with scale -2 still has size 2; toBody keeps the sign.
    return {std::fabs(s.x), std::fabs(s.y)};
}

float ColliderPlacement::largestScale() const {
    Vec2 s = scale();
    return std::max(s.x, s.y);
}

}  // namespace hl
