#pragma once
// What a background layer moves: the texture inside its picture (MAIN, a
// scrolling repeat) or the layer itself within limits (SUB, a panning layer).
#include "platform/core/FieldCodecDecl.h"

namespace hl {

enum class BackgroundType { MAIN = 0, SUB = 1 };

// Spelled "MAIN" / "SUB" (or 0 / 1) in data: see BackgroundTypeField.h.
template <>
struct FieldCodec<BackgroundType>;

}  // namespace hl
