#pragma once
// The time bomb's blast as it shows: a cyan flash that swells for 2 s while a
// ring around it bursts out, then stretches into a tall column, flattens into
// a wide line and is gone, 4 s in all. Two explosion visuals (sparks and
// clock splinters) are copied in at the blast and follow it until it ends.
// The blast leaves its home under the power while it plays and goes back
// there at the end.
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class SpriteRenderer;

class TimeBoomEffect : public Component {
public:
    static constexpr Color kFlashColor{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kColumnColor{0.3f, 0.3f, 1.0f, 1.0f};
    static constexpr float kSwellScale = 1.5f;
    static constexpr float kSwellSeconds = 2.0f;
    static constexpr float kRingScale = 5.0f;
    static constexpr float kRingSeconds = 1.0f;
    static constexpr float kColumnHeight = 6.0f;
    static constexpr float kColumnWidth = 0.5f;
    static constexpr float kColumnSeconds = 1.0f;
    static constexpr float kColumnColorSeconds = 4.0f;
    static constexpr float kLineWidth = 7.0f;
    static constexpr float kLineSeconds = 1.0f;

    Ref<GameObject> distortion;       // the ring: its object is scaled
    Ref<GameObject> originTransform;  // where the blast lives between blasts
    Ref<GameObject> boomObj;
    Ref<GameObject> boomObj2;
    Ref<GameObject> boom;
    Ref<GameObject> boom2;
    Ref<SpriteRenderer> flash;        // the glow whose material colour turns cyan, then violet

    static void describe(TypeBuilder<TimeBoomEffect>& t);

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    void stretch();
    void flatten();
    void finish();
    GameObject* copyAt(GameObject* templ, Vec2 at);
};

}  // namespace hl
