#pragma once
// One entry of an animation's sound list: the clip an event index plays.
// In data: {"clip": "cat_meow"} or just "cat_meow".
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldCodecDecl.h"

namespace hl {

struct SoundInfo {
    std::string clip;
};

template <>
struct FieldCodec<SoundInfo> {
    static bool read(const nlohmann::json& j, SoundInfo& f, LoadContext& ctx, std::string& err);
    static nlohmann::json write(const SoundInfo& f, const SaveContext& ctx);
};

}  // namespace hl
