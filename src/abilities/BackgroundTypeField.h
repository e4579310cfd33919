#pragma once
// How a background layer's type is spelled in data: "MAIN" or "SUB" (or 0, 1).
// Only the describing file needs this.
#include <array>

#include "abilities/BackgroundType.h"
#include "platform/core/ChoiceCodec.h"

namespace hl {

inline constexpr std::array<ChoiceName, 2> kBackgroundTypeNames{{{"MAIN", 0}, {"SUB", 1}}};

template <>
struct FieldCodec<BackgroundType> : ChoiceCodec<BackgroundType, kBackgroundTypeNames> {};

}  // namespace hl
