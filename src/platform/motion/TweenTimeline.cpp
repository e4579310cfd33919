/*
 * Forwards each building call to a temporary sequence handle over the same tween, then returns the
 * timeline itself so calls can be chained.
 */
#include "platform/motion/TweenTimeline.h"

#include "platform/tween/TweenSequenceHandle.h"

namespace hl {
namespace {

// Builds a handle from the timeline's weak reference for a single call. If the tween is already
// gone, lock() gives null and the new handle is empty too.
TweenSequenceHandle handleOf(const TweenRef& timeline) { return TweenSequenceHandle(std::weak_ptr<Tween>(timeline.lock())); }

}  // namespace

TweenTimeline& TweenTimeline::append(const TweenRef& child) {
    handleOf(*this).append(child);
    return *this;
}

TweenTimeline& TweenTimeline::join(const TweenRef& child) {
    handleOf(*this).join(child);
    return *this;
}

TweenTimeline& TweenTimeline::insert(float time, const TweenRef& child) {
    handleOf(*this).insert(time, child);
    return *this;
}

TweenTimeline& TweenTimeline::appendInterval(float seconds) {
    handleOf(*this).appendInterval(seconds);
    return *this;
}

TweenTimeline& TweenTimeline::appendCallback(std::function<void()> callback) {
    handleOf(*this).appendCallback(std::move(callback));
    return *this;
}

TweenTimeline& TweenTimeline::insertCallback(float time, std::function<void()> callback) {
    handleOf(*this).insertCallback(time, std::move(callback));
    return *this;
}

}  // namespace hl
