#pragma once
// What a Shape draws: a filled box or a polyline through its points.
#include <array>

#include "platform/core/FieldCodec.h"
#include "platform/view/NamedChoice.h"

namespace hl {

enum class ShapeKind { Box = 0, Line = 1 };

inline constexpr std::array<ChoiceName, 3> kShapeKindNames{{{"box", 0}, {"line", 1}, {"rect", 0}}};

template <>
struct FieldCodec<ShapeKind> {
    static bool read(const nlohmann::json& j, ShapeKind& f, LoadContext&, std::string& err) {
        int v = 0;
        if (!readChoice(j, kShapeKindNames, v, err)) return false;
        f = static_cast<ShapeKind>(v);
        return true;
    }
    static nlohmann::json write(const ShapeKind& f, const SaveContext&) {
        return std::string(choiceName(kShapeKindNames, static_cast<int>(f)));
    }
};

}  // namespace hl
