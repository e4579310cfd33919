/*
 * Stores values in a vector of slots and hands out index and generation pairs. Erasing raises the
 * slot's generation, so a handle to the old value stops matching even after the slot is reused.
 */
#pragma once
// Records addressed by (index, generation). Freed slots are reused last-freed
// first, so the same calls always hand out the same handles.
#include <cstdint>
#include <utility>
#include <vector>

namespace hl::physics_detail {

template <class T>
class SlotList {
public:
    // A default handle matches no record, because live generations start at 1 and find rejects 0.
    struct Handle {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };

    Handle insert(T value) {
        std::uint32_t index = 0;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            // Growing may move every slot, so pointers from find or at must not be held across an
            // insert.
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.alive = true;
        slot.value = std::move(value);
        ++alive_;
        return {index, slot.generation};
    }

    T* find(std::uint32_t index, std::uint32_t generation) {
        if (index >= slots_.size() || generation == 0) return nullptr;
        Slot& slot = slots_[index];
        return slot.alive && slot.generation == generation ? &slot.value : nullptr;
    }
    const T* find(std::uint32_t index, std::uint32_t generation) const {
        return const_cast<SlotList*>(this)->find(index, generation);
    }

    // The live record in a slot, whatever its generation.
    T* at(std::uint32_t index) {
        if (index >= slots_.size() || !slots_[index].alive) return nullptr;
        return &slots_[index].value;
    }
    const T* at(std::uint32_t index) const { return const_cast<SlotList*>(this)->at(index); }
    std::uint32_t generation(std::uint32_t index) const {
        return index < slots_.size() ? slots_[index].generation : 0;
    }

    void erase(std::uint32_t index) {
        // A second erase does nothing; otherwise the index would enter free_ twice and two records
        // would share a slot.
        if (index >= slots_.size() || !slots_[index].alive) return;
        Slot& slot = slots_[index];
        slot.alive = false;
        // Lets go of whatever the value held now, not when the slot is next used.
        slot.value = T{};
        // On wrap-around the generation skips 0, which is reserved for the null handle.
        if (++slot.generation == 0) slot.generation = 1;
        free_.push_back(index);
        --alive_;
    }

    std::size_t size() const { return alive_; }

private:
    struct Slot {
        T value{};
        std::uint32_t generation = 1;
        bool alive = false;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t alive_ = 0;
};

}  // namespace hl::physics_detail
