#pragma once
// How data writes a turn about the three axes: [x, y, z] in degrees; the
// field codec for the describing .cpp files.
#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "stage/platforms/EulerDegrees.h"

namespace hl {

template <>
struct FieldCodec<EulerDegrees> {
    static bool read(const nlohmann::json& j, EulerDegrees& f, LoadContext&, std::string& err) {
        if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number()) {
            f = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
            return true;
        }
        err = "expected [x, y, z] in degrees";
        return false;
    }
    static nlohmann::json write(const EulerDegrees& f, const SaveContext&) {
        return nlohmann::json::array({f.x, f.y, f.z});
    }
};

}  // namespace hl
