#pragma once
// A UI text: UTF-8 with <color=#rrggbb[aa]>..</color> tags, laid out in a box
// of canvas units.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/TextAnchor.h"

namespace hl {

struct TextCommand {
    std::string text;
    Rect box;                     // canvas units, bottom-left corner and size
    float fontSize = 36.0f;       // canvas units
    Color color;                  // colour of untagged text; its alpha fades the whole text
    TextAnchor anchor = TextAnchor::TopLeft;  // where the text sits in the box
    bool wrap = true;             // break lines to the box width
    Color outlineColor = Color::black();
    float outlineWidth = 0.0f;    // canvas units; 0 = no outline
    int layer = 0;
    int order = 0;
};

}  // namespace hl
