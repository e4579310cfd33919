/*
 * Converts effect settings between JSON and their C++ types. Choice words go through a shared
 * codec driven by name tables, while ranges and bursts have their own read and write pairs. Those
 * two readers check the JSON shape first, and on a mismatch set err, return false and leave the
 * target unchanged.
 */
#pragma once
// How scene and prefab files spell the effect components' fields: the
// choice words ("world", "tile", "wholeSheet"), a random range (one number or
// [min, max]) and a burst ({"time": 0, "count": 12}). Only the describing
// .cpp files include this.
#include <array>

#include <nlohmann/json.hpp>

#include "platform/core/ChoiceCodec.h"
#include "platform/core/FieldCodec.h"
#include "platform/fx/FloatRange.h"
#include "platform/fx/FxChoices.h"
#include "platform/fx/ParticleBurst.h"

namespace hl {

// The numbers must equal the enum values in FxChoices.h, since the tables state them separately.
inline constexpr std::array<ChoiceName, 2> kSimulationSpaceNames{{{"local", 0}, {"world", 1}}};
inline constexpr std::array<ChoiceName, 2> kLineTextureModeNames{{{"stretch", 0}, {"tile", 1}}};
inline constexpr std::array<ChoiceName, 2> kSheetAnimationNames{{{"singleRow", 0}, {"wholeSheet", 1}}};

template <>
struct FieldCodec<SimulationSpace> : ChoiceCodec<SimulationSpace, kSimulationSpaceNames> {};
template <>
struct FieldCodec<LineTextureMode> : ChoiceCodec<LineTextureMode, kLineTextureModeNames> {};
template <>
struct FieldCodec<SheetAnimation> : ChoiceCodec<SheetAnimation, kSheetAnimationNames> {};

template <>
struct FieldCodec<FloatRange> {
    static bool read(const nlohmann::json& j, FloatRange& f, LoadContext&, std::string& err) {
        if (j.is_number()) {
            // A plain 3 sets both bounds to 3, so pick returns 3 without drawing a random number.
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
        // Writes the pair even for a fixed value: 3 is saved as [3, 3], which reads back as an
        // equal range.
        return nlohmann::json::array({f.min, f.max});
    }
};

template <>
struct FieldCodec<ParticleBurst> {
    static bool read(const nlohmann::json& j, ParticleBurst& f, LoadContext&, std::string& err) {
        // The count must be stored as an integer, so 12.0 is refused. A missing time is accepted
        // and becomes 0, but one of another type is an error.
        if (j.is_object() && j.contains("count") && j["count"].is_number_integer() &&
            (!j.contains("time") || j["time"].is_number())) {
            f.count = j["count"].get<int>();
            f.time = j.value("time", 0.0f);
            return true;
        }
        err = "expected {\"time\": seconds, \"count\": whole number}";
        return false;
    }
    static nlohmann::json write(const ParticleBurst& f, const SaveContext&) {
        return {{"time", f.time}, {"count", f.count}};
    }
};

}  // namespace hl
