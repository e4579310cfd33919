#pragma once
// A position shake: the value jitters around where it was when the shake
// started and comes back there at the end. The path is fixed at creation from
// a seed, so the same seed gives the same shake.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/tween/Tween.h"

namespace hl {

struct ShakeSettings {
    float duration = 1.0f;
    Vec2 strength{1.0f, 1.0f};  // largest offset along each axis
    int vibrato = 10;           // direction changes per second
    float randomness = 90.0f;   // degrees a new direction may stray from straight back (0..180)
    bool snapping = false;      // round the shaken position to whole units
    bool fadeOut = true;        // the offset shrinks to nothing over the shake
};

class ShakeTween final : public Tween {
public:
    using Getter = std::function<Vec2()>;
    using Setter = std::function<void(Vec2)>;

    ShakeTween(const void* target, Getter getter, Setter setter, const ShakeSettings& settings,
               std::uint64_t seed);

    Vec2 origin() const { return origin_; }
    // The offset from the origin at a progress of 0..1 (what apply adds).
    Vec2 offsetAt(float progress) const;

protected:
    void begin() override;
    void apply(float eased) override;

private:
    Getter getter_;
    Setter setter_;
    ShakeSettings settings_;
    std::vector<Vec2> points_;  // offsets the shake swings through; first and last are zero
    Vec2 origin_{};
};

}  // namespace hl
