#pragma once
// Splits UI text at <color=#rrggbb>, <color=#rrggbbaa> and </color> tags
// (nesting allowed). Anything that is not a well-formed colour tag is shown
// as written, so a stray '<' in a caption never swallows text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace hl {

struct TextRun {
    std::string text;
    Color color;
};

class RichText {
public:
    static std::vector<TextRun> parse(std::string_view text, Color base);
    // The text with well-formed tags removed (what a player reads).
    static std::string plain(std::string_view text);
    // "#rrggbb" / "#rrggbbaa" (case-insensitive); false when malformed.
    static bool parseHexColor(std::string_view hex, Color& out);
};

}  // namespace hl
