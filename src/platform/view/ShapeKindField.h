#pragma once
// How scene and prefab files spell a shape's kind ("box", "line"; "rect" is
// an old name of the box); the field codec for the describing .cpp files.
#include <array>

#include "platform/core/ChoiceCodec.h"
#include "platform/view/ShapeKind.h"

namespace hl {

inline constexpr std::array<ChoiceName, 3> kShapeKindNames{{{"box", 0}, {"line", 1}, {"rect", 0}}};

template <>
struct FieldCodec<ShapeKind> : ChoiceCodec<ShapeKind, kShapeKindNames> {};

}  // namespace hl
