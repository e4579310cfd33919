/*
 * Defines a nine-way text anchor, its spellings in data and its split into horizontal and vertical
 * alignment. The enum's numbers form a 3 by 3 grid read row by row from the top left, and both the
 * name table and the split rely on that order.
 */
#pragma once
// Where text sits in its box: one of nine anchors.
#include <array>

#include "platform/core/FieldCodec.h"
#include "platform/render/TextCommand.h"
#include "platform/view/NamedChoice.h"

namespace hl {

enum class TextAlignment {
    TopLeft = 0, Top = 1, TopRight = 2,
    Left = 3, Center = 4, Right = 5,
    BottomLeft = 6, Bottom = 7, BottomRight = 8,
};

inline constexpr std::array<ChoiceName, 12> kTextAlignmentNames{{
    {"top-left", 0}, {"top", 1}, {"top-right", 2},
    {"left", 3}, {"center", 4}, {"right", 5},
    {"bottom-left", 6}, {"bottom", 7}, {"bottom-right", 8},
    {"middle", 4}, {"top-center", 1}, {"bottom-center", 7}}};

// The remainder by 3 is the column: BottomLeft is 6, and 6 % 3 is 0, so Left.
constexpr HAlign horizontalOf(TextAlignment a) {
    switch (static_cast<int>(a) % 3) {
        case 0: return HAlign::Left;
        case 2: return HAlign::Right;
        default: return HAlign::Center;
    }
}
// The whole division by 3 is the row: Right is 5, and 5 / 3 is 1, so Middle.
constexpr VAlign verticalOf(TextAlignment a) {
    switch (static_cast<int>(a) / 3) {
        case 0: return VAlign::Top;
        case 2: return VAlign::Bottom;
        default: return VAlign::Middle;
    }
}

template <>
struct FieldCodec<TextAlignment> {
    static bool read(const nlohmann::json& j, TextAlignment& f, LoadContext&, std::string& err) {
        int v = 0;
        // A failed read returns before the field is touched, so it keeps its earlier value.
        if (!readChoice(j, kTextAlignmentNames, v, err)) return false;
        f = static_cast<TextAlignment>(v);
        return true;
    }
    static nlohmann::json write(const TextAlignment& f, const SaveContext&) {
        return std::string(choiceName(kTextAlignmentNames, static_cast<int>(f)));
    }
};

}  // namespace hl
