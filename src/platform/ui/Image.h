#pragma once
// A sprite (or a plain colour when no sprite is named) filling the widget's
// rectangle: stretched, 9-sliced or radially filled. An Animator on the
// same object swaps its sprite and lays its curves over it (UiAnimationLayer).
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/ImageType.h"
#include "platform/ui/UiAnimationLayer.h"

namespace hl {

struct Sprite;

class Image : public Graphic, public UiAnimationLayer {
public:
    std::string sprite;  // "<atlas>/<sprite>"; empty draws the colour alone
    ImageType type = ImageType::Simple;
    float fillAmount = 1.0f;               // filled: share shown, clockwise from the top
    float pixelsPerUnitMultiplier = 1.0f;  // sliced: larger makes the borders thinner
    bool preserveAspect = false;

    static void describe(TypeBuilder<Image>& t);

    // The widget's own colour; the animation's tint goes through AnimationTarget.
    using Graphic::setColor;

    void setFillAmount(float f) { fillAmount = clamp01(f); }
    void setSprite(const std::string& name) override { sprite = name; }

    // The rectangle the sprite covers inside `rect` (shrunk to the sprite's
    // shape when preserveAspect is on).
    Rect drawRect(const Rect& rect, const Sprite* s) const;
    void appendDraw(const UiDrawContext& ctx) const override;
};

}  // namespace hl
