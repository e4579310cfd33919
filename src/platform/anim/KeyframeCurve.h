#pragma once
// Keyframes of one value, sampled with linear interpolation. Before the
// first key the curve holds the first value, after the last key the last.
#include <algorithm>
#include <vector>

#include "platform/core/Math.h"

namespace hl {

inline float lerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerpValue(Vec2 a, Vec2 b, float t) { return Vec2::lerp(a, b, t); }
inline Color lerpValue(Color a, Color b, float t) { return Color::lerp(a, b, t); }

template <class T>
class KeyframeCurve {
public:
    struct Key {
        double time = 0.0;
        T value{};
    };

    // Keys may come in any order; equal times keep the order they came in,
    // which makes a key pair at one time a jump.
    void add(double time, T value) {
        auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](double t, const Key& k) { return t < k.time; });
        keys_.insert(at, Key{time, value});
    }

    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }
    double endTime() const { return keys_.empty() ? 0.0 : keys_.back().time; }

    T sample(double time) const {
        if (keys_.empty()) return T{};
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](double t, const Key& k) { return t < k.time; });
        const Key& b = *next;
        const Key& a = *(next - 1);
        double span = b.time - a.time;
        float t = span > 0.0 ? static_cast<float>((time - a.time) / span) : 1.0f;
        return lerpValue(a.value, b.value, t);
    }

private:
    std::vector<Key> keys_;
};

}  // namespace hl
