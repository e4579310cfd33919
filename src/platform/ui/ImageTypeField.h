#pragma once
// How scene and prefab files spell an image's fill ("simple", "sliced",
// "filled"); the field codec for the describing .cpp files.
#include <array>

#include "platform/core/ChoiceCodec.h"
#include "platform/ui/ImageType.h"

namespace hl {

inline constexpr std::array<ChoiceName, 3> kImageTypeNames{{{"simple", 0}, {"sliced", 1}, {"filled", 2}}};

template <>
struct FieldCodec<ImageType> : ChoiceCodec<ImageType, kImageTypeNames> {};

}  // namespace hl
