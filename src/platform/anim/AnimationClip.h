#pragma once
// One animation: a run of sprite frames, optional curves for the animated
// offset, scale, rotation and colour, and events at set times.
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/KeyframeCurve.h"
#include "platform/core/Math.h"

namespace hl {

class AnimationClip {
public:
    struct Frame {
        std::string sprite;
        double start = 0.0;     // seconds into the clip
        double duration = 0.0;
    };

    std::string name;
    std::vector<Frame> frames;
    KeyframeCurve<Vec2> position;
    KeyframeCurve<Vec2> scale;
    KeyframeCurve<float> rotation;
    KeyframeCurve<Color> color;
    std::vector<AnimationEvent> events;  // by time, then file order

    // The clip's length: its frames, its last key or an explicit length,
    // whichever the file gave last (see AnimatorControllerReader).
    double length = 0.0;

    void appendFrame(std::string sprite, double duration);
    void addEvent(AnimationEvent event);
    // The frame shown at a time already brought into [0, length]; -1 without frames.
    int frameAt(double time) const;
    double frameStart(int index) const;
    // Length from the frames and keys alone.
    double naturalLength() const;
};

}  // namespace hl
