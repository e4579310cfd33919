#pragma once
// How scene and prefab files spell a text anchor ("top-left", "center",
// "bottom-right", or the number 0..8); the field codec of every component
// that has one.
#include <array>

#include "platform/core/ChoiceCodec.h"
#include "platform/render/TextAnchor.h"

namespace hl {

inline constexpr std::array<ChoiceName, 12> kTextAnchorNames{{
    {"top-left", 0}, {"top", 1}, {"top-right", 2},
    {"left", 3}, {"center", 4}, {"right", 5},
    {"bottom-left", 6}, {"bottom", 7}, {"bottom-right", 8},
    {"middle", 4}, {"top-center", 1}, {"bottom-center", 7}}};

template <>
struct FieldCodec<TextAnchor> : ChoiceCodec<TextAnchor, kTextAnchorNames> {};

}  // namespace hl
