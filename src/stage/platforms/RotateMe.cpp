/*
 * Spins an object at a rate that depends on which of the player's ability slots is active and
 * running. Each frame picks the rate, adds to the angles turned so far, and rebuilds rotation and
 * scale from the values saved at start, so rounding errors do not build up in the object itself.
 */
#include "stage/platforms/RotateMe.h"

#include <cmath>

#include "flow/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "player/PlayerController.h"
#include "stage/platforms/EulerDegreesField.h"

namespace hl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Keeps the sign: 370 becomes 10 and -370 becomes -10.
float wrapDegrees(float a) { return std::fmod(a, 360.0f); }

}  // namespace

void RotateMe::describe(TypeBuilder<RotateMe>& t) {
    t.field("rotate", &RotateMe::rotate)
        .runtimeField("rotateCurrent", &RotateMe::rotateCurrent)
        .runtimeField("turned", &RotateMe::turned);
}

void RotateMe::start() {
    rotateCurrent = rotate;
    baseRotation_ = gameObject().localRotation();
    baseScale_ = gameObject().localScale();
}

// Factors are applied to rotate, not to rotateCurrent, so they do not compound from frame to
// frame.
void RotateMe::pickRate() {
    if (!Game::manager()) return;
    const PlayerController* p = Game::player();
    if (!p) return;
    // The brown chicken's slot wins over the blue one's; with neither on
    // the chicken the rate stays as it was.
    if (p->isSlotActive(PlayerController::kFutureSlot))
        rotateCurrent = p->isSlotAbilityRunning(PlayerController::kFutureSlot) ? rotate * kFutureFactor : rotate;
    else if (p->isSlotActive(PlayerController::kTimeFasterSlot))
        rotateCurrent = p->isSlotAbilityRunning(PlayerController::kTimeFasterSlot) ? rotate * kTimeFasterFactor : rotate;
}

void RotateMe::update() {
    pickRate();
    const float dt = static_cast<float>(engine().clock().delta());
    if (dt == 0.0f) return;
    turned = {wrapDegrees(turned.x + rotateCurrent.x * dt), wrapDegrees(turned.y + rotateCurrent.y * dt),
              wrapDegrees(turned.z + rotateCurrent.z * dt)};
    GameObject& o = gameObject();
    o.setLocalRotation(baseRotation_ + turned.z);
    // Turns about x and y are drawn by squashing a flat picture: 60 degrees about y halves its
    // width, and 180 mirrors it.
    if (turned.x != 0.0f || turned.y != 0.0f)
        o.setLocalScale({baseScale_.x * std::cos(turned.y * kPi / 180.0f), baseScale_.y * std::cos(turned.x * kPi / 180.0f)});
}

}  // namespace hl
