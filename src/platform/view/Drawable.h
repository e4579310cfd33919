#pragma once
// A component of another module that draws itself (particles, lines,
// trails). The render system meets it during its hierarchy walk, so it sorts
// with sprites by sorting layer and order like everything else.
#include <cstdint>

#include "platform/render/DrawList.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"

namespace hl {

struct DrawContext {
    DrawList& list;
    const SpriteLibrary& sprites;
    std::uint64_t libraryVersion;  // bumped when sprite pointers change
    const SortingLayers& layers;
};

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void collectDraws(DrawContext& ctx) = 0;
};

}  // namespace hl
