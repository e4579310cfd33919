#pragma once
// The three hidden blocks: one that never shows (a solid block of thin air),
// one that shows when the chicken touches it, and one the chicken passes
// through unless it jumps up into it, when it shows and turns solid.
#include "platform/core/FieldCodecDecl.h"

namespace hl {

enum class InvisibleBlockType { INVISIBLE = 0, TRIGGER = 1, TRIGGERIFUP = 2 };

// Spelled as words in data: see InvisibleBlockTypeField.h.
template <>
struct FieldCodec<InvisibleBlockType>;

}  // namespace hl
