#pragma once
// The tween manager behind a wall. The scene headers and the tween library
// both name a class TweenSequenceHandle (coroutine sequences and tween timelines),
// so no file may include TweenManager.h together with the scene headers;
// this class is the one place that holds the manager, and its header needs
// neither.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/tween/ShakeTween.h"
#include "platform/motion/TweenTimeline.h"
#include "platform/tween/TweenHandle.h"

namespace hl {

class TweenManager;

class TweenRunner {
public:
    explicit TweenRunner(std::uint64_t seed);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    TweenHandle to(const void* target, std::function<float()> getter, std::function<void(float)> setter, float end,
                   float duration);
    TweenHandle to(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                   float duration);
    TweenHandle to(const void* target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                   float duration);
    TweenHandle shake(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                      const ShakeSettings& settings);
    TweenHandle text(const void* target, std::function<void(const std::string&)> setter, std::string richText,
                     float duration);
    TweenTimeline sequence(const void* target);

    void step(float gameDt, float realDt);
    int killAll(const void* target);
    int completeAll(const void* target);
    void killAll();
    void targetDestroyed(const void* target);
    bool isTweening(const void* target) const;
    int count() const;

private:
    std::unique_ptr<TweenManager> manager_;
};

}  // namespace hl
