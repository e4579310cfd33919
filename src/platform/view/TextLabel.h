#pragma once
// A line or block of text. UI text (worldSpace false) is placed on the
// 1920x1080 canvas: the object's position is the centre of the box, in
// canvas units from the bottom-left corner. World text (worldSpace true)
// follows the camera like a sprite; its box, font size and outline are then
// in world units. Text may be Korean and may colour parts with
// <color=#rrggbb>..</color>.
#include <string>

#include "platform/core/ComponentDecl.h"
#include "platform/render/TextAnchor.h"
#include "platform/view/Drawable.h"

namespace hl {

class TextLabel : public Component, public Drawable {
public:
    std::string text;
    float fontSize = 36.0f;
    Color color;
    TextAnchor alignment = TextAnchor::Center;
    Vec2 boxSize{800.0f, 100.0f};
    bool wrap = true;
    Color outlineColor = Color::black();
    float outlineWidth = 0.0f;
    std::string sortingLayer = "UI";
    int sortingOrder = 0;
    bool worldSpace = false;

    static void describe(TypeBuilder<TextLabel>& t);

    void setText(std::string t) { text = std::move(t); }

    void collectDraws(DrawContext& ctx) override;
};

}  // namespace hl
