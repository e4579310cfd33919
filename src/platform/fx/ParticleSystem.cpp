/*
 * Steps and draws a particle emitter. Each lateUpdate hands the frame's delta to simulate, which
 * ages, moves and removes live particles first and only then emits what fell due, so a newborn is
 * first moved by the following step. emitDue decides how many are due and spawn fills in each one,
 * in local or world space. At draw time lookOf turns a particle into its world form and frameOf
 * picks its piece of the sheet. cycleTime_, emitted_ and cycleOver_ together describe the running
 * cycle, so a restart must reset all three.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/FxFields.h"
#include "platform/render/Sprite.h"

namespace hl {
namespace {

// A cycle shorter than this would loop thousands of times a frame.
constexpr double kMinDuration = 0.01;
// Whole-number emission counts land on the step where rate * time reaches
// them, even when float sums fall a hair short.
constexpr double kCountSlack = 1e-6;

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Positive degrees turn counter-clockwise with y up: (1, 0) turned by 90 becomes (0, 1).
Vec2 rotate(Vec2 v, float degrees) {
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    // The strings are the keys used in scene data, as in the header's JSON example, so changing
    // one breaks data written with the old key.
    t.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("bursts", &ParticleSystem::bursts)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("direction", &ParticleSystem::direction)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
        .field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
        .field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart)
        .field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
        .field("texture", &ParticleSystem::texture)
        .field("sheetRows", &ParticleSystem::sheetRows)
        .field("sheetColumns", &ParticleSystem::sheetColumns)
        .field("sheetAnimation", &ParticleSystem::sheetAnimation)
        .field("sheetCycles", &ParticleSystem::sheetCycles)
        .field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("destroyWhenDone", &ParticleSystem::destroyWhenDone)
        .field("sortingLayer", &ParticleSystem::sortingLayer)
        .field("orderInLayer", &ParticleSystem::orderInLayer);
    // Stop goes through a lambda because stop takes a bool; the argument is ignored and live
    // particles finish their lives.
    t.operation("Play", &ParticleSystem::play)
        .operation("Stop", std::function<void(ParticleSystem&, const OperationArg&)>(
                               [](ParticleSystem& p, const OperationArg&) { p.stop(); }))
        .operation("Clear", &ParticleSystem::clear);
}

// Rewinds only when stopped or when a one-shot cycle has ended. A call in mid-cycle therefore
// neither repeats bursts nor resets the rate count. Particles still alive are kept.
void ParticleSystem::play() {
    if (!playing_ || cycleOver_) {
        cycleTime_ = 0.0;
        emitted_ = 0.0;
        cycleOver_ = false;
    }
    playing_ = true;
    everPlayed_ = true;
}

// The cycle position stays where it was; play rewinds it, since playing_ is now false.
void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    cycleOver_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::clear() { particles_.clear(); }

// These particles are not counted in emitted_, so the steady rate is unaffected. Setting
// everPlayed_ lets destroyWhenDone work for a system that was only ever fed by emit.
void ParticleSystem::emit(int count) {
    Random& random = engine().random();
    for (int i = 0; i < count; ++i) spawn(random);
    everPlayed_ = true;
}

void ParticleSystem::spawn(Random& random) {
    // A full system drops the particle rather than delaying it. It returns before any random draw,
    // so maxParticles also affects the sequence later draws see.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // One fixed order of draws per particle keeps replays identical.
    Particle p;
    // The floor keeps lifetime above zero, as the age / lifetime divisions need.
    p.lifetime = std::max(startLifetime.pick(random), 1e-4f);
    const float speed = startSpeed.pick(random);
    p.size = startSize.pick(random);
    p.rotation = startRotation.pick(random);
    p.color = startColor;
    // A straight jet takes no random number here, so going from angle 0 to a positive one shifts
    // the draws that follow.
    const float spread = shapeAngle > 0.0f ? random.range(-shapeAngle, shapeAngle) : 0.0f;
    Vec2 offset;
    if (shapeRadius > 0.0f) {
        const float a = random.range(0.0f, 360.0f) * kDegToRad;
        // Area grows with the square of the radius, so the root is needed: a draw of 0.25 gives
        // half the radius, and that inner half holds a quarter of the disc's area.
        const float r = shapeRadius * std::sqrt(random.value());  // even over the disc
        offset = {std::cos(a) * r, std::sin(a) * r};
    }
    const int rows = std::max(1, sheetRows);
    if (rows > 1 && sheetAnimation == SheetAnimation::SingleRow) p.sheetRow = random.range(0, rows);

    const float heading = (direction + spread) * kDegToRad;
    Vec2 velocity{std::cos(heading) * speed, std::sin(heading) * speed};
    // World particles take the object's position and rotation once, at birth, and are left behind
    // when it moves. Local ones get them at draw time in lookOf.
    if (simulationSpace == SimulationSpace::World) {
        const GameObject& o = gameObject();
        const float turn = o.rotation();
        p.position = o.position() + rotate(offset, turn);
        p.velocity = rotate(velocity, turn);
        p.rotation += turn;
    } else {
        p.position = offset;
        p.velocity = velocity;
    }
    particles_.push_back(p);
}

// Emits for the part of one cycle between `from` and `to`. The window excludes its end, so a burst
// on the boundary of two steps fires once, in the later one. closedEnd includes the end for the
// last step of a one-shot cycle, which has no later step: with duration 1, a burst at time 1 still
// fires.
void ParticleSystem::emitDue(double from, double to, bool closedEnd) {
    Random& random = engine().random();
    for (const ParticleBurst& b : bursts) {
        const double t = b.time;
        if (t >= from && (t < to || (closedEnd && t <= to)))
            for (int i = 0; i < b.count; ++i) spawn(random);
    }
    if (emissionRate > 0.0f) {
        // The total due since the cycle began, not for this step, so fractions are not lost. At
        // rate 10, time 0.25 gives 2 and time 0.3 gives 3, so that step spawns one more.
        const double due = std::floor(static_cast<double>(emissionRate) * to + kCountSlack);
        // emitted_ advances even when spawn refuses a particle for lack of room, so there is no
        // backlog to release later.
        for (; emitted_ < due; emitted_ += 1.0) spawn(random);
    }
}

void ParticleSystem::simulate(double step) {
    if (!(step > 0.0)) step = 0.0;  // also catches NaN
    const auto dt = static_cast<float>(step);
    const float fall = kGravity * gravityModifier * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity acts within the same step: with modifier 1
        // and a step of 0.1, velocity drops by 0.981 and position by 0.0981.
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
    }
    // Runs before emission so that the dead free their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Only emission stops here; the particles above keep ageing after stop().
    if (!playing_) return;
    if (!cycleOver_) {
        const double length = std::max(static_cast<double>(duration), kMinDuration);
        double from = cycleTime_;
        double to = cycleTime_ + step;
        if (to >= length && looping) {
            // A long frame may run through several cycles; each fires its bursts.
            for (int guard = 0; to >= length && guard < 1000; ++guard) {
                // With length 1, from 0.9 and to 3.2, the windows are 0.9 to 1, then 0 to 1 twice,
                // and after the loop 0 to 0.2.
                emitDue(from, length, false);
                to -= length;
                from = 0.0;
                // The rate total is measured from each cycle's own start, so the count must
                // restart with it.
                emitted_ = 0.0;
            }
            emitDue(0.0, to, false);
            // If the guard ended the loop early, `to` may still exceed a cycle; the cap keeps
            // cycleTime_ within one.
            cycleTime_ = std::min(to, length);
        } else if (to >= length) {
            emitDue(from, length, true);
            cycleTime_ = length;
            cycleOver_ = true;
        } else {
            emitDue(from, to, false);
            cycleTime_ = to;
        }
    }
    // Checked after emission, so particles born in the final step keep a one-shot system playing
    // until they die. One that emitted nothing ends in this same step.
    if (cycleOver_ && particles_.empty()) {
        playing_ = false;
        cycleOver_ = false;
    }
}

ParticleSystem::SheetFrame ParticleSystem::frameOf(const Particle& p) const {
    const int rows = std::max(1, sheetRows), cols = std::max(1, sheetColumns);
    const float t = p.lifetime > 0.0f ? clamp01(p.age / p.lifetime) : 0.0f;
    float phase = t * std::max(sheetCycles, 0.0f);
    // Keeps the fraction within one run of the frames: halfway through a life with 3 cycles gives
    // 1.5, so phase 0.5.
    phase -= std::floor(phase);
    SheetFrame f;
    if (sheetAnimation == SheetAnimation::WholeSheet) {
        // Frames run left to right, then down. With 4 rows and 2 columns, phase 0.7 gives frame 5,
        // which is row 2, column 1.
        const int frame = std::min(static_cast<int>(phase * float(rows * cols)), rows * cols - 1);
        f.row = frame / cols;
        f.column = frame % cols;
    } else {
        // sheetRows can change while a particle lives, so its stored row is clamped to the present
        // sheet.
        f.row = std::clamp(p.sheetRow, 0, rows - 1);
        f.column = std::min(static_cast<int>(phase * float(cols)), cols - 1);
    }
    return f;
}

ParticleSystem::Look ParticleSystem::lookOf(const Particle& p) const {
    const float t = p.lifetime > 0.0f ? clamp01(p.age / p.lifetime) : 0.0f;
    Look l;
    // A start size of 2 with multipliers from 1 to 0 is drawn at 1.5 after a quarter of the life.
    l.size = p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
    l.color = multiply(p.color, Color::lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t));
    if (simulationSpace == SimulationSpace::World) {
        l.position = p.position;
        l.rotation = p.rotation;
    } else {
        const GameObject& o = gameObject();
        l.position = o.transformPoint(p.position);
        l.rotation = p.rotation + o.rotation();
    }
    return l;
}

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::lateUpdate() {
    const GameClock& clock = engine().clock();
    simulate(useUnscaledTime ? clock.realDelta() : clock.delta());
    // everPlayed_ spares a system with playOnAwake off, which would otherwise be destroyed before
    // anyone started it.
    if (destroyWhenDone && everPlayed_ && !isAlive()) engine().destroy(&gameObject());
}

void ParticleSystem::collectDraws(DrawContext& ctx) {
    if (particles_.empty()) return;
    const Sprite* s = sprite_.find(texture, ctx.sprites, ctx.libraryVersion, "ParticleSystem", gameObject().name());
    const int rows = std::max(1, sheetRows), cols = std::max(1, sheetColumns);
    // Height over width of one frame, so sheet pieces keep their proportions.
    float aspect = 1.0f;
    // A sprite 2 wide and 4 high, cut into 4 rows and 1 column, has frames 2 by 1, so aspect is
    // 0.5. The width check avoids dividing by zero and falls back to a square.
    if (s && s->size.x > 1e-6f) aspect = (s->size.y / float(rows)) / (s->size.x / float(cols));
    const int layer = ctx.layers.index(sortingLayer);
    const bool sheet = s && rows * cols > 1;
    for (const Particle& p : particles_) {
        const Look l = lookOf(p);
        if (l.color.a <= 0.0f || l.size == 0.0f) continue;
        QuadCommand q;
        q.sprite = s;
        const float w = l.size, h = l.size * aspect;
        q.rect = {l.position.x - w * 0.5f, l.position.y - h * 0.5f, w, h};
        q.rotation = l.rotation;
        q.color = l.color;
        if (sheet) {
            // With 4 rows, row 0 starts at y = 3/4, the top quarter of the texture.
            const SheetFrame f = frameOf(p);
            // Sheet rows count from the top; the texture window's y from the bottom.
            q.uvRect = {float(f.column) / float(cols), float(rows - 1 - f.row) / float(rows), 1.0f / float(cols),
                        1.0f / float(rows)};
        }
        q.layer = layer;
        q.order = orderInLayer;
        q.space = DrawSpace::World;
        ctx.list.addQuad(q);
    }
}

}  // namespace hl
