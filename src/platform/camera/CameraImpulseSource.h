#pragma once
// Fires camera shakes. Each GenerateImpulse starts one shake on every live
// CameraBrain, on game time: a frozen game holds the shake where it is.
//
//   source->attackTime = 0.25f; source->sustainTime = 1; source->decayTime = 0.25f;
//   source->GenerateImpulse(2);
//
// Strength: a shake of force f moves the camera by up to f * gain world
// units on each axis (gain 0.1: force 10 shakes by one world unit, a tenth
// of the height of a size-5 view).
#include "platform/core/ComponentDecl.h"

namespace hl {

struct CameraImpulse;

class CameraImpulseSource : public Component {
public:
    float attackTime = 0.0f;
    float sustainTime = 0.2f;
    float decayTime = 0.3f;
    float force = 1.0f;       // used by the operation without an argument
    float gain = 0.1f;        // world units of shake per unit of force
    float frequency = 15.0f;  // how fast the shake wobbles (changes per second)

    static void describe(TypeBuilder<CameraImpulseSource>& t);

    void GenerateImpulse(float strength);
    void GenerateImpulse() { GenerateImpulse(force); }

    // The shake a call would fire now (seed drawn from the engine's Random).
    CameraImpulse makeImpulse(float strength) const;
};

}  // namespace hl
