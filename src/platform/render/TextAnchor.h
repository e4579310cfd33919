#pragma once
// Where text sits in its box: one of nine anchors, read as a 3x3 grid from
// the top-left. The one anchor of every text in the engine: world labels, UI
// texts and the renderer's text commands all carry it. The column also says
// how the lines of a block line up against each other.
#include "platform/core/FieldCodecDecl.h"

namespace hl {

enum class TextAnchor {
    TopLeft = 0, Top = 1, TopRight = 2,
    Left = 3, Center = 4, Right = 5,
    BottomLeft = 6, Bottom = 7, BottomRight = 8,
};

// Across the box: 0 left, 1 centre, 2 right.
constexpr int anchorColumn(TextAnchor a) { return static_cast<int>(a) % 3; }
// Down the box: 0 top, 1 middle, 2 bottom.
constexpr int anchorRow(TextAnchor a) { return static_cast<int>(a) / 3; }

// Spelled as words in scene data: see platform/view/TextAnchorField.h.
template <>
struct FieldCodec<TextAnchor>;

}  // namespace hl
