#pragma once
// A star kite the showcase chicken flies: it loops a figure eight above its
// holder, trailing a lagging drift when the holder walks, and pulls a sagging
// string from the holder's wing up to itself through a LineRenderer.
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class LineRenderer;

class ShowcaseKite : public Component {
public:
    Ref<GameObject> holder;
    Vec2 handOffset{0.2f, 0.5f};   // where the string leaves the holder
    Vec2 flyOffset{1.5f, 3.5f};    // centre of the loops, from the holder
    Vec2 loopSize{1.6f, 0.7f};     // half-width and half-height of the figure eight
    float period = 4.0f;           // seconds per figure eight
    float follow = 1.5f;           // how quickly the loops catch up with the holder (per second)
    Ref<LineRenderer> string;
    int stringPoints = 9;
    float sag = 0.35f;             // how far the middle of the string hangs below the straight line

    static void describe(TypeBuilder<ShowcaseKite>& t);

    Vec2 centre() const { return centre_; }

    void start() override;
    void lateUpdate() override;

private:
    void place();

    Vec2 centre_{};
    double phase_ = 0.0;
};

}  // namespace hl
