#pragma once
// How the item blocks' choices are spelled in data: the block's kind
// ("BRICK", "BLOCK" or 0, 1) and the look of a brick's fragments ("BOX",
// "BRICK", "DARKBRICK" or 0, 1, 2). Only the describe functions need these.
#include <array>

#include "flow/BlockParticleType.h"
#include "platform/core/ChoiceCodec.h"
#include "stage/ItemBlockType.h"

namespace hl {

inline constexpr std::array<ChoiceName, 2> kItemBlockTypeNames{{{"BRICK", 0}, {"BLOCK", 1}}};
inline constexpr std::array<ChoiceName, 3> kBlockParticleTypeNames{{{"BOX", 0}, {"BRICK", 1}, {"DARKBRICK", 2}}};

template <>
struct FieldCodec<ItemBlockType> : ChoiceCodec<ItemBlockType, kItemBlockTypeNames> {};
template <>
struct FieldCodec<BlockParticleType> : ChoiceCodec<BlockParticleType, kBlockParticleTypeNames> {};

}  // namespace hl
