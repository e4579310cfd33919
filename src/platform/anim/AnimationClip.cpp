/*
 * Keeps a clip's frames and events in time order so that frameAt() can find a frame by binary
 * search. Frames are laid end to end as they are appended.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace hl {

void AnimationClip::appendFrame(std::string sprite, double duration) {
    double start = frames.empty() ? 0.0 : frames.back().start + frames.back().duration;
    frames.push_back(Frame{std::move(sprite), start, duration});
}

void AnimationClip::addEvent(AnimationEvent event) {
    // Inserts after events of equal time, so those keep the order in which they were added.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](double t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

int AnimationClip::frameAt(double time) const {
    if (frames.empty()) return -1;
    // The last frame whose start is not after the time; the end of the clip
    // still shows the last frame.
    auto next = std::upper_bound(frames.begin(), frames.end(), time,
                                 [](double t, const Frame& f) { return t < f.start; });
    // A time before the first start shows the first frame.
    if (next == frames.begin()) return 0;
    // With starts 0, 0.1 and 0.3, time 0.1 finds the third frame as next, giving 2 - 1 = 1.
    return static_cast<int>(next - frames.begin()) - 1;
}

double AnimationClip::frameStart(int index) const {
    if (index < 0 || index >= static_cast<int>(frames.size())) return 0.0;
    return frames[static_cast<std::size_t>(index)].start;
}

double AnimationClip::naturalLength() const {
    double end = frames.empty() ? 0.0 : frames.back().start + frames.back().duration;
    end = std::max({end, position.endTime(), scale.endTime(), rotation.endTime(), color.endTime()});
    return end;
}

}  // namespace hl
