/*
 * Reads a clip name from a bare string or an object's "clip" member, and writes the object form,
 * so "cat_meow" is saved as {"clip": "cat_meow"}.
 */
#include "flow/SoundInfo.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"

namespace hl {

bool FieldCodec<SoundInfo>::read(const nlohmann::json& j, SoundInfo& f, LoadContext&, std::string& err) {
    if (j.is_string()) {
        f.clip = j.get<std::string>();
        return true;
    }
    if (j.is_object()) {
        auto it = j.find("clip");
        // Checked before the assignment, so a failed read leaves f as it was.
        if (it == j.end() || !it->is_string()) {
            err = "expected {\"clip\": \"name\"}";
            return false;
        }
        f.clip = it->get<std::string>();
        return true;
    }
    err = "expected a clip name or {\"clip\": \"name\"}";
    return false;
}

nlohmann::json FieldCodec<SoundInfo>::write(const SoundInfo& f, const SaveContext&) {
    return nlohmann::json{{"clip", f.clip}};
}

}  // namespace hl
