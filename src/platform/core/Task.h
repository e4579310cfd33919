#pragma once
// Timed sequences as C++20 coroutines.
//
//   Task GameManager::StartScreen() {
//       co_await WaitRealSeconds{2.0};
//       co_await FadeOut();          // a nested sequence runs to its end
//       co_await NextFrame{};
//   }
//   startSequence(StartScreen());
//
// A Task is lazy: nothing runs until a component starts it (it then runs at
// once up to its first wait) or another Task awaits it. The SequenceRunner
// owns running Tasks and resumes each when its wait is over.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace hl {

struct Sequence;

// What a suspended sequence is waiting for.
struct WaitState {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Frames, FixedStep, Until } kind = Kind::NextFrame;
    double until = 0.0;        // clock value for the seconds waits
    std::int64_t frames = 0;   // frames still to pass
    std::function<bool()> condition;
};

class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the awaiting parent, if nested
        Sequence* sequence = nullptr;
        std::exception_ptr error;

        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) { destroy(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a Task runs it as a nested sequence; the parent resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaitables. Each records what the current sequence waits for.
struct NextFrame {};                      // resume in the next frame
struct WaitSeconds { double seconds; };   // game seconds (stand still at time scale 0)
struct WaitRealSeconds { double seconds; };  // real seconds
struct WaitFrames { std::int64_t frames; };
struct WaitFixedStep {};                  // resume after the next physics step
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

namespace detail {
struct WaitAwaiter {
    WaitState wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter operator co_await(NextFrame);
detail::WaitAwaiter operator co_await(WaitSeconds);
detail::WaitAwaiter operator co_await(WaitRealSeconds);
detail::WaitAwaiter operator co_await(WaitFrames);
detail::WaitAwaiter operator co_await(WaitFixedStep);
detail::WaitAwaiter operator co_await(WaitUntil);
detail::WaitAwaiter operator co_await(WaitWhile);

}  // namespace hl
