#pragma once
// How scene and prefab files spell a sprite's draw mode ("simple", "sliced",
// "tiled"); the field codec for the describing .cpp files.
#include <array>

#include "platform/core/ChoiceCodec.h"
#include "platform/view/SpriteDrawMode.h"

namespace hl {

inline constexpr std::array<ChoiceName, 3> kSpriteDrawModeNames{{
    {"simple", 0}, {"sliced", 1}, {"tiled", 2}}};

template <>
struct FieldCodec<SpriteDrawMode> : ChoiceCodec<SpriteDrawMode, kSpriteDrawModeNames> {};

}  // namespace hl
