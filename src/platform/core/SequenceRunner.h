#pragma once
// Owns every running timed sequence and resumes each one when what it waits
// for has happened. Sequences belong to a component: stopping the owner
// (deactivation, destruction) stops its sequences.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Task.h"

namespace hl {

class Component;
class GameClock;

struct Sequence {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Task::Handle root;
    std::coroutine_handle<Task::promise_type> leaf;  // innermost suspended frame
    WaitState wait;
    bool running = false;  // inside resume right now
    bool stopped = false;  // asked to stop; freed once it is not running
    bool done = false;
};

class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const SequenceHandle&) const = default;

private:
    std::uint64_t id_ = 0;
};

class SequenceRunner {
public:
    explicit SequenceRunner(const GameClock& clock) : clock_(clock) {}
    ~SequenceRunner();

    // Runs the task at once up to its first wait, then keeps it.
    SequenceHandle start(Component* owner, Task task);
    void stop(SequenceHandle handle);
    void stopAll(const Component* owner);
    bool isRunning(SequenceHandle handle) const;
    std::size_t count() const;
    std::size_t countFor(const Component* owner) const;

    // Resume points of the frame.
    void resumeAfterFixedStep();
    void resumeAfterUpdate();

    // The sequence being resumed right now (awaitables record their wait on it).
    static Sequence* current();

private:
    void resume(Sequence& s);
    bool ready(Sequence& s) const;
    void collect();

    const GameClock& clock_;
    std::vector<std::unique_ptr<Sequence>> sequences_;
    std::uint64_t nextId_ = 1;
    bool dirty_ = false;
};

}  // namespace hl
