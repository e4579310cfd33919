#pragma once
// One track of a timeline. Which members a track uses depends on its kind.
#include <string>
#include <vector>

#include "platform/anim/KeyframeCurve.h"
#include "platform/core/OperationArg.h"
#include "platform/core/Math.h"

namespace hl {

enum class TimelineTrackKind {
    Activation,  // the object is active inside its ranges, inactive outside
    Animation,   // plays an animator state at each marker
    Float,       // calls an operation with the curve's value every update
    Position,    // drives the object's local position
    Scale,       // drives the object's local scale
    Sound,       // hands a clip name to the sound callback at each marker
    Signal,      // calls an operation on the object at each marker
};

// What an activation track leaves behind when the timeline stops.
enum class AfterPlayback { Leave, Active, Inactive, Revert };

struct TimelineMarker {
    double time = 0.0;
    std::string name;       // state, sound clip or operation
    OperationArg argument;  // signals; animation markers keep the normalized time in floatValue
};

struct TimelineRange {
    double start = 0.0;
    double end = 0.0;
};

struct TimelineTrack {
    TimelineTrackKind kind = TimelineTrackKind::Signal;
    std::string object;  // path of the bound object ("." is the player's own object)
    std::vector<TimelineRange> ranges;
    AfterPlayback after = AfterPlayback::Leave;
    std::vector<TimelineMarker> markers;  // by time
    std::string operation;                // float tracks
    KeyframeCurve<float> values;          // float tracks
    KeyframeCurve<Vec2> points;           // position and scale tracks
};

}  // namespace hl
