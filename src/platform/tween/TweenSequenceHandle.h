#pragma once
// Handle of a TweenSequence: the shared tween calls plus the timeline builder.
#include <functional>

#include "platform/tween/TweenHandle.h"

namespace hl {

class TweenSequenceHandle final : public BasicTweenHandle<TweenSequenceHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;

    // The child leaves the manager's own list and plays only inside this sequence.
    TweenSequenceHandle& append(const TweenRef& child);
    TweenSequenceHandle& join(const TweenRef& child);
    TweenSequenceHandle& insert(float time, const TweenRef& child);
    TweenSequenceHandle& appendInterval(float seconds);
    TweenSequenceHandle& appendCallback(std::function<void()> callback);
    TweenSequenceHandle& insertCallback(float time, std::function<void()> callback);
};

}  // namespace hl
