#pragma once
// Packs rectangles into pages row by row ("shelves"), tallest first. Simple
// and deterministic: the same sizes always give the same layout.
#include <vector>

#include "platform/render/ViewTransform.h"

namespace hl {

struct PackedRect {
    int page = 0;
    int x = 0, y = 0;  // top-left of the cell, inside the page
};

struct PackResult {
    std::vector<PackedRect> placements;  // in input order
    std::vector<PixelSize> pages;        // used size of each page
};

class ShelfPacker {
public:
    // `sizes` include any padding the caller wants. A rectangle larger than
    // `maxPage` gets a page of its own size.
    static PackResult pack(const std::vector<PixelSize>& sizes, int maxPage);
};

}  // namespace hl
