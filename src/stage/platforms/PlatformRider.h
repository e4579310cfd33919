#pragma once
// The chicken rides what it stands on. It walks by moving its body a step at
// a time and its collider has no friction, so a platform moving along would
// slide away under its feet; instead the platform hands the chicken its own
// step along, before the physics step in which both move. Up and down is left
// to the physics: a rising platform pushes the chicken up, and one going down
// gives the chicken its downward speed so it does not fall behind.
//
// "Standing on" is the chicken's own ground rule: its ground probe (the
// circle it jumps from) touches a solid collider of the piece. A chicken
// rising faster than the piece (or rising at all off one that goes down) is
// jumping off and is left alone.
#include "platform/core/Math.h"

namespace hl {

class GameObject;

namespace platformRider {

// Rising this much faster than a rising piece, or this fast off a still or
// sinking one (units per second), is a jump, not a ride.
inline constexpr float kJumpingOffSpeed = 1.0f;

// Does the stage chicken stand on `piece` (one of its colliders or its children's)?
bool isStandingOn(const GameObject& piece);
// Takes the stage chicken along when it stands on `piece`, which moves by
// `step` during the next `stepSeconds`; true if it was carried.
bool carry(const GameObject& piece, Vec2 step, float stepSeconds);

}  // namespace platformRider
}  // namespace hl
