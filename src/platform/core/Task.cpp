/*
 * Links nested coroutines to the Sequence that runs them. Awaiting a child task makes it the leaf
 * and runs it; its end makes the parent the leaf again, or marks the sequence done when there is
 * no parent. Waiting on a time, frame or condition stores a WaitState on the sequence, which then
 * stays suspended until the runner resumes it.
 */
#include "platform/core/Task.h"

#include "platform/core/SequenceRunner.h"

namespace hl {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // The continuation is type-erased; rebuilding the typed handle is valid because only a
        // Task coroutine can be the parent in await_suspend.
        if (p.sequence) p.sequence->leaf = std::coroutine_handle<promise_type>::from_address(p.continuation.address());
        return p.continuation;
    }
    if (p.sequence) p.sequence->done = true;
    // Hands control back to the runner's resume call. The frame stays suspended at its final
    // point, so the runner can still read the error before destroying it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    auto& child = handle_.promise();
    child.continuation = parent;
    child.sequence = parent.promise().sequence;
    if (child.sequence) child.sequence->leaf = handle_;
    return handle_;
}

namespace detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
    if (Sequence* s = h.promise().sequence) {
        s->wait = std::move(wait);
        s->leaf = h;
    }
}
}  // namespace detail

namespace {
detail::WaitAwaiter make(WaitState::Kind kind, double until = 0.0, std::int64_t frames = 0,
                         std::function<bool()> cond = {}) {
    detail::WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.until = until;  // relative for now; the runner makes it absolute
    a.wait.frames = frames;
    a.wait.condition = std::move(cond);
    return a;
}
}  // namespace

detail::WaitAwaiter operator co_await(NextFrame) { return make(WaitState::Kind::NextFrame); }
detail::WaitAwaiter operator co_await(WaitSeconds w) { return make(WaitState::Kind::GameSeconds, w.seconds); }
detail::WaitAwaiter operator co_await(WaitRealSeconds w) { return make(WaitState::Kind::RealSeconds, w.seconds); }
detail::WaitAwaiter operator co_await(WaitFrames w) { return make(WaitState::Kind::Frames, 0.0, w.frames); }
detail::WaitAwaiter operator co_await(WaitFixedStep) { return make(WaitState::Kind::FixedStep); }
detail::WaitAwaiter operator co_await(WaitUntil w) {
    return make(WaitState::Kind::Until, 0.0, 0, std::move(w.condition));
}
detail::WaitAwaiter operator co_await(WaitWhile w) {
    // There is no separate kind for this wait: it becomes an Until with the answer inverted.
    auto cond = std::move(w.condition);
    return make(WaitState::Kind::Until, 0.0, 0, [cond]() { return !cond(); });
}

}  // namespace hl
