#pragma once
// The word-valued choices of the effect components ("world", "tile", ...).
#include <array>

#include "platform/core/FieldCodec.h"
#include "platform/view/NamedChoice.h"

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

template <class E, const auto& Names>
struct FxChoiceCodec {
    static bool read(const nlohmann::json& j, E& f, LoadContext&, std::string& err) {
        int v = 0;
        if (!readChoice(j, Names, v, err)) return false;
        f = static_cast<E>(v);
        return true;
    }
    static nlohmann::json write(const E& f, const SaveContext&) {
        return std::string(choiceName(Names, static_cast<int>(f)));
    }
};

template <>
struct FieldCodec<SimulationSpace> : FxChoiceCodec<SimulationSpace, kSimulationSpaceNames> {};
template <>
struct FieldCodec<LineTextureMode> : FxChoiceCodec<LineTextureMode, kLineTextureModeNames> {};
template <>
struct FieldCodec<SheetAnimation> : FxChoiceCodec<SheetAnimation, kSheetAnimationNames> {};

}  // namespace hl
