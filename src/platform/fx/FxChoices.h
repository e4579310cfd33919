#pragma once
// The word-valued choices of the effect components ("world", "tile", ...).
#include <array>

#include "platform/core/ChoiceCodec.h"

namespace hl {

// Local: particles move with their emitter. World: once emitted they stay
// where they were put, whatever the emitter does afterwards.
enum class SimulationSpace { Local = 0, World = 1 };
// Stretch: the texture spans the whole line once. Tile: it repeats along the
// line by length.
enum class LineTextureMode { Stretch = 0, Tile = 1 };
// SingleRow: each particle picks one row at random and runs through its
// columns (debris pieces). WholeSheet: every frame in reading order.
enum class SheetAnimation { SingleRow = 0, WholeSheet = 1 };

inline constexpr std::array<ChoiceName, 2> kSimulationSpaceNames{{{"local", 0}, {"world", 1}}};
inline constexpr std::array<ChoiceName, 2> kLineTextureModeNames{{{"stretch", 0}, {"tile", 1}}};
inline constexpr std::array<ChoiceName, 2> kSheetAnimationNames{{{"singleRow", 0}, {"wholeSheet", 1}}};

template <>
struct FieldCodec<SimulationSpace> : ChoiceCodec<SimulationSpace, kSimulationSpaceNames> {};
template <>
struct FieldCodec<LineTextureMode> : ChoiceCodec<LineTextureMode, kLineTextureModeNames> {};
template <>
struct FieldCodec<SheetAnimation> : ChoiceCodec<SheetAnimation, kSheetAnimationNames> {};

}  // namespace hl
