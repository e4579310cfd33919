#pragma once
// Everything a body starts with. Units: metres, seconds, degrees, kilograms.
#include <cstdint>

#include "platform/core/Math.h"

namespace hl {

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position{};
    float rotation = 0.0f;          // degrees, counter-clockwise
    Vec2 velocity{};
    float angularVelocity = 0.0f;   // degrees per second
    float gravityScale = 1.0f;
    // Objects are tuned with a set mass (jump impulses assume it), so the mass
    // is 1 kg whatever the collider sizes unless autoMass asks for the
    // density-based mass of the colliders.
    float mass = 1.0f;
    bool autoMass = false;
    float drag = 0.0f;              // linear damping
    float angularDrag = 0.05f;      // angular damping
    bool fixedRotation = false;
    bool bullet = false;            // continuous collision against other moving bodies
    bool simulated = true;          // false: no motion, no contacts, invisible to queries
    bool allowSleep = true;
    std::uint64_t userId = 0;       // the owning object, opaque to physics
};

}  // namespace hl
