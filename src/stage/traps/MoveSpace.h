#pragma once
// The axes a scripted piece moves along: the world's, or the piece's own
// (turned with it).
#include "platform/core/FieldCodecDecl.h"

namespace hl {

enum class MoveSpace { World = 0, Self = 1 };

// Spelled as words in data: see MoveSpaceField.h.
template <>
struct FieldCodec<MoveSpace>;

}  // namespace hl
