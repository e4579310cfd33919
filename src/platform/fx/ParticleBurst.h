#pragma once
// A number of particles emitted at once at a moment of the system's cycle:
//   {"time": 0, "count": 12}
#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"

namespace hl {

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 0;
    constexpr bool operator==(const ParticleBurst&) const = default;
};

template <>
struct FieldCodec<ParticleBurst> {
    static bool read(const nlohmann::json& j, ParticleBurst& f, LoadContext&, std::string& err) {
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
