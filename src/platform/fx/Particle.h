#pragma once
// One live particle. Position and velocity are in the system's simulation
// space (relative to the emitter when local, world units when world).
#include "platform/core/Math.h"

namespace hl {

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float rotation = 0.0f;   // degrees
    float size = 1.0f;       // start size, before the size-over-lifetime curve
    Color color;             // start colour
    float age = 0.0f;        // seconds lived
    float lifetime = 1.0f;   // seconds it lives
    int sheetRow = 0;        // texture-sheet row (single-row animation)
};

}  // namespace hl
