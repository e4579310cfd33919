#pragma once
// A turn about the three axes, in degrees (a rate of spin, or how far it has
// turned). Data writes it [x, y, z].
#include "platform/core/FieldCodecDecl.h"

namespace hl {

struct EulerDegrees {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    constexpr bool operator==(const EulerDegrees&) const = default;
    constexpr EulerDegrees operator*(float k) const { return {x * k, y * k, z * k}; }
};

// Read from [x, y, z]: see EulerDegreesField.h.
template <>
struct FieldCodec<EulerDegrees>;

}  // namespace hl
