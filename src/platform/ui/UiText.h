#pragma once
// A caption on the canvas. Text may colour parts with <color=#rrggbb>..</color>;
// the colour's alpha (and the group alpha) fades the whole caption.
#include <string>

#include "platform/render/TextAnchor.h"
#include "platform/ui/Graphic.h"

namespace hl {

class UiText : public Graphic {
public:
    UiText() { raycastTarget = false; }  // captions on buttons must not steal the press

    std::string text;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::TopLeft;
    bool wrap = true;
    Color outlineColor = Color::black();
    float outlineWidth = 0.0f;

    static void describe(TypeBuilder<UiText>& t);

    void setText(std::string t) { text = std::move(t); }
    void appendDraw(const UiDrawContext& ctx) const override;
};

}  // namespace hl
