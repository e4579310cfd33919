#pragma once
// Which boss a boss run holds: chooses the appearance its trigger plays.
#include "platform/core/FieldCodecDecl.h"

namespace hl {

enum class BossType { JOKJEBI = 0, DOKSURI = 1, BAT = 2 };

// Spelled "JOKJEBI" / "DOKSURI" / "BAT" (or 0 to 2) in data: see BossTypeField.h.
template <>
struct FieldCodec<BossType>;

const char* toString(BossType type);

}  // namespace hl
