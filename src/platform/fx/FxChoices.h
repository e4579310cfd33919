#pragma once
// The word-valued choices of the effect components ("world", "tile", ...);
// their spellings in data are in FxFields.h.
#include "platform/core/FieldCodecDecl.h"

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

template <>
struct FieldCodec<SimulationSpace>;
template <>
struct FieldCodec<LineTextureMode>;
template <>
struct FieldCodec<SheetAnimation>;

}  // namespace hl
