#pragma once
// An authored timeline: tracks that switch objects on and off, play
// animator states, drive values and positions, start sounds and send
// signals, over a set duration.
#include <string>
#include <vector>

#include "platform/anim/TimelineTrack.h"

namespace hl {

class TimelineAsset {
public:
    std::string file;  // where it was read from, for messages
    // The path inside the assets folder, as scene data names it: the same in
    // every install, so it is what game state may show (file is not).
    std::string name;
    double duration = 0.0;
    std::vector<TimelineTrack> tracks;

    // The last moment any track uses.
    double naturalDuration() const;
};

}  // namespace hl
