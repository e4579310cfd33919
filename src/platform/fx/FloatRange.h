#pragma once
// A value picked at random between two bounds for each particle. Data may
// give one number (both bounds) or [min, max].
#include "platform/core/FieldCodecDecl.h"
#include "platform/core/Random.h"

namespace hl {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr FloatRange() = default;
    constexpr FloatRange(float both) : min(both), max(both) {}  // NOLINT: a plain number is a fixed range
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    constexpr bool operator==(const FloatRange&) const = default;

    // Draws from the generator only when the bounds differ, so fixed values
    // leave the random stream alone.
    float pick(Random& random) const { return min == max ? min : random.range(min, max); }
};

template <>
struct FieldCodec<FloatRange>;  // FxFields.h

}  // namespace hl
