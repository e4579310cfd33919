#pragma once
// One packed texture of an atlas, kept as pixels so headless code and tests
// can inspect it; a drawing renderer uploads it on first use, keyed by id.
#include <cstdint>

#include "platform/render/PixelImage.h"

namespace hl {

struct TexturePage {
    std::uint64_t id = 0;  // unique per process, never reused
    PixelImage image;

    static std::uint64_t nextId();
};

}  // namespace hl
