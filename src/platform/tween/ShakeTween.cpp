/*
 * Builds a zigzag of offsets once, then plays it back around the value's starting point. The
 * constructor fills points_ from the seed, begin records the origin, and apply adds the offset
 * that offsetAt interpolates between two neighbouring points. begin has to run before apply, or
 * the shake centres on the default origin.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/tween/TweenRandom.h"

namespace hl {

ShakeTween::ShakeTween(const void* target, Getter getter, Setter setter, const ShakeSettings& settings,
                       std::uint64_t seed)
    : Tween(target), getter_(std::move(getter)), setter_(std::move(setter)), settings_(settings) {
    setDuration(settings.duration);
    // A shake's own fade is its curve; easing its clock would bunch the swings up.
    setEase(Ease::Linear);
    // Checked before the clamp, because std::clamp lets NaN through.
    if (!std::isfinite(settings_.randomness)) settings_.randomness = 0.0f;
    settings_.randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
    if (!std::isfinite(settings_.strength.x)) settings_.strength.x = 0.0f;
    if (!std::isfinite(settings_.strength.y)) settings_.strength.y = 0.0f;

    const int vibrato = std::clamp(settings_.vibrato, 1, 1000);
    // One segment per swing: vibrato 10 over 0.5 seconds gives 5 segments and 6 points. With a
    // count of 1 both points are zero and the value stays still.
    const float swings = std::ceil(static_cast<float>(vibrato) * duration());
    const int count = static_cast<int>(std::clamp(swings, 1.0f, 100000.0f));

    TweenRandom random(seed);
    points_.reserve(static_cast<std::size_t>(count) + 1);
    points_.push_back(Vec2{});
    float angle = random.range(0.0f, 360.0f);
    for (int i = 1; i < count; ++i) {
        // Swing roughly back the other way each time; randomness bends it.
        angle += 180.0f + random.range(-settings_.randomness, settings_.randomness);
        // Keeps the angle small, so float precision does not fade over a long run of swings.
        angle = std::fmod(angle, 360.0f);
        const float rad = angle * kDegToRad;
        points_.push_back(Vec2{std::cos(rad) * settings_.strength.x, std::sin(rad) * settings_.strength.y});
    }
    points_.push_back(Vec2{});
}

void ShakeTween::begin() {
    if (getter_) origin_ = getter_();
}

Vec2 ShakeTween::offsetAt(float progress) const {
    if (!(progress > 0.0f) || progress >= 1.0f) return Vec2{};
    const float segments = static_cast<float>(points_.size() - 1);
    const float along = progress * segments;
    // The cap keeps i + 1 a valid index. With 5 segments, progress 0.5 gives along = 2.5, so the
    // offset lies halfway between points 2 and 3, and fadeOut then halves it.
    const std::size_t i = std::min(static_cast<std::size_t>(along), points_.size() - 2);
    const float f = along - static_cast<float>(i);
    Vec2 offset = Vec2::lerp(points_[i], points_[i + 1], f);
    if (settings_.fadeOut) offset *= 1.0f - progress;
    return offset;
}

void ShakeTween::apply(float eased) {
    if (!setter_) return;
    if (!(eased > 0.0f) || eased >= 1.0f) {
        setter_(origin_);  // exactly back home, even when snapping
        return;
    }
    Vec2 p = origin_ + offsetAt(eased);
    // Rounds the sum and not the offset, so the position is whole even when the origin is not.
    if (settings_.snapping) p = Vec2{std::round(p.x), std::round(p.y)};
    setter_(p);
}

}  // namespace hl
