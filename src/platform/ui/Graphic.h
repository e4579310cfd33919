#pragma once
// Base of everything the UI draws (Image, RawImage, UiText): a colour and
// whether the widget catches pointers. The rectangle comes from the object's
// RectTransform; the final colour is tinted by a Button on the same object
// and faded by the CanvasGroups above it.
#include "platform/core/Component.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class DrawList;
class SpriteLibrary;
class RectTransform;

// Where one graphic goes in the frame, worked out by the UiSystem.
struct UiDrawContext {
    DrawList* list = nullptr;
    const SpriteLibrary* sprites = nullptr;
    Rect rect;
    float alpha = 1.0f;  // CanvasGroup cascade
    int layer = 0;
    int order = 0;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    static void describe(TypeBuilder<Graphic>& t);

    void setColor(Color c) { color = c; }
    void setAlpha(float a) { color.a = a; }
    float alpha() const { return color.a; }

    RectTransform* rectTransform() const;
    // Colour after the button tint and the group alpha.
    Color drawColor(float groupAlpha) const;

    virtual void appendDraw(const UiDrawContext& ctx) const = 0;
};

}  // namespace hl
