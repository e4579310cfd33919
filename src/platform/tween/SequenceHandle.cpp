/*
 * Forwards timeline-building calls to the TweenSequence behind the handle. Each method goes
 * through onSequence, which runs the edit only if the reference still leads to a sequence, and
 * then returns the handle, so a chain of calls carries on even when the edits are skipped.
 */
#include "platform/tween/SequenceHandle.h"

#include <utility>

#include "platform/tween/TweenSequence.h"

namespace hl {
namespace {

template <class F>
void onSequence(const TweenRef& ref, F&& f) {
    // The locked pointer is held for the whole edit. The cast turns calls on a handle to some
    // other kind of tween into no-ops.
    if (auto t = ref.lock()) {
        if (auto* sequence = dynamic_cast<TweenSequence*>(t.get())) f(*sequence);
    }
}

}  // namespace

SequenceHandle& SequenceHandle::append(const TweenRef& child) {
    onSequence(*this, [&](TweenSequence& s) { s.append(child.lock()); });
    return *this;
}

SequenceHandle& SequenceHandle::join(const TweenRef& child) {
    onSequence(*this, [&](TweenSequence& s) { s.join(child.lock()); });
    return *this;
}

SequenceHandle& SequenceHandle::insert(float time, const TweenRef& child) {
    onSequence(*this, [&](TweenSequence& s) { s.insert(time, child.lock()); });
    return *this;
}

SequenceHandle& SequenceHandle::appendInterval(float seconds) {
    onSequence(*this, [&](TweenSequence& s) { s.appendInterval(seconds); });
    return *this;
}

SequenceHandle& SequenceHandle::appendCallback(std::function<void()> callback) {
    onSequence(*this, [&](TweenSequence& s) { s.appendCallback(std::move(callback)); });
    return *this;
}

SequenceHandle& SequenceHandle::insertCallback(float time, std::function<void()> callback) {
    onSequence(*this, [&](TweenSequence& s) { s.insertCallback(time, std::move(callback)); });
    return *this;
}

}  // namespace hl
