#include "platform/render/SpriteCoverage.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PixelImage.h"

namespace hl {
namespace {

// A bilinear sample reads the two texels nearest to it on each axis: a texel of
// paint can tint samples up to a texel and a half outside it. Two texels keep the
// cut where every sample is clear.
constexpr int kFilterReach = 2;

}  // namespace

SpriteCoverage SpriteCoverage::measure(const PixelImage& page, const Rect& region) {
    SpriteCoverage out;
    const int x0 = std::max(0, static_cast<int>(std::lround(region.x)));
    const int y0 = std::max(0, static_cast<int>(std::lround(region.y)));
    const int x1 = std::min(page.width, x0 + static_cast<int>(std::lround(region.w)));
    const int y1 = std::min(page.height, y0 + static_cast<int>(std::lround(region.h)));
    if (page.argb.empty() || x1 <= x0 || y1 <= y0) return out;

    int minX = x1, maxX = x0 - 1, minY = y1, maxY = y0 - 1;
    bool opaque = true;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* row = page.argb.data() + static_cast<std::size_t>(y) * page.width;
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t a = row[x] >> 24;
            if (a != 0xFF) opaque = false;
            if (a == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    out.opaque = opaque;
    const float w = float(x1 - x0), h = float(y1 - y0);
    if (maxX < minX) {  // nothing painted at all
        out.painted = {0.0f, 0.0f, 0.0f, 0.0f};
        return out;
    }
    // Texel edges of the painted box, widened by the filter's reach and held to the sprite.
    const float left = std::max(0.0f, float(minX - x0 - kFilterReach)) / w;
    const float right = std::min(w, float(maxX - x0 + 1 + kFilterReach)) / w;
    const float top = std::max(0.0f, float(minY - y0 - kFilterReach)) / h;
    const float bottom = std::min(h, float(maxY - y0 + 1 + kFilterReach)) / h;
    // Rows run top to bottom on the page, the sprite's space bottom to top.
    out.painted = {left, 1.0f - bottom, right - left, bottom - top};
    return out;
}

}  // namespace hl
