#pragma once
// Marker base of every object pool, so pools of different item types can sit in one map.
namespace hl {

class IPool {
public:
    IPool() = default;
    IPool(const IPool&) = delete;
    IPool& operator=(const IPool&) = delete;
    virtual ~IPool() = default;
};

}  // namespace hl
