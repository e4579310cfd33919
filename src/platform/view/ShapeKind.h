#pragma once
// What a Shape draws: a filled box or a polyline through its points.
#include <array>

#include "platform/core/ChoiceCodec.h"

namespace hl {

enum class ShapeKind { Box = 0, Line = 1 };

inline constexpr std::array<ChoiceName, 3> kShapeKindNames{{{"box", 0}, {"line", 1}, {"rect", 0}}};

template <>
struct FieldCodec<ShapeKind> : ChoiceCodec<ShapeKind, kShapeKindNames> {};

}  // namespace hl
