#pragma once
// What a Shape draws: a filled box or a polyline through its points.
#include "platform/core/FieldCodecDecl.h"

namespace hl {

enum class ShapeKind { Box = 0, Line = 1 };

// Spelled as words in data: see ShapeKindField.h.
template <>
struct FieldCodec<ShapeKind>;

}  // namespace hl
