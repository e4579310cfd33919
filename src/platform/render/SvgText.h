#pragma once
// The little of SVG the atlas needs before (or instead of) rasterising:
// the drawing's pixel size, and colour swaps so one drawing serves several chickens.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace hl {

class SvgText {
public:
    // Size from the root element's width/height (px or unitless; pt, mm, cm, in
    // converted at 96 dpi), falling back to the viewBox. Empty when the text has
    // no <svg> element or no usable size.
    static std::optional<Vec2> pixelSize(std::string_view svg);

    // Replaces every occurrence of each key by its value, ignoring letter case,
    // in one pass (a replaced colour is never replaced again). Longer keys win.
    static std::string recolor(std::string_view svg, const std::map<std::string, std::string>& swaps);
};

}  // namespace hl
