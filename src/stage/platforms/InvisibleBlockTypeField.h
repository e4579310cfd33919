#pragma once
// How data spells a hidden block's kind ("INVISIBLE", "TRIGGER",
// "TRIGGERIFUP", or 0, 1, 2); the field codec for the describing .cpp files
// and the names for the driver.
#include <array>

#include "platform/core/ChoiceCodec.h"
#include "stage/platforms/InvisibleBlockType.h"

namespace hl {

inline constexpr std::array<ChoiceName, 3> kInvisibleBlockTypeNames{
    {{"INVISIBLE", 0}, {"TRIGGER", 1}, {"TRIGGERIFUP", 2}}};

template <>
struct FieldCodec<InvisibleBlockType> : ChoiceCodec<InvisibleBlockType, kInvisibleBlockTypeNames> {};

}  // namespace hl
