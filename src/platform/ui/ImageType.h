#pragma once
// How an Image fills its rectangle: the sprite stretched, 9-sliced, or
// radially filled (clockwise from the top, as cooldown and power dials read).
#include <array>

#include "platform/core/ChoiceCodec.h"

namespace hl {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };

inline constexpr std::array<ChoiceName, 3> kImageTypeNames{{{"simple", 0}, {"sliced", 1}, {"filled", 2}}};

template <>
struct FieldCodec<ImageType> : ChoiceCodec<ImageType, kImageTypeNames> {};

}  // namespace hl
