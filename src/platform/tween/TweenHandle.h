#pragma once
// What game code keeps of a tween: a weak reference plus a fluent builder.
// Every call is safe after the tween has finished or been killed (it does
// nothing and the queries answer "not active").
#include <functional>
#include <memory>
#include <utility>

#include "platform/tween/Tween.h"

namespace hl {

class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    std::shared_ptr<Tween> lock() const { return tween_.lock(); }

    bool isActive() const {
        auto t = lock();
        return t && !t->isKilled();
    }
    bool isPlaying() const {
        auto t = lock();
        return t && t->isPlaying();
    }
    bool isComplete() const {
        auto t = lock();
        return t && t->isComplete();
    }
    float position() const {
        auto t = lock();
        return t ? t->position() : 0.0f;
    }
    float fullDuration() const {
        auto t = lock();
        return t ? t->fullDuration() : 0.0f;
    }

    // Stops the tween; with complete = true it first jumps to its end and runs onComplete.
    void kill(bool complete = false) const {
        if (auto t = lock()) {
            if (complete) t->complete();
            t->kill();
        }
    }
    void complete() const {
        if (auto t = lock()) t->complete();
    }
    void pause() const {
        if (auto t = lock()) t->pause();
    }
    void play() const {
        if (auto t = lock()) t->play();
    }
    void restart() const {
        if (auto t = lock()) t->restart();
    }

protected:
    std::weak_ptr<Tween> tween_;
};

// Builder calls return the derived handle so chains keep their type.
template <class Derived>
class BasicTweenHandle : public TweenRef {
public:
    using TweenRef::TweenRef;

    Derived& setEase(Ease ease) { return with([&](Tween& t) { t.setEase(ease); }); }
    Derived& setDelay(float seconds) { return with([&](Tween& t) { t.setDelay(seconds); }); }
    Derived& setLoops(int count, LoopType type = LoopType::Restart) {
        return with([&](Tween& t) { t.setLoops(count, type); });
    }
    // true: runs on real time, so a time scale of 0 does not stop it.
    Derived& setUpdate(bool unscaled) { return with([&](Tween& t) { t.setUnscaled(unscaled); }); }
    // false: the tween stays alive at its end so it can be restarted.
    Derived& setAutoKill(bool autoKill) { return with([&](Tween& t) { t.setAutoKill(autoKill); }); }
    Derived& onStart(std::function<void()> f) { return with([&](Tween& t) { t.setOnStart(std::move(f)); }); }
    Derived& onUpdate(std::function<void()> f) { return with([&](Tween& t) { t.setOnUpdate(std::move(f)); }); }
    Derived& onComplete(std::function<void()> f) { return with([&](Tween& t) { t.setOnComplete(std::move(f)); }); }

protected:
    template <class F>
    Derived& with(F&& f) {
        if (auto t = lock()) f(*t);
        return static_cast<Derived&>(*this);
    }
};

class TweenHandle final : public BasicTweenHandle<TweenHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;

    // The end value is start + end instead of end.
    TweenHandle& setRelative(bool relative = true) { return with([&](Tween& t) { t.setRelative(relative); }); }
    // Start from this value instead of the one read when the tween starts.
    TweenHandle& setFrom(float from) { return applyFrom(TweenValue{from}); }
    TweenHandle& setFrom(Vec2 from) { return applyFrom(TweenValue{from}); }
    TweenHandle& setFrom(Color from) { return applyFrom(TweenValue{from}); }

private:
    TweenHandle& applyFrom(const TweenValue& value);
};

}  // namespace hl
