#pragma once
// Handles to bodies and colliders of a PhysicsWorld. A handle names one slot
// and the generation of that slot, so a handle kept after its body or collider
// was destroyed never reaches whatever reuses the slot: every call made with a
// stale handle is ignored and every read returns a default.
#include <compare>
#include <cstdint>

namespace hl {

struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 only in the null handle

    constexpr bool valid() const { return generation != 0; }
    constexpr auto operator<=>(const BodyId&) const = default;
};

struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool valid() const { return generation != 0; }
    constexpr auto operator<=>(const ColliderId&) const = default;
};

}  // namespace hl
