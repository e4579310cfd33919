/*
 * Drives coroutines from two points of the frame, after a fixed step and after the update. A
 * started sequence runs until it suspends with a WaitState, which resume turns from a relative
 * wait into an absolute one; later passes compare that with the clock and resume the innermost
 * coroutine again. Ending or stopping a sequence only marks its entry and sets dirty_, and collect
 * removes entries after a pass, so the list does not shrink while a pass walks it.
 */
#include "platform/core/SequenceRunner.h"

#include <algorithm>
#include <exception>

#include "platform/core/GameClock.h"
#include "platform/core/Log.h"

namespace hl {

namespace {
thread_local Sequence* gCurrent = nullptr;

// A sequence on the call stack cannot be freed; it is marked and freed
// once it has suspended.
void halt(Sequence& s) {
    s.stopped = true;
    if (!s.running) {
        if (s.root) s.root.destroy();
        s.root = {};
        s.done = true;
    }
}
}  // namespace

Sequence* SequenceRunner::current() { return gCurrent; }

// Destroying a coroutine that is not suspended is undefined behaviour, so running ones are
// skipped.
SequenceRunner::~SequenceRunner() {
    for (auto& s : sequences_)
        if (s->root && !s->running) s->root.destroy();
}

SequenceHandle SequenceRunner::start(Component* owner, Task task) {
    if (!task.valid()) return {};
    auto s = std::make_unique<Sequence>();
    s->id = nextId_++;
    s->owner = owner;
    // Ownership of the coroutine frame passes to the runner here; the emptied task destroys
    // nothing when it goes out of scope.
    s->root = task.release();
    s->root.promise().sequence = s.get();
    s->leaf = s->root;
    // Refers to the heap object, not the vector slot, so it stays valid when a nested start makes
    // the vector grow.
    Sequence& ref = *s;
    sequences_.push_back(std::move(s));
    SequenceHandle handle(ref.id);
    resume(ref);
    return handle;
}

void SequenceRunner::resume(Sequence& s) {
    // A sequence may start another while it runs, so the outer one is put back as current
    // afterwards.
    Sequence* previous = gCurrent;
    gCurrent = &s;
    s.running = true;
    // Resumes the innermost nested task, not the root; the awaiters in Task.cpp keep leaf up to
    // date.
    s.leaf.resume();
    s.running = false;
    gCurrent = previous;

    // Make the new wait absolute now that we know when it was set: `until`
    // becomes a clock value and `frames` the first frame the wait may end on.
    if (!s.done) {
        WaitState& w = s.wait;
        switch (w.kind) {
            // WaitSeconds{2} set at game time 10 is stored as 12.
            case WaitState::Kind::GameSeconds: w.until += clock_.time(); break;
            case WaitState::Kind::RealSeconds: w.until += clock_.realTime(); break;
            case WaitState::Kind::FixedStep: w.frames = clock_.fixedStepCount(); break;
            default: break;
        }
        if (w.kind != WaitState::Kind::FixedStep) {
            // frames now means "the first frame on which the wait may end"
            std::int64_t after = w.kind == WaitState::Kind::Frames ? std::max<std::int64_t>(w.frames, 1) : 1;
            // WaitFrames{3} set in frame 100 may end in frame 103. Zero or negative counts are
            // raised to 1, and the other kinds also wait for at least frame 101, so a condition is
            // not tested in the frame that set it.
            w.frames = clock_.frame() + after;
        }
    }

    // An exception inside a sequence ends that sequence only.
    if (s.done && s.root && s.root.promise().error) {
        try {
            std::rethrow_exception(s.root.promise().error);
        } catch (const std::exception& e) {
            Log::error("sequence stopped by an error: {}", e.what());
        } catch (...) {
            Log::error("sequence stopped by an unknown error");
        }
    }
    // Covers both a normal end and a stop requested from inside the sequence, which halt could
    // only mark. The coroutine is suspended by now, so its frame can be destroyed.
    if (s.done || s.stopped) {
        if (s.root) s.root.destroy();
        s.root = {};
        s.done = true;
        dirty_ = true;
    }
}

bool SequenceRunner::ready(Sequence& s) const {
    const WaitState& w = s.wait;
    if (w.kind == WaitState::Kind::FixedStep) return false;
    if (clock_.frame() < w.frames) return false;
    switch (w.kind) {
        case WaitState::Kind::NextFrame:
        case WaitState::Kind::Frames: return true;
        case WaitState::Kind::GameSeconds: return clock_.time() >= w.until;
        case WaitState::Kind::RealSeconds: return clock_.realTime() >= w.until;
        // An empty condition counts as met.
        case WaitState::Kind::Until: return !w.condition || w.condition();
        case WaitState::Kind::FixedStep: return false;
    }
    return false;
}

void SequenceRunner::resumeAfterFixedStep() {
    // The size is fixed up front, so sequences started during the pass are not visited in it.
    // Indexing is needed because such a start may reallocate the vector.
    std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Sequence& s = *sequences_[i];
        if (s.done || s.stopped || s.wait.kind != WaitState::Kind::FixedStep) continue;
        if (clock_.fixedStepCount() > s.wait.frames) resume(s);
    }
    collect();
}

void SequenceRunner::resumeAfterUpdate() {
    std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Sequence& s = *sequences_[i];
        if (s.done || s.stopped) continue;
        if (ready(s)) resume(s);
    }
    collect();
}

void SequenceRunner::stop(SequenceHandle handle) {
    for (auto& s : sequences_) {
        // Ids begin at 1, so a default handle with id 0 matches nothing.
        if (s->id != handle.id() || s->done) continue;
        halt(*s);
        dirty_ = true;
    }
}

void SequenceRunner::stopAll(const Component* owner) {
    for (auto& s : sequences_) {
        if (s->owner != owner || s->done) continue;
        halt(*s);
        dirty_ = true;
    }
}

bool SequenceRunner::isRunning(SequenceHandle handle) const {
    for (const auto& s : sequences_)
        if (s->id == handle.id()) return !s->done && !s->stopped;
    return false;
}

std::size_t SequenceRunner::count() const {
    return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                                  [](const auto& s) { return !s->done && !s->stopped; }));
}

std::size_t SequenceRunner::countFor(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(), [owner](const auto& s) {
        return s->owner == owner && !s->done && !s->stopped;
    }));
}

void SequenceRunner::collect() {
    if (!dirty_) return;
    // Only drop finished sequences that are not on the call stack right now.
    std::erase_if(sequences_, [](const std::unique_ptr<Sequence>& s) { return s->done && !s->running; });
    dirty_ = false;
}

}  // namespace hl
