#pragma once
// A block of 32-bit pixels held in memory, 0xAARRGGBB in native order,
// rows top to bottom with no padding. Used for atlas pages and read-backs.
#include <cstdint>
#include <vector>

namespace hl {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    PixelImage() = default;
    PixelImage(int w, int h, std::uint32_t fill = 0) : width(w), height(h), argb(static_cast<std::size_t>(w) * h, fill) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t& raw(int x, int y) { return argb[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t raw(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
    Rgba8 at(int x, int y) const {
        std::uint32_t p = raw(x, y);
        return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
                static_cast<std::uint8_t>(p >> 24)};
    }
    static constexpr std::uint32_t pack(Rgba8 c) {
        return (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    }
};

}  // namespace hl
