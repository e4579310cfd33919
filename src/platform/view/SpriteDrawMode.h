#pragma once
// How a sprite renderer fills its size: the sprite as drawn, repeated
// across the size, or 9-sliced to it.
#include "platform/core/FieldCodecDecl.h"

namespace hl {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

// Spelled as words in data: see SpriteDrawModeField.h.
template <>
struct FieldCodec<SpriteDrawMode>;

}  // namespace hl
