#pragma once
// Owns every live tween and steps them once per frame. Tweens are keyed by
// an opaque target (the object they animate) so an object's tweens can be
// stopped or finished together, and dropped when the object is destroyed.
//
// Callbacks run inside step(), killAll(), completeAll() and handle calls; they
// may create, kill or complete tweens freely. New tweens take their first
// step on the next step() call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/TweenSequenceHandle.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenRandom.h"

namespace hl {

class TweenManager {
public:
    explicit TweenManager(std::uint64_t seed = 1);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Shakes draw their paths from this seed, in creation order.
    void setSeed(std::uint64_t seed) { random_.reseed(seed); }
    // The curve of tweens created without setEase (sequences and shakes are linear).
    void setDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease defaultEase() const { return defaultEase_; }

    TweenHandle to(const void* target, std::function<float()> getter, std::function<void(float)> setter,
                   float end, float duration);
    TweenHandle to(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                   Vec2 end, float duration);
    TweenHandle to(const void* target, std::function<Color()> getter, std::function<void(Color)> setter,
                   Color end, float duration);

    TweenHandle shake(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                      const ShakeSettings& settings);
    TweenHandle shake(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                      float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                      bool snapping = false, bool fadeOut = true);

    // Types richText out over `duration`, handing each new prefix to the setter
    // (only when it changes). Eased like any other tween.
    TweenHandle text(const void* target, std::function<void(const std::string&)> setter, std::string richText,
                     float duration);

    TweenSequenceHandle sequence(const void* target = nullptr);

    void step(float gameDt, float realDt);

    // Stops the target's tweens, also those inside sequences; no callbacks. Returns how many.
    int killAll(const void* target);
    // Jumps the target's tweens (not those inside sequences) to their end, running onComplete.
    int completeAll(const void* target);
    void killAll();
    // The object behind this key is gone: nothing may call its setters again.
    void targetDestroyed(const void* target);

    // Tweens and sequences the manager runs itself (children of sequences are not counted).
    int count() const;
    bool isTweening(const void* target) const;

private:
    template <class T>
    TweenHandle addValue(const void* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                         float duration);
    void add(std::shared_ptr<Tween> tween);
    void compact();
    bool isLive(const Tween& t) const { return !t.isKilled() && !t.isNested(); }

    std::vector<std::shared_ptr<Tween>> tweens_;  // creation order, which is also step order
    TweenRandom random_;
    Ease defaultEase_ = Ease::OutQuad;
    int busy_ = 0;  // > 0 while walking tweens_; removals wait until it is 0
    bool stepping_ = false;
};

}  // namespace hl
