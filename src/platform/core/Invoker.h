#pragma once
// Delayed and repeating calls of component operations by name, on game time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class Component;
class GameClock;

class Invoker {
public:
    explicit Invoker(const GameClock& clock) : clock_(clock) {}

    void add(Component* owner, std::string_view operation, double delay, double repeat);
    void cancel(const Component* owner);
    void cancel(const Component* owner, std::string_view operation);
    bool pending(const Component* owner, std::string_view operation) const;
    void run();  // after update, each frame
    std::size_t count() const { return calls_.size(); }

private:
    struct Call {
        Component* owner;
        std::string operation;
        double due;
        double repeat;
        std::uint64_t order;
        bool cancelled;
    };
    const GameClock& clock_;
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace hl
