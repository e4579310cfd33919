#pragma once
// How a boss type is spelled in data. Only the describing files need this.
#include <array>

#include "bosses/BossType.h"
#include "platform/core/ChoiceCodec.h"

namespace hl {

inline constexpr std::array<ChoiceName, 3> kBossTypeNames{{{"JOKJEBI", 0}, {"DOKSURI", 1}, {"BAT", 2}}};

template <>
struct FieldCodec<BossType> : ChoiceCodec<BossType, kBossTypeNames> {};

}  // namespace hl
