#pragma once
// A texture shown through a movable window (scrolling backdrops, tiled
// patterns): uvRect is the offset and tiling of the texture across the rect.
#include <string>

#include "platform/ui/Graphic.h"

namespace hl {

class RawImage : public Graphic {
public:
    std::string texture;  // "<atlas>/<sprite>"
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    static void describe(TypeBuilder<RawImage>& t);

    void setUvRect(Rect r) { uvRect = r; }
    void appendDraw(const UiDrawContext& ctx) const override;
};

}  // namespace hl
