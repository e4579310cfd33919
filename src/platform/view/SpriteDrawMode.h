#pragma once
// How a sprite renderer fills its size: the sprite as drawn, repeated
// across the size, or 9-sliced to it.
#include <array>

#include "platform/core/FieldCodec.h"
#include "platform/view/NamedChoice.h"

namespace hl {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

inline constexpr std::array<ChoiceName, 3> kSpriteDrawModeNames{{
    {"simple", 0}, {"sliced", 1}, {"tiled", 2}}};

template <>
struct FieldCodec<SpriteDrawMode> {
    static bool read(const nlohmann::json& j, SpriteDrawMode& f, LoadContext&, std::string& err) {
        int v = 0;
        if (!readChoice(j, kSpriteDrawModeNames, v, err)) return false;
        f = static_cast<SpriteDrawMode>(v);
        return true;
    }
    static nlohmann::json write(const SpriteDrawMode& f, const SaveContext&) {
        return std::string(choiceName(kSpriteDrawModeNames, static_cast<int>(f)));
    }
};

}  // namespace hl
