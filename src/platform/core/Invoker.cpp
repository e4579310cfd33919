/*
 * Queues component operations by name and fires them once game time reaches their due time. Both
 * cancels only mark entries, which are erased at the end of run. The queue holds plain owner
 * pointers, so an owner must be cancelled before its memory goes.
 */
#include "platform/core/Invoker.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameClock.h"
#include "platform/core/Log.h"

namespace hl {

void Invoker::add(Component* owner, std::string_view operation, double delay, double repeat) {
    // A negative delay counts as zero, so the call is due at the next run.
    calls_.push_back({owner, std::string(operation), clock_.time() + std::max(0.0, delay), repeat, nextOrder_++, false});
}

void Invoker::cancel(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

void Invoker::cancel(const Component* owner, std::string_view operation) {
    for (auto& c : calls_)
        if (c.owner == owner && c.operation == operation) c.cancelled = true;
}

bool Invoker::pending(const Component* owner, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == owner && c.operation == operation;
    });
}

void Invoker::run() {
    // Calls made from inside a call wait for the next frame: iterate a snapshot.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && clock_.time() >= calls_[i].due) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].order < calls_[b].order;
    });
    std::vector<std::uint64_t> dueOrders;
    for (auto i : due) dueOrders.push_back(calls_[i].order);
    for (auto order : dueOrders) {
        // Found again by order number, because an earlier operation in this batch may have grown
        // calls_ or cancelled this entry.
        auto it = std::find_if(calls_.begin(), calls_.end(), [order](const Call& c) { return c.order == order; });
        if (it == calls_.end() || it->cancelled) continue;
        Component* owner = it->owner;
        // Copied because the operation may add a call, which can reallocate calls_ and leave `it`
        // dangling.
        std::string op = it->operation;
        // Steps from the old due time, so late frames cause no drift: due 1.0, repeat 0.5, run at
        // 1.2 gives 1.5. Done before the call, so an operation can cancel its own repeat.
        if (it->repeat > 0.0) it->due += it->repeat;
        else it->cancelled = true;
        if (!owner->callOperation(op))
            Log::warning("delayed call: '{}' has no operation '{}'", owner->typeName(), op);
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace hl
