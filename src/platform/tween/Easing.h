#pragma once
// Easing curves used by every tween: progress 0..1 in, eased progress out.
// The end points are exact (0 gives 0, 1 gives 1) so a finished tween lands
// precisely on its end value.

namespace hl {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InExpo, OutExpo, InOutExpo,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    // t is clamped to 0..1. Back curves overshoot outside 0..1 in between.
    static float evaluate(Ease ease, float t);
    static const char* name(Ease ease);
};

}  // namespace hl
