/*
 * Owns one TweenManager and passes every call straight to it. The factory calls put tweens into
 * that manager under a target pointer, step advances them, and the kill, complete and query calls
 * find them again by the same pointer. Getters, setters and text arrive by value and are moved on,
 * and only sequence converts what the manager returns.
 */
#include "platform/motion/TweenRunner.h"

#include "platform/tween/TweenManager.h"

namespace hl {

// The manager is created here and never replaced, so manager_ is non-null for the runner's whole
// life and the methods below use it unchecked.
TweenRunner::TweenRunner(std::uint64_t seed) : manager_(std::make_unique<TweenManager>(seed)) {}

// Defaulted here and not in the header, because unique_ptr needs the complete TweenManager type to
// delete it and the header only declares the class.
TweenRunner::~TweenRunner() = default;

TweenHandle TweenRunner::to(const void* target, std::function<float()> getter, std::function<void(float)> setter,
                            float end, float duration) {
    return manager_->to(target, std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenRunner::to(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                            Vec2 end, float duration) {
    return manager_->to(target, std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenRunner::to(const void* target, std::function<Color()> getter, std::function<void(Color)> setter,
                            Color end, float duration) {
    return manager_->to(target, std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenRunner::shake(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                               const ShakeSettings& settings) {
    return manager_->shake(target, std::move(getter), std::move(setter), settings);
}

TweenHandle TweenRunner::text(const void* target, std::function<void(const std::string&)> setter,
                              std::string richText, float duration) {
    return manager_->text(target, std::move(setter), std::move(richText), duration);
}

TweenTimeline TweenRunner::sequence(const void* target) {
    // Rewraps the manager's sequence handle as a TweenTimeline over the same tween. Only a weak
    // pointer is stored, so the returned handle does not keep the tween alive.
    return TweenTimeline(std::weak_ptr<Tween>(manager_->sequence(target).lock()));
}

void TweenRunner::step(float gameDt, float realDt) { manager_->step(gameDt, realDt); }
int TweenRunner::killAll(const void* target) { return manager_->killAll(target); }
int TweenRunner::completeAll(const void* target) { return manager_->completeAll(target); }
void TweenRunner::killAll() { manager_->killAll(); }
void TweenRunner::targetDestroyed(const void* target) { manager_->targetDestroyed(target); }
bool TweenRunner::isTweening(const void* target) const { return manager_->isTweening(target); }
int TweenRunner::count() const { return manager_->count(); }

}  // namespace hl
