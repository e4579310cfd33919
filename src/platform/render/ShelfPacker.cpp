/*
 * Sorts indices by height, derives one page width from the total area, then fills shelves left to
 * right and pages downwards. Placements are written through the sorted index, which returns them
 * in input order. Oversized rectangles wait until the shared pages are closed and get pages after
 * them.
 */
#include "platform/render/ShelfPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hl {

PackResult ShelfPacker::pack(const std::vector<PixelSize>& sizes, int maxPage) {
    PackResult r;
    r.placements.resize(sizes.size());
    if (sizes.empty()) return r;
    maxPage = std::max(maxPage, 16);

    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal heights keep their input order and the layout is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a].height > sizes[b].height;
    });

    // Page width: about square for what is packed, never wider than maxPage.
    double area = 0;
    int widest = 0;
    for (const PixelSize& s : sizes) {
        if (s.width > maxPage || s.height > maxPage) continue;
        area += double(s.width) * s.height;
        widest = std::max(widest, s.width);
    }
    // An area of 10000 asks for 11500 with the margin: 64 squared is too little, so the width
    // becomes 128. Doubling can overshoot maxPage, hence the clamp below.
    int pageWidth = 16;
    while (pageWidth < maxPage && (pageWidth < widest || double(pageWidth) * pageWidth < area * 1.15)) pageWidth *= 2;
    pageWidth = std::min(pageWidth, maxPage);

    int page = -1, shelfX = 0, shelfY = 0, shelfH = 0, usedW = 0;
    auto newPage = [&] {
        if (page >= 0) r.pages[page] = {usedW, shelfY + shelfH};
        r.pages.push_back({0, 0});
        page = static_cast<int>(r.pages.size()) - 1;
        shelfX = shelfY = shelfH = usedW = 0;
    };
    std::vector<std::size_t> oversized;
    for (std::size_t idx : order) {
        const PixelSize s = sizes[idx];
        if (s.width > maxPage || s.height > maxPage) {
            oversized.push_back(idx);
            continue;
        }
        if (page < 0) newPage();
        if (shelfX + s.width > pageWidth) {  // next shelf
            shelfY += shelfH;
            shelfX = 0;
            shelfH = 0;
        }
        // Height is limited by maxPage, not pageWidth. Oversized cells were set aside, so the cell
        // fits on the fresh page.
        if (shelfY + s.height > maxPage) newPage();
        r.placements[idx] = {page, shelfX, shelfY};
        shelfX += s.width;
        shelfH = std::max(shelfH, s.height);
        usedW = std::max(usedW, shelfX);
    }
    if (page >= 0) r.pages[page] = {usedW, shelfY + shelfH};
    for (std::size_t idx : oversized) {
        r.placements[idx] = {static_cast<int>(r.pages.size()), 0, 0};
        r.pages.push_back(sizes[idx]);
    }
    return r;
}

}  // namespace hl
