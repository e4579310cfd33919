#pragma once
// What a ray or circle cast from game code hit.
#include "platform/core/Math.h"

namespace hl {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    GameObject* object = nullptr;        // the collider's object
    Rigidbody2D* rigidbody = nullptr;    // the body it belongs to, if any
    Vec2 point{};
    Vec2 normal{};                       // pointing back at the caster
    float distance = 0.0f;
};

}  // namespace hl
