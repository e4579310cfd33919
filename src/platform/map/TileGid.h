#pragma once
// A tile reference as stored in layer data and tile objects: a global tile id
// with the editor's flip flags in the top four bits.
#include <cstdint>

namespace hl {

struct TileGid {
    static constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
    static constexpr std::uint32_t kFlipVertical = 0x40000000u;
    static constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
    static constexpr std::uint32_t kRotateHex120 = 0x10000000u;
    static constexpr std::uint32_t kFlagMask = 0xF0000000u;

    std::uint32_t raw = 0;

    constexpr std::uint32_t id() const { return raw & ~kFlagMask; }  // 0 = empty cell
    constexpr bool empty() const { return id() == 0; }
    constexpr bool flippedHorizontally() const { return (raw & kFlipHorizontal) != 0; }
    constexpr bool flippedVertically() const { return (raw & kFlipVertical) != 0; }
    constexpr bool flippedDiagonally() const { return (raw & kFlipDiagonal) != 0; }
    constexpr bool rotatedHex120() const { return (raw & kRotateHex120) != 0; }
    constexpr bool operator==(const TileGid&) const = default;
};

}  // namespace hl
