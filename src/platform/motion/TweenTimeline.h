#pragma once
// A tween timeline as game code holds it: the same calls as the tween
// library's sequence handle, under a name that does not clash with the
// scene's coroutine TweenSequenceHandle (see TweenRunner.h).
#include <functional>

#include "platform/tween/TweenHandle.h"

namespace hl {

class TweenTimeline final : public BasicTweenHandle<TweenTimeline> {
public:
    using BasicTweenHandle::BasicTweenHandle;

    // The child leaves the running list and plays only inside this timeline.
    TweenTimeline& append(const TweenRef& child);
    TweenTimeline& join(const TweenRef& child);  // starts with the previously placed item
    TweenTimeline& insert(float time, const TweenRef& child);
    TweenTimeline& appendInterval(float seconds);
    TweenTimeline& appendCallback(std::function<void()> callback);
    TweenTimeline& insertCallback(float time, std::function<void()> callback);
};

}  // namespace hl
