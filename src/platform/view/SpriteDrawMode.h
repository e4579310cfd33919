#pragma once
// How a sprite renderer fills its size: the sprite as drawn, repeated
// across the size, or 9-sliced to it.
#include <array>

#include "platform/core/ChoiceCodec.h"

namespace hl {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

inline constexpr std::array<ChoiceName, 3> kSpriteDrawModeNames{{
    {"simple", 0}, {"sliced", 1}, {"tiled", 2}}};

template <>
struct FieldCodec<SpriteDrawMode> : ChoiceCodec<SpriteDrawMode, kSpriteDrawModeNames> {};

}  // namespace hl
