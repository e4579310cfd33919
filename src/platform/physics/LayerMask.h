#pragma once
// A set of physics layers (bit i = layer i), used by queries to say which
// layers they look at. Masks from layer names come from PhysicsLayers::mask.
#include <cstdint>

namespace hl {

struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask none() { return {0u}; }
    static constexpr LayerMask of(int layer) {
        return (layer >= 0 && layer < 32) ? LayerMask{1u << layer} : LayerMask{};
    }

    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr bool empty() const { return bits == 0; }
    constexpr LayerMask with(int layer) const { return {bits | of(layer).bits}; }
    constexpr LayerMask without(int layer) const { return {bits & ~of(layer).bits}; }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr LayerMask operator&(LayerMask o) const { return {bits & o.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace hl
