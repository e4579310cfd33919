#pragma once
// One running animation: the timing every tween shares (delay, duration,
// loops, ease, callbacks) on top of a value-specific apply step. Game code
// holds tweens only through TweenHandle; the manager or a sequence owns them.
#include <functional>
#include <memory>
#include <variant>

#include "platform/core/Math.h"
#include "platform/tween/Easing.h"

namespace hl {

enum class LoopType {
    Restart,  // every loop starts again from the start value
    Yoyo,     // odd loops play backwards, so the value goes back and forth
};

using TweenValue = std::variant<float, Vec2, Color>;

class TweenSequence;

class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings (take effect before the tween starts unless noted) ---
    void setEase(Ease ease) { ease_ = ease; }
    void setDelay(float seconds);
    void setDuration(float seconds);
    // count < 0 loops for ever; 0 is taken as 1.
    void setLoops(int count, LoopType type);
    void setUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void setAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void setRelative(bool relative) { relative_ = relative; }
    // False when the value type does not match the tween (a float tween given a Vec2).
    virtual bool setFrom(const TweenValue& from);
    void setOnStart(std::function<void()> f) { onStart_ = std::move(f); }
    void setOnUpdate(std::function<void()> f) { onUpdate_ = std::move(f); }
    void setOnComplete(std::function<void()> f) { onComplete_ = std::move(f); }

    // --- control ---
    void advance(float dt);             // the manager's per-frame step
    void goTo(float position);          // seconds since the tween was started, delay included
    void complete();                    // jump to the end, run onComplete
    virtual void kill();                // stop for good, no callbacks
    void restart();                     // back to the start (keeps the captured start value), plays again
    void pause() { playing_ = false; }
    void play() { playing_ = true; }

    // --- state ---
    const void* target() const { return target_; }
    bool isKilled() const { return killed_; }
    bool isPlaying() const { return playing_ && !killed_; }
    bool isComplete() const { return completed_; }
    bool hasStarted() const { return started_; }
    bool isUnscaled() const { return unscaled_; }
    bool isNested() const { return parent_ != nullptr; }
    bool isEndless() const { return loops_ < 0; }
    float position() const { return position_; }
    float delay() const { return delay_; }
    float duration() const { return duration_; }
    int loops() const { return loops_; }
    // Delay plus every loop; a very large number for endless tweens.
    float fullDuration() const;

protected:
    explicit Tween(const void* target) : target_(target) {}

    // Called once, when the delay is over: capture start values here.
    virtual void begin() {}
    // eased is the curve's output for the current point of the loop.
    virtual void apply(float eased) = 0;

    bool relative_ = false;

private:
    friend class TweenSequence;

    void applyLoopPhase(int loop, float progress);
    void start();
    void finish();

    const void* target_ = nullptr;
    TweenSequence* parent_ = nullptr;

    Ease ease_ = Ease::OutQuad;
    float delay_ = 0.0f;
    float duration_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool autoKill_ = true;

    float position_ = 0.0f;
    int lastLoop_ = 0;
    unsigned moves_ = 0;  // bumped by every goTo/restart/complete, so a callback that moves us wins
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool playing_ = true;

    std::function<void()> onStart_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

}  // namespace hl
