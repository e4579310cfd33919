#pragma once
// One entry of an animation's sound list: the clip an event index plays.
// In data: {"clip": "cat_meow"} or just "cat_meow".
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"

namespace hl {

struct SoundInfo {
    std::string clip;
};

template <>
struct FieldCodec<SoundInfo> {
    static bool read(const nlohmann::json& j, SoundInfo& f, LoadContext&, std::string& err) {
        if (j.is_string()) {
            f.clip = j.get<std::string>();
            return true;
        }
        if (j.is_object()) {
            auto it = j.find("clip");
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
    static nlohmann::json write(const SoundInfo& f, const SaveContext&) { return nlohmann::json{{"clip", f.clip}}; }
};

}  // namespace hl
