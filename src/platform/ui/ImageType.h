#pragma once
// How an Image fills its rectangle: the sprite stretched, 9-sliced, or
// radially filled (clockwise from the top, as cooldown and power dials read).
#include "platform/core/FieldCodecDecl.h"

namespace hl {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };

// Spelled as words in data: see ImageTypeField.h.
template <>
struct FieldCodec<ImageType>;

}  // namespace hl
