#pragma once
// A trigger or contact report produced by PhysicsWorld::step.
//
// Every touching pair gives two reports per step, one for each side: `self`
// is the collider being told, `other` the one it touches. A pair is a
// trigger pair when either collider is a trigger. Enter comes in the first
// step the pair touches, Stay in every following step while it touches, Exit
// in the first step it no longer does (also when a collider was disabled,
// removed, its body destroyed or made non-simulated).
//
// For contacts, `normal` is a unit vector pointing from `other` into `self`
// (a box resting on the ground is told (0, 1)), and `point` is a world point
// of the contact (the middle of the contact points). Exit keeps the values of
// the last touching step. Triggers carry zero for both.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/physics/ColliderRef.h"

namespace hl {

enum class PhysicsEventKind : std::uint8_t { Trigger, Contact };
enum class PhysicsEventPhase : std::uint8_t { Enter, Stay, Exit };

struct PhysicsEvent {
    PhysicsEventKind kind = PhysicsEventKind::Contact;
    PhysicsEventPhase phase = PhysicsEventPhase::Enter;
    ColliderRef self{};
    ColliderRef other{};
    Vec2 normal{};
    Vec2 point{};
};

const char* toString(PhysicsEventKind kind);
const char* toString(PhysicsEventPhase phase);

}  // namespace hl
