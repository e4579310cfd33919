/*
 * Compares the collider pairs touching now with those of the previous update and reports the
 * differences. collect reduces Box2D's contact list to one sorted entry per pair, update walks the
 * old and new lists side by side, and the new list then replaces the old. isTouching answers from
 * that stored list, so its result changes only with the next update.
 */
#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>

#include "platform/physics/detail/Box2dConvert.h"
#include "platform/physics/detail/WorldState.h"

namespace hl::physics_detail {

namespace {

bool keyLess(const Touch& x, const Touch& y) {
    if (x.a.collider != y.a.collider) return x.a.collider < y.a.collider;
    return x.b.collider < y.b.collider;
}

bool sameKey(const Touch& x, const Touch& y) { return x.a.collider == y.a.collider && x.b.collider == y.b.collider; }

// Reports the touch once from each collider's side. The normal is turned so that it points from
// other towards self in both reports.
void emit(const Touch& t, PhysicsEventPhase phase, std::vector<PhysicsEvent>& out) {
    const auto kind = t.trigger ? PhysicsEventKind::Trigger : PhysicsEventKind::Contact;
    out.push_back({kind, phase, t.a, t.b, -t.normalAB, t.point});
    out.push_back({kind, phase, t.b, t.a, t.normalAB, t.point});
}

}  // namespace

std::vector<Touch> ContactTracker::collect(const WorldState& state) const {
    std::vector<Touch> now;
    for (const b2Contact* c = state.world.GetContactList(); c != nullptr; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        const b2Fixture* fa = c->GetFixtureA();
        const b2Fixture* fb = c->GetFixtureB();
        Touch t;
        t.a = state.refOf(state.colliderIdOf(fa));
        t.b = state.refOf(state.colliderIdOf(fb));
        // Skips fixtures with no live collider record, and pieces of one collider that touch each
        // other.
        if (!t.a.collider.valid() || !t.b.collider.valid() || t.a.collider == t.b.collider) continue;
        t.trigger = fa->IsSensor() || fb->IsSensor();
        // Box2D computes no manifold for sensors, so trigger touches keep a zero normal and point.
        if (!t.trigger) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            const int count = c->GetManifold()->pointCount;
            b2Vec2 sum(0.0f, 0.0f);
            for (int i = 0; i < count; ++i) sum += wm.points[i];
            t.normalAB = toHl(wm.normal);
            t.point = count > 0 ? toHl(sum) * (1.0f / static_cast<float>(count)) : Vec2{};
        }
        // The lower id goes first, so a pair has the same key whichever way round Box2D lists it.
        // The normal has to flip along with the swap.
        if (t.b.collider < t.a.collider) {
            std::swap(t.a, t.b);
            t.normalAB = -t.normalAB;
        }
        now.push_back(t);
    }
    // Box2D's contact list order is itself deterministic; the stable sort
    // keeps its first fixture pair as the one a multi-piece collider reports.
    std::stable_sort(now.begin(), now.end(), keyLess);
    now.erase(std::unique(now.begin(), now.end(), sameKey), now.end());
    return now;
}

void ContactTracker::update(const WorldState& state, std::vector<PhysicsEvent>& out) {
    std::vector<Touch> now = collect(state);
    std::vector<PhysicsEvent> step;
    // Upper bound: an entry in either list leads to at most two reports.
    step.reserve((now.size() + touches_.size()) * 2);

    std::size_t i = 0;
    std::size_t j = 0;
    while (i < touches_.size() || j < now.size()) {
        // Merge of two sorted lists. With old pairs 1-2 and 1-3 and new pairs 1-3 and 1-4, it
        // gives Exit for 1-2, Stay for 1-3 and Enter for 1-4. An Exit carries the last known point
        // and normal.
        if (j == now.size() || (i < touches_.size() && keyLess(touches_[i], now[j]))) {
            emit(touches_[i++], PhysicsEventPhase::Exit, step);
        } else if (i == touches_.size() || keyLess(now[j], touches_[i])) {
            emit(now[j++], PhysicsEventPhase::Enter, step);
        } else {
            if (touches_[i].trigger != now[j].trigger) {
                // Turned into or out of a trigger while touching: the old
                // kind of touch ends and the new one begins.
                emit(touches_[i], PhysicsEventPhase::Exit, step);
                emit(now[j], PhysicsEventPhase::Enter, step);
            } else {
                emit(now[j], PhysicsEventPhase::Stay, step);
            }
            ++i;
            ++j;
        }
    }
    // Stability matters when a pair changes kind: its Exit and Enter compare equal here and must
    // keep that order.
    std::stable_sort(step.begin(), step.end(), [](const PhysicsEvent& x, const PhysicsEvent& y) {
        if (x.self.collider != y.self.collider) return x.self.collider < y.self.collider;
        return x.other.collider < y.other.collider;
    });
    out.insert(out.end(), step.begin(), step.end());
    touches_ = std::move(now);
}

// The mask is tested against the other collider's layer as recorded at the last update. Trigger
// touches count too.
bool ContactTracker::isTouching(ColliderId collider, LayerMask mask) const {
    for (const Touch& t : touches_) {
        if (t.a.collider == collider && mask.contains(t.b.layer)) return true;
        if (t.b.collider == collider && mask.contains(t.a.layer)) return true;
    }
    return false;
}

}  // namespace hl::physics_detail
