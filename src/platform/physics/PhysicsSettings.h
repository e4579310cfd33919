#pragma once
// World-wide settings, fixed for the life of a world except gravity.
#include "platform/core/Math.h"

namespace hl {

struct PhysicsSettings {
    Vec2 gravity{0.0f, -9.81f};
    float fixedStep = 0.02f;     // the physics step the game loop should call step() with
    int velocityIterations = 8;
    int positionIterations = 3;
};

}  // namespace hl
