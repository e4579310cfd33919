#pragma once
// Steps every enabled Animator and TimelinePlayer once per frame after
// update: timelines first (so a state they play shows this frame), then
// animators, each in the order they were enabled. Owns the library the
// components load their files from.
//
// It joins the engine when made and leaves when destroyed, so it must not
// outlive the engine; make it before scenes load, since components sign up
// with it as they are enabled:
//   Engine engine(config);
//   AnimationSystem animation(engine);
//   AnimationSystem::registerComponents(engine.registry());
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace hl {

class Animator;
class ComponentRegistry;
class Engine;
class TimelinePlayer;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // "Animator" and "TimelinePlayer".
    static void registerComponents(ComponentRegistry& registry);

    AnimationLibrary& library() { return library_; }

    // Where timeline sound markers go when a player has no callback of its own (the audio module).
    using SoundHandler = std::function<void(const std::string& clip)>;
    void setSoundHandler(SoundHandler handler) { soundHandler_ = std::move(handler); }
    const SoundHandler& soundHandler() const { return soundHandler_; }

    // Components enter on enable and leave on disable.
    void add(Animator* animator);
    void remove(Animator* animator);
    void add(TimelinePlayer* player);
    void remove(TimelinePlayer* player);
    std::size_t animatorCount() const;

    void afterUpdate(Engine& engine) override;

private:
    template <class T>
    static void compact(std::vector<Ref<T>>& list);

    Engine& engine_;
    AnimationLibrary library_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<TimelinePlayer>> timelines_;
    SoundHandler soundHandler_;
    bool stepping_ = false;
};

}  // namespace hl
