#pragma once
// How data spells a trap piece's kind ("NongGiGu", "Stalactite", "RepeatTrap",
// or 0, 1, 2); the field codec for the describing .cpp files.
#include <array>

#include "platform/core/ChoiceCodec.h"
#include "stage/traps/TrapType.h"

namespace hl {

inline constexpr std::array<ChoiceName, 3> kTrapTypeNames{
    {{"NongGiGu", 0}, {"Stalactite", 1}, {"RepeatTrap", 2}}};

template <>
struct FieldCodec<TrapType> : ChoiceCodec<TrapType, kTrapTypeNames> {};

}  // namespace hl
