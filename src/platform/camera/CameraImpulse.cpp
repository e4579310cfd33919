#include "platform/camera/CameraImpulse.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {
float nonNegative(float v) { return v > 0.0f ? v : 0.0f; }  // also turns NaN into 0

float smooth(float u) { return u * u * (3.0f - 2.0f * u); }

// A well-mixed 32-bit hash of a lattice index (integer finaliser), mapped to [-1, 1].
float lattice(std::uint32_t seed, std::int64_t index) {
    std::uint32_t h = seed ^ static_cast<std::uint32_t>(index) ^ (static_cast<std::uint32_t>(index >> 32) * 0x9e3779b9u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<float>(h) * (2.0f / 4294967295.0f) - 1.0f;
}

// Smooth 1D value noise in [-1, 1].
float noise(std::uint32_t seed, double x) {
    const double cell = std::floor(x);
    const auto i = static_cast<std::int64_t>(cell);
    const float u = smooth(static_cast<float>(x - cell));
    const float a = lattice(seed, i);
    const float b = lattice(seed, i + 1);
    return a + (b - a) * u;
}
}  // namespace

float CameraImpulse::duration() const { return nonNegative(attack) + nonNegative(sustain) + nonNegative(decay); }

float CameraImpulse::envelope(double now) const {
    const double t = now - startTime;
    const double a = nonNegative(attack), s = nonNegative(sustain), d = nonNegative(decay);
    if (t < 0.0 || t >= a + s + d) return 0.0f;
    if (t < a) return smooth(static_cast<float>(t / a));
    if (t < a + s) return 1.0f;
    return smooth(static_cast<float>(1.0 - (t - a - s) / d));
}

Vec2 CameraImpulse::offset(double now) const {
    const float e = envelope(now);
    if (e == 0.0f || !(amplitude > 0.0f)) return {};
    const double x = (now - startTime) * nonNegative(frequency);
    // Two unrelated streams for the two axes; the start is shifted off the
    // lattice so a shake does not begin on a grid value shared by every seed.
    const Vec2 n{noise(seed, x + 0.37), noise(seed ^ 0x5bd1e995u, x + 0.71)};
    return n * (amplitude * e);
}

bool CameraImpulse::finished(double now) const { return now - startTime >= duration(); }

}  // namespace hl
