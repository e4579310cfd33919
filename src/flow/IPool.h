#pragma once
// Base of every object pool, so pools of different item types can sit in one map.
#include <cstddef>

namespace hl {

class IPool {
public:
    IPool() = default;
    IPool(const IPool&) = delete;
    IPool& operator=(const IPool&) = delete;
    virtual ~IPool() = default;

    // True when the scene the pool was made in is gone (its parent went with it):
    // such a pool can hand out nothing and may be replaced.
    virtual bool orphaned() const = 0;
    // Items held, in use or waiting.
    virtual std::size_t itemCount() const = 0;
};

}  // namespace hl
