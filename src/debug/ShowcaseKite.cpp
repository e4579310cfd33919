/*
 * Keeps an eased centre and a loop phase, and derives both the kite's position and its string from
 * them in place. Moving in lateUpdate lets the string start from where the holder ended up after
 * its own update. The first placement takes the centre without easing, so the kite does not fly in
 * from the origin.
 */
#include "debug/ShowcaseKite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/LineRenderer.h"

namespace hl {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

void ShowcaseKite::describe(TypeBuilder<ShowcaseKite>& t) {
    t.field("holder", &ShowcaseKite::holder)
        .field("handOffset", &ShowcaseKite::handOffset)
        .field("flyOffset", &ShowcaseKite::flyOffset)
        .field("loopSize", &ShowcaseKite::loopSize)
        .field("period", &ShowcaseKite::period)
        .field("follow", &ShowcaseKite::follow)
        .field("string", &ShowcaseKite::string)
        .field("stringPoints", &ShowcaseKite::stringPoints)
        .field("sag", &ShowcaseKite::sag);
}

void ShowcaseKite::start() {
    centre_ = holder ? holder->position() + flyOffset : gameObject().position();
    place();
}

void ShowcaseKite::lateUpdate() {
    float dt = static_cast<float>(engine().clock().delta());
    if (dt <= 0.0f) return;
    // The phase wraps within 0 to 1; a period of zero or less freezes the loop while the centre
    // still follows.
    if (period > 0.0f) phase_ = std::fmod(phase_ + dt / period, 1.0);
    if (GameObject* h = holder.get()) {
        // Eased toward the holder: the kite drifts behind a walking chicken.
        float k = 1.0f - std::exp(-follow * dt);
        // The exponential keeps the drift alike at different frame rates: with follow at 1.5 and a
        // step of 0.1 seconds, k is about 0.14.
        centre_ = Vec2::lerp(centre_, h->position() + flyOffset, k);
    }
    place();
}

void ShowcaseKite::place() {
    double a = phase_ * kTwoPi;
    // The vertical sine runs twice as fast, so the path crosses its centre at phases 0 and 0.5.
    Vec2 p = centre_ + Vec2{loopSize.x * static_cast<float>(std::sin(a)), loopSize.y * static_cast<float>(std::sin(2.0 * a))};
    gameObject().setPosition(p);

    LineRenderer* line = string.get();
    GameObject* h = holder.get();
    if (!line || !h) return;
    // Two points at least, or n - 1 below would be zero.
    int n = std::max(2, stringPoints);
    Vec2 from = h->position() + handOffset;
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        Vec2 q = Vec2::lerp(from, p, t);
        q.y -= sag * 4.0f * t * (1.0f - t);  // a parabola is close enough to a hanging string
        points.push_back(q);
    }
    line->useWorldSpace = true;
    line->setPositions(points);
}

}  // namespace hl
