#pragma once
// A timeline of tweens and callbacks played as one tween. Children are
// placed at fixed times; the sequence drives them by position, so it can be
// looped, played back and forth, completed or restarted as a whole.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace hl {

class TweenSequence final : public Tween {
public:
    explicit TweenSequence(const void* target);

    // Each returns false (and logs) when the child cannot be placed: a null
    // or finished child, one already inside a sequence, this sequence itself
    // or one of its parents, or a change made while the sequence is running
    // its own children.
    bool append(const std::shared_ptr<Tween>& child);
    bool join(const std::shared_ptr<Tween>& child);   // starts with the previously placed item
    bool insert(float time, const std::shared_ptr<Tween>& child);
    bool appendInterval(float seconds);
    bool appendCallback(std::function<void()> callback);
    bool insertCallback(float time, std::function<void()> callback);

    void kill() override;
    // Kills the children animating this target, here and in nested sequences.
    void killChildrenOf(const void* target);
    std::size_t itemCount() const { return items_.size(); }

protected:
    void apply(float eased) override;

private:
    struct Item {
        float start = 0.0f;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    bool canEdit(const char* what) const;
    bool place(float time, const std::shared_ptr<Tween>& child);
    void placeItem(Item item);
    bool contains(const Tween* tween) const;

    std::vector<Item> items_;  // ordered by start time, ties in insertion order
    float lastPlacedStart_ = 0.0f;
    float now_ = 0.0f;
    int depth_ = 0;          // passes in progress (a callback may re-enter us)
    unsigned passId_ = 0;    // bumped by every pass, so an outer pass knows it was overtaken
};

}  // namespace hl
