#pragma once
// What a trigger or contact hook is told about the other side.
#include <string>

#include "platform/core/Math.h"

namespace hl {

class Component;
class GameObject;

struct ContactReport {
    Component* otherCollider = nullptr;  // the other object's collider component
    GameObject* otherObject = nullptr;
    Component* ownCollider = nullptr;    // which of our colliders was touched
    Vec2 normal{};  // contact normal pointing from the other collider into ours
    Vec2 point{};   // a world contact point (contacts only)
    const std::string& otherTag() const;
};

}  // namespace hl
