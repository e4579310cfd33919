#pragma once
// How data spells the axes of a scripted move ("World", "Self", or 0, 1); the
// field codec for the describing .cpp files.
#include <array>

#include "platform/core/ChoiceCodec.h"
#include "stage/traps/MoveSpace.h"

namespace hl {

inline constexpr std::array<ChoiceName, 2> kMoveSpaceNames{{{"World", 0}, {"Self", 1}}};

template <>
struct FieldCodec<MoveSpace> : ChoiceCodec<MoveSpace, kMoveSpaceNames> {};

}  // namespace hl
