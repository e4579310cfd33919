#pragma once
// Handle of a TweenSequence: the shared tween calls plus the timeline builder.
#include <functional>

#include "platform/tween/TweenHandle.h"

namespace hl {

class SequenceHandle final : public BasicTweenHandle<SequenceHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;

    // The child leaves the manager's own list and plays only inside this sequence.
    SequenceHandle& append(const TweenRef& child);
    SequenceHandle& join(const TweenRef& child);
    SequenceHandle& insert(float time, const TweenRef& child);
    SequenceHandle& appendInterval(float seconds);
    SequenceHandle& appendCallback(std::function<void()> callback);
    SequenceHandle& insertCallback(float time, std::function<void()> callback);
};

}  // namespace hl
