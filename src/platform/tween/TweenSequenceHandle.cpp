/*
 * Forwards timeline-building calls made on a handle to the TweenSequence behind it and returns the
 * same handle, so calls can be chained. If the handle no longer locks, or locks to another kind of
 * tween, the call does nothing and the chain goes on. The sequence's bool results are dropped
 * here, so a refused child shows only in the log.
 */
#include "platform/tween/TweenSequenceHandle.h"

#include <utility>

#include "platform/tween/TweenSequence.h"

namespace hl {
namespace {

template <class F>
void onSequence(const TweenRef& ref, F&& f) {
    // Holding t for the whole block keeps the sequence alive while f edits it.
    if (auto t = ref.lock()) {
        if (auto* sequence = dynamic_cast<TweenSequence*>(t.get())) f(*sequence);
    }
}

}  // namespace

TweenSequenceHandle& TweenSequenceHandle::append(const TweenRef& child) {
    onSequence(*this, [&](TweenSequence& s) { s.append(child.lock()); });
    return *this;
}

TweenSequenceHandle& TweenSequenceHandle::join(const TweenRef& child) {
    onSequence(*this, [&](TweenSequence& s) { s.join(child.lock()); });
    return *this;
}

TweenSequenceHandle& TweenSequenceHandle::insert(float time, const TweenRef& child) {
    onSequence(*this, [&](TweenSequence& s) { s.insert(time, child.lock()); });
    return *this;
}

TweenSequenceHandle& TweenSequenceHandle::appendInterval(float seconds) {
    onSequence(*this, [&](TweenSequence& s) { s.appendInterval(seconds); });
    return *this;
}

TweenSequenceHandle& TweenSequenceHandle::appendCallback(std::function<void()> callback) {
    onSequence(*this, [&](TweenSequence& s) { s.appendCallback(std::move(callback)); });
    return *this;
}

TweenSequenceHandle& TweenSequenceHandle::insertCallback(float time, std::function<void()> callback) {
    onSequence(*this, [&](TweenSequence& s) { s.insertCallback(time, std::move(callback)); });
    return *this;
}

}  // namespace hl
