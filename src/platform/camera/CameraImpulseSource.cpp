/*
 * Turns the component's shake settings into one CameraImpulse value and hands that same value to
 * each enabled CameraBrain. GenerateImpulse fetches the brains first, then builds the shake
 * through makeImpulse, which stamps it with the current clock time and a freshly drawn seed.
 */
#include "platform/camera/CameraImpulseSource.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraImpulse.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace hl {

void CameraImpulseSource::describe(TypeBuilder<CameraImpulseSource>& t) {
    t.field("attackTime", &CameraImpulseSource::attackTime)
        .field("sustainTime", &CameraImpulseSource::sustainTime)
        .field("decayTime", &CameraImpulseSource::decayTime)
        .field("force", &CameraImpulseSource::force)
        .field("gain", &CameraImpulseSource::gain)
        .field("frequency", &CameraImpulseSource::frequency)
        .operation("GenerateImpulse", [](CameraImpulseSource& s, const OperationArg& a) {
            // Called by name without an argument (a delayed call, a button), the source's own force is used.
            s.GenerateImpulse(a.floatValue != 0.0f ? a.floatValue : s.force);
        });
}

CameraImpulse CameraImpulseSource::makeImpulse(float strength) const {
    CameraImpulse i;
    i.startTime = engine().clock().time();
    i.attack = attackTime;
    i.sustain = sustainTime;
    i.decay = decayTime;
    const float amplitude = strength * gain;
    // Only the size of strength * gain counts: strength -10 with gain 0.1 gives amplitude 1, just
    // as +10 does. A NaN product fails both comparisons and becomes 0.
    i.amplitude = amplitude > 0.0f ? amplitude : (amplitude < 0.0f ? -amplitude : 0.0f);
    i.frequency = frequency;
    i.seed = engine().random().next();
    return i;
}

void CameraImpulseSource::GenerateImpulse(float strength) {
    const std::vector<CameraBrain*> brains = CameraBrain::enabledBrains();
    // Leaving before makeImpulse means no random number is drawn when nothing can shake.
    if (brains.empty()) return;
    const CameraImpulse impulse = makeImpulse(strength);
    for (CameraBrain* b : brains) b->addImpulse(impulse);
}

}  // namespace hl
