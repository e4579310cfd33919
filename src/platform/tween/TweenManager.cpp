/*
 * Keeps running tweens in one list and moves them by frame time, while callers get handles holding
 * only weak references. The creation calls build a tween, append it and return its handle. Walks
 * go by index under a BusyScope, because callbacks can append to the list or start another walk.
 * compact() drops entries that were killed or taken over by a sequence once the outermost walk is
 * over.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tween/TextReveal.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/ValueTween.h"

namespace hl {
namespace {

// Keeps the manager from compacting its list while a walk over it (and the
// callbacks run from it) is still going.
class BusyScope {
public:
    // A counter, since walks nest: killAll() called from a callback in step() raises it to 2 and
    // back to 1, so its own compact() still leaves the list alone.
    explicit BusyScope(int& busy) : busy_(busy) { ++busy_; }
    ~BusyScope() { --busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& busy_;
};

}  // namespace

TweenManager::TweenManager(std::uint64_t seed) : random_(seed) {}

TweenManager::~TweenManager() {
    // A handle call in progress may still hold a tween; dead, it calls no setter.
    for (auto& t : tweens_) t->kill();
}

void TweenManager::add(std::shared_ptr<Tween> tween) { tweens_.push_back(std::move(tween)); }

template <class T>
TweenHandle TweenManager::addValue(const void* target, std::function<T()> getter, std::function<void(T)> setter,
                                   T end, float duration) {
    auto tween = std::make_shared<ValueTween<T>>(target, std::move(getter), std::move(setter), end, duration);
    tween->setEase(defaultEase_);
    // Made before add(), whose argument takes the pointer away and would leave the handle nothing
    // to refer to.
    TweenHandle handle{std::weak_ptr<Tween>(tween)};
    add(std::move(tween));
    return handle;
}

TweenHandle TweenManager::to(const void* target, std::function<float()> getter, std::function<void(float)> setter,
                             float end, float duration) {
    return addValue<float>(target, std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenManager::to(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                             Vec2 end, float duration) {
    return addValue<Vec2>(target, std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenManager::to(const void* target, std::function<Color()> getter, std::function<void(Color)> setter,
                             Color end, float duration) {
    return addValue<Color>(target, std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenManager::shake(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                                const ShakeSettings& settings) {
    // Each shake takes one number from random_ at creation, so adding a shake earlier changes the
    // seeds of those created after it.
    auto tween = std::make_shared<ShakeTween>(target, std::move(getter), std::move(setter), settings,
                                              random_.nextU64());
    TweenHandle handle{std::weak_ptr<Tween>(tween)};
    add(std::move(tween));
    return handle;
}

TweenHandle TweenManager::shake(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                                float duration, float strength, int vibrato, float randomness, bool snapping,
                                bool fadeOut) {
    ShakeSettings s;
    s.duration = duration;
    s.strength = Vec2{strength, strength};
    s.vibrato = vibrato;
    s.randomness = randomness;
    s.snapping = snapping;
    s.fadeOut = fadeOut;
    return shake(target, std::move(getter), std::move(setter), s);
}

TweenHandle TweenManager::text(const void* target, std::function<void(const std::string&)> setter,
                               std::string richText, float duration) {
    struct Reveal {
        std::string text;
        std::size_t length = 0;
        // The largest size_t matches no real count, so the first update reaches the setter even
        // with 0 characters shown.
        std::size_t shown = static_cast<std::size_t>(-1);  // nothing handed out yet
        std::function<void(const std::string&)> setter;
    };
    auto state = std::make_shared<Reveal>();
    // Must come before the move below, which takes the text out of richText.
    state->length = TextReveal::visibleLength(richText);
    state->text = std::move(richText);
    state->setter = std::move(setter);
    // The tween runs over the revealed fraction; the setter only hears about
    // whole characters.
    return addValue<float>(
        target, [] { return 0.0f; },
        [state](float fraction) {
            // With 10 visible characters, a fraction of 0.35 gives 3, 0.39 gives 3 again and
            // returns on the next line, and 0.4 gives 4 and calls the setter.
            const std::size_t n = TextReveal::countForProgress(state->length, fraction);
            if (n == state->shown) return;
            state->shown = n;
            if (state->setter) state->setter(TextReveal::reveal(state->text, n));
        },
        1.0f, duration);
}

TweenSequenceHandle TweenManager::sequence(const void* target) {
    auto tween = std::make_shared<TweenSequence>(target);
    TweenSequenceHandle handle{std::weak_ptr<Tween>(tween)};
    add(std::move(tween));
    return handle;
}

void TweenManager::step(float gameDt, float realDt) {
    // Separate from busy_: kills and completions may nest inside a step, but a nested step would
    // advance tweens a second time in the same frame.
    if (stepping_) {
        Log::warning("tween manager: step called from inside a tween callback; ignored");
        return;
    }
    stepping_ = true;
    {
        BusyScope busy(busy_);
        // Tweens added by callbacks land past n and wait for the next frame.
        const std::size_t n = tweens_.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::shared_ptr<Tween> t = tweens_[i];  // a callback may drop the last other owner
            // Checked at each tween's turn, because an earlier callback in this pass may have
            // killed it or put it into a sequence, which then drives it.
            if (!isLive(*t) || !t->isPlaying()) continue;
            t->advance(t->isUnscaled() ? realDt : gameDt);
        }
    }
    stepping_ = false;
    compact();
}

int TweenManager::killAll(const void* target) {
    int killed = 0;
    {
        BusyScope busy(busy_);
        for (std::size_t i = 0; i < tweens_.size(); ++i) {
            std::shared_ptr<Tween> t = tweens_[i];
            if (!isLive(*t)) continue;
            // Null compares like any other key, so killAll(nullptr) also hits sequences created
            // without a target. Killing a sequence takes its children with it, whatever their
            // targets.
            if (t->target() == target) {
                t->kill();
                ++killed;
            } else if (auto* s = dynamic_cast<TweenSequence*>(t.get())) {
                // The sequence itself runs on with its other items; only the matching children
                // stop.
                s->killChildrenOf(target);
            }
        }
    }
    compact();
    return killed;
}

int TweenManager::completeAll(const void* target) {
    int completed = 0;
    {
        BusyScope busy(busy_);
        // Only the tweens there when the call began: one created by a
        // completion callback is new work, not something to finish.
        const std::size_t n = tweens_.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::shared_ptr<Tween> t = tweens_[i];
            if (!isLive(*t) || t->target() != target) continue;
            // A tween resting at its end with auto-kill off is counted too, but its onComplete
            // does not run a second time.
            t->complete();
            ++completed;
        }
    }
    compact();
    return completed;
}

void TweenManager::killAll() {
    {
        BusyScope busy(busy_);
        for (std::size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->kill();
    }
    compact();
}

void TweenManager::targetDestroyed(const void* target) { killAll(target); }

int TweenManager::count() const {
    // Dead entries can stay in the list until the current walk ends, so its size alone could be
    // too high.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [this](const std::shared_ptr<Tween>& t) { return isLive(*t); }));
}

bool TweenManager::isTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& t) {
        return isLive(*t) && t->target() == target;
    });
}

void TweenManager::compact() {
    if (busy_ > 0) return;
    // A nested tween survives its removal here because the sequence's item holds a shared pointer
    // to it.
    std::erase_if(tweens_, [this](const std::shared_ptr<Tween>& t) { return !isLive(*t); });
}

}  // namespace hl
