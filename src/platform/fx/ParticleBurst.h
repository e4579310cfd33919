#pragma once
// A number of particles emitted at once at a moment of the system's cycle:
//   {"time": 0, "count": 12}
#include "platform/core/FieldCodecDecl.h"

namespace hl {

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 0;
    constexpr bool operator==(const ParticleBurst&) const = default;
};

template <>
struct FieldCodec<ParticleBurst>;  // FxFields.h

}  // namespace hl
