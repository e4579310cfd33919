#pragma once
// What a falling trap piece does when it lands: a farm tool lies where it
// fell, harmless; a stalactite shatters; a repeating piece lies harmless for a
// moment and then goes back up to fall again.
#include "platform/core/FieldCodecDecl.h"

namespace hl {

enum class TrapType { NongGiGu = 0, Stalactite = 1, RepeatTrap = 2 };

// Spelled as words in data: see TrapTypeField.h.
template <>
struct FieldCodec<TrapType>;

}  // namespace hl
