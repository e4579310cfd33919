#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

namespace hl {
namespace {

float sanitizeSeconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }

}  // namespace

void Tween::setDelay(float seconds) { delay_ = sanitizeSeconds(seconds); }
void Tween::setDuration(float seconds) { duration_ = sanitizeSeconds(seconds); }

void Tween::setLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
    loopType_ = type;
}

bool Tween::setFrom(const TweenValue&) { return false; }

float Tween::fullDuration() const {
    if (loops_ < 0) return std::numeric_limits<float>::max();
    return delay_ + duration_ * static_cast<float>(loops_);
}

void Tween::advance(float dt) {
    if (killed_ || !playing_) return;
    if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    goTo(position_ + dt);
}

void Tween::start() {
    started_ = true;
    lastLoop_ = 0;
    begin();
    if (onStart_) onStart_();
}

void Tween::applyLoopPhase(int loop, float progress) {
    if (loopType_ == LoopType::Yoyo && (loop % 2) == 1) progress = 1.0f - progress;
    apply(Easing::evaluate(ease_, progress));
}

void Tween::finish() {
    completed_ = true;
    if (onComplete_) onComplete_();
    // The callback may have restarted or killed us; only a tween that is still
    // sitting at its end is retired.
    if (completed_ && !killed_ && autoKill_ && parent_ == nullptr) killed_ = true;
}

void Tween::goTo(float pos) {
    if (killed_) return;
    if (!(pos > 0.0f)) pos = 0.0f;
    const bool endless = loops_ < 0;
    const float full = fullDuration();
    if (!endless && pos > full) pos = full;
    if (started_ && pos == position_) return;
    position_ = pos;
    const unsigned move = ++moves_;
    auto overtaken = [&] { return killed_ || moves_ != move; };

    if (!started_) {
        if (pos < delay_) return;
        start();
        if (overtaken()) return;
    }

    const float t = pos - delay_;
    if (t < 0.0f) {
        // A sequence rewound us into our delay: show the start value.
        applyLoopPhase(0, 0.0f);
        lastLoop_ = 0;
        completed_ = false;
        return;
    }

    int loop = 0;
    float progress = 1.0f;
    bool done = false;
    if (duration_ <= 0.0f) {
        loop = endless ? 0 : loops_ - 1;
        done = true;
    } else if (!endless && t >= duration_ * static_cast<float>(loops_)) {
        loop = loops_ - 1;
        done = true;
    } else {
        const float whole = std::floor(t / duration_);
        loop = whole > 1.0e9f ? 1000000000 : static_cast<int>(whole);
        if (!endless && loop > loops_ - 1) loop = loops_ - 1;
        progress = (t - static_cast<float>(loop) * duration_) / duration_;
        if (progress > 1.0f) progress = 1.0f;
    }

    if (loop > lastLoop_) {
        // Crossing a loop end inside one step: pass through the loop's end
        // (and back to the start for Restart) so sequences run what lies there.
        applyLoopPhase(lastLoop_, 1.0f);
        if (overtaken()) return;
        if (loopType_ == LoopType::Restart) {
            applyLoopPhase(loop, 0.0f);
            if (overtaken()) return;
        }
    }
    lastLoop_ = loop;
    applyLoopPhase(loop, progress);
    if (overtaken()) return;
    if (onUpdate_) onUpdate_();
    if (overtaken()) return;

    if (done) {
        if (!completed_) finish();
    } else {
        completed_ = false;
    }
}

void Tween::complete() {
    if (killed_) return;
    ++moves_;
    if (loops_ >= 0) {
        goTo(fullDuration());
        return;
    }
    // An endless tween has no last loop; completing it means "show the end
    // value and stop", the way a finite one would.
    if (!started_) {
        start();
        if (killed_) return;
    }
    apply(Easing::evaluate(ease_, 1.0f));
    if (killed_) return;
    if (onUpdate_) onUpdate_();
    if (killed_) return;
    playing_ = false;
    if (!completed_) finish();
}

void Tween::kill() {
    killed_ = true;
    playing_ = false;
}

void Tween::restart() {
    if (killed_) return;
    if (started_) applyLoopPhase(0, 0.0f);
    if (killed_) return;
    ++moves_;
    position_ = 0.0f;
    lastLoop_ = 0;
    completed_ = false;
    playing_ = true;
}

}  // namespace hl
