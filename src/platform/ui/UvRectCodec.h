/*
 * Converts a Rect to and from a four-number JSON array, checking the whole array before the target
 * is assigned.
 */
#pragma once
// A raw image's texture window in data: [x, y, w, h].
#include "platform/core/FieldCodec.h"

namespace hl {

template <>
struct FieldCodec<Rect> {
    static bool read(const nlohmann::json& j, Rect& f, LoadContext&, std::string& err) {
        if (j.is_array() && j.size() == 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
            j[3].is_number()) {
            f = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
            return true;
        }
        // A wrong length such as [0, 0, 1] or a non-number ends here, with f left as it was.
        err = "expected [x, y, w, h]";
        return false;
    }
    static nlohmann::json write(const Rect& f, const SaveContext&) {
        return nlohmann::json::array({f.x, f.y, f.w, f.h});
    }
};

}  // namespace hl
