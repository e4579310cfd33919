#pragma once
// A value picked at random between two bounds for each particle. Data may
// give one number (both bounds) or [min, max].
#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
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
struct FieldCodec<FloatRange> {
    static bool read(const nlohmann::json& j, FloatRange& f, LoadContext&, std::string& err) {
        if (j.is_number()) {
            f = FloatRange(j.get<float>());
            return true;
        }
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            f = {j[0].get<float>(), j[1].get<float>()};
            return true;
        }
        err = "expected a number or [min, max]";
        return false;
    }
    static nlohmann::json write(const FloatRange& f, const SaveContext&) {
        return nlohmann::json::array({f.min, f.max});
    }
};

}  // namespace hl
