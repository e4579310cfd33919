/*
 * Plays tweens and callbacks along one timeline. Items stay sorted by start time, and the duration
 * grows to cover each one placed. The base class handles the sequence's own delay, loops and ease
 * and calls apply(), which turns the eased fraction into a time and sends children to their local
 * positions with goTo(). Items can be added only while apply() is not running.
 */
#include "platform/tween/TweenSequence.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace hl {

TweenSequence::TweenSequence(const void* target) : Tween(target) {
    // A sequence is a timeline; its children bring their own curves.
    setEase(Ease::Linear);
}

bool TweenSequence::canEdit(const char* what) const {
    if (isKilled()) return false;
    // An insert during a pass could move items_ and break the index and Item reference apply() is
    // using.
    if (depth_ > 0) {
        Log::warning("tween sequence: {} ignored while the sequence is running its items", what);
        return false;
    }
    return true;
}

// Looks up through the parents, not down at the items: a sequence placed inside itself or a
// descendant would form a cycle of owners and recurse without end.
bool TweenSequence::contains(const Tween* tween) const {
    for (const TweenSequence* s = this; s != nullptr; s = s->parent_) {
        if (s == tween) return true;
    }
    return false;
}

void TweenSequence::placeItem(Item item) {
    // An equal start goes after the existing ones: adding 1 to starts 0, 1, 2 gives index 2, so
    // ties run forward in the order they were added.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](float t, const Item& i) { return t < i.start; });
    lastPlacedStart_ = item.start;
    items_.insert(at, std::move(item));
}

bool TweenSequence::place(float time, const std::shared_ptr<Tween>& child) {
    if (!canEdit("adding a tween")) return false;
    if (!child || child->isKilled()) return false;
    if (child->isNested() || contains(child.get())) {
        Log::warning("tween sequence: a tween can sit in only one sequence, once");
        return false;
    }
    if (child->isEndless()) {
        Log::warning("tween sequence: an endless tween was given one loop to fit in the sequence");
        child->setLoops(1, LoopType::Restart);
    }
    if (!std::isfinite(time) || time < 0.0f) time = 0.0f;
    child->parent_ = this;
    child->playing_ = true;
    placeItem(Item{time, child, {}, false});
    // Read once: a delay or loop count given to the child later does not lengthen the sequence.
    setDuration(std::max(duration(), time + child->fullDuration()));
    return true;
}

bool TweenSequence::append(const std::shared_ptr<Tween>& child) { return place(duration(), child); }
bool TweenSequence::join(const std::shared_ptr<Tween>& child) { return place(lastPlacedStart_, child); }
bool TweenSequence::insert(float time, const std::shared_ptr<Tween>& child) { return place(time, child); }

bool TweenSequence::appendInterval(float seconds) {
    if (!canEdit("an interval")) return false;
    if (std::isfinite(seconds) && seconds > 0.0f) setDuration(duration() + seconds);
    return true;
}

bool TweenSequence::appendCallback(std::function<void()> callback) {
    return insertCallback(duration(), std::move(callback));
}

bool TweenSequence::insertCallback(float time, std::function<void()> callback) {
    if (!canEdit("a callback")) return false;
    if (!callback) return false;
    if (!std::isfinite(time) || time < 0.0f) time = 0.0f;
    placeItem(Item{time, {}, std::move(callback), false});
    setDuration(std::max(duration(), time));
    return true;
}

void TweenSequence::kill() {
    Tween::kill();
    for (Item& item : items_) {
        if (item.tween) item.tween->kill();
    }
}

void TweenSequence::killChildrenOf(const void* target) {
    for (Item& item : items_) {
        if (!item.tween) continue;
        if (item.tween->target() == target) {
            item.tween->kill();
        } else if (auto* nested = dynamic_cast<TweenSequence*>(item.tween.get())) {
            nested->killChildrenOf(target);
        }
    }
}

void TweenSequence::apply(float eased) {
    // Eased values above 1 are held at the end: 1.1 over 10 seconds gives 10, not 11.
    const float now = eased >= 1.0f ? duration() : eased * duration();
    const bool forward = now >= now_;
    now_ = now;
    ++depth_;
    const unsigned pass = ++passId_;
    // Items are not edited during a pass, so indices stay valid. A callback
    // may kill, complete or restart this sequence; that newer pass (or the
    // kill) has the last word and this one stops.
    auto overtaken = [&] { return isKilled() || passId_ != pass; };
    if (forward) {
        // Ascending, so a later item that touches the same value wins.
        for (std::size_t i = 0; i < items_.size() && !overtaken(); ++i) {
            Item& item = items_[i];
            if (item.start > now) break;
            if (item.callback) {
                if (!item.fired) {
                    // Set before the call, so a new pass started by the callback does not fire it
                    // again.
                    item.fired = true;
                    item.callback();
                }
            } else if (!item.tween->isKilled()) {
                // At time 5, a 2-second child that starts at 1 is sent to 2, not 4; if it is
                // already there, goTo() returns at once.
                item.tween->goTo(std::min(now - item.start, item.tween->fullDuration()));
            }
        }
    } else {
        // Descending, so the earliest item has the last word when rewinding.
        for (std::size_t i = items_.size(); i-- > 0 && !overtaken();) {
            Item& item = items_[i];
            if (item.callback) {
                // Going backwards re-arms callbacks without running them. The second test covers
                // those at 0, which are not later than now even after a full rewind.
                if (item.start > now || now <= 0.0f) item.fired = false;
            } else if (!item.tween->isKilled()) {
                if (item.start <= now) {
                    item.tween->goTo(std::min(now - item.start, item.tween->fullDuration()));
                } else if (item.tween->hasStarted()) {
                    // Shows the start value again. A child that has not started is left alone,
                    // since goTo(0) could start it and capture its start value too early.
                    item.tween->goTo(0.0f);
                }
            }
        }
    }
    --depth_;
}

}  // namespace hl
