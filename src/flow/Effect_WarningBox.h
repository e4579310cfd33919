#pragma once
// A boss attack's warning: a box on the warning canvas that blinks between two
// colours (back and forth every `colorInterval` seconds) with its sign for
// `waitTime` seconds, then stops blinking and goes back to the pool.
// Child 0 is the box's frame, child 1 the warning sign.
#include "flow/Effect.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace hl {

class RectTransform;
class Image;

class Effect_WarningBox : public Effect {
public:
    Ref<RectTransform> rectTransform;
    Ref<Image> image;

    // Thin boxes (a pillar or a floor strip) draw their frame's border at half scale.
    static constexpr float kThinFrameMultiplier = 0.5f;

    void awake() override;
    void onEnable() override {}
    Task LifeTime() override;

    // `position` in canvas units (anchored position); `size` the box's size.
    void CreateAnchor(Vec2 position, Vec2 size, float waitTime, Color startColor, Color endColor, float colorInterval,
                      float signSize);
    // `position` in world units, placed on the canvas where the main camera shows it.
    void CreatePosition(Vec2 position, Vec2 size, float waitTime, Color startColor, Color endColor,
                        float colorInterval, float signSize);

    Image* frameImage() const;
    Image* signImage() const;

private:
    void show(Vec2 size, float waitTime, Color startColor, Color endColor, float colorInterval, float signSize);
    void stopBlinking();
};

}  // namespace hl
