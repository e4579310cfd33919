/*
 * Keeps two lists of weak slots, one for timelines and one for animators, and walks them once in
 * each engine update. Leaving a list only empties the slot, so indexes stay valid during a walk;
 * the emptied slots are dropped after both walks have ended.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/core/RefList.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TimelinePlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace hl {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine), library_(engine.config().assetsDir) {
    engine_.addSystem(this);
}

AnimationSystem::~AnimationSystem() { engine_.removeSystem(this); }

void AnimationSystem::registerComponents(ComponentRegistry& registry) {
    registry.add<Animator>("Animator");
    registry.add<TimelinePlayer>("TimelinePlayer");
}

namespace {
template <class T>
void removeFrom(std::vector<Ref<T>>& list, T* item) {
    // Emptied in place: the list may be mid-walk.
    for (auto& r : list)
        if (r.get() == item) r.reset();
}
}  // namespace

template <class T>
void AnimationSystem::compact(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

void AnimationSystem::add(Animator* animator) { addOnce(animators_, animator); }
void AnimationSystem::remove(Animator* animator) { removeFrom(animators_, animator); }
void AnimationSystem::add(TimelinePlayer* player) { addOnce(timelines_, player); }
void AnimationSystem::remove(TimelinePlayer* player) { removeFrom(timelines_, player); }

// Emptied slots stay in the list until the next compaction, so the list's size would count too
// many.
std::size_t AnimationSystem::animatorCount() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(),
                                                   [](const Ref<Animator>& r) { return static_cast<bool>(r); }));
}

void AnimationSystem::afterUpdate(Engine& engine) {
    // A nested call made from inside a step returns at once. Otherwise components could step twice
    // in a frame, and compaction would shift the slots under the outer walk.
    if (stepping_) return;
    stepping_ = true;
    const GameClock& clock = engine.clock();
    // Components enabled during the walk wait for the next frame.
    std::size_t count = timelines_.size();
    // Walks by index because a step may enable a component and grow the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        TimelinePlayer* p = timelines_[i].get();
        // The slot may have been emptied by an earlier step in this same walk, so it is tested
        // right before use.
        if (p && p->isActiveAndEnabled()) p->step(p->frameDelta(clock));
    }
    count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].get();
        if (a && a->isActiveAndEnabled()) a->step(a->frameDelta(clock));
    }
    compact(timelines_);
    compact(animators_);
    stepping_ = false;
}

}  // namespace hl
