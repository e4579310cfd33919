#pragma once
// A particle emitter: dust puffs, feathers, debris, sparkles. Particles are
// born at the object (inside a cone of `shapeAngle` degrees around
// `direction`, from a disc of `shapeRadius`), fall with gravity, change
// colour and size over their life, and are drawn as textured quads sorted
// with the sprites. Every random pick comes from the engine's seeded
// generator, and systems step in the scene's fixed component order, so a
// replay emits the same particles.
//
//   {"type": "ParticleSystem", "looping": false, "duration": 1,
//    "emissionRate": 0, "bursts": [{"time": 0, "count": 12}],
//    "startLifetime": [0.6, 1.0], "startSpeed": [3, 6], "gravityModifier": 1,
//    "texture": "fx/debris_box", "sheetRows": 4, "simulationSpace": "world"}
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/fx/FloatRange.h"
#include "platform/fx/FxChoices.h"
#include "platform/fx/Particle.h"
#include "platform/fx/ParticleBurst.h"
#include "platform/fx/SpriteLookup.h"
#include "platform/view/Drawable.h"

namespace hl {

class ParticleSystem : public Component, public Drawable {
public:
    // Metres per second squared pulling down at gravityModifier 1 (the physics world's gravity).
    static constexpr float kGravity = 9.81f;

    float duration = 5.0f;              // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};         // world units across
    FloatRange startRotation{0.0f};     // degrees
    Color startColor;
    float gravityModifier = 0.0f;
    float emissionRate = 10.0f;         // particles per second while the cycle runs
    std::vector<ParticleBurst> bursts;
    float shapeAngle = 25.0f;           // spread: degrees either side of `direction` (0 = a straight jet)
    float shapeRadius = 0.0f;           // emission disc radius
    float direction = 90.0f;            // degrees, counter-clockwise from +x (90 = up), before the object's rotation
    int maxParticles = 1000;
    Color colorOverLifetimeStart;       // multiplies the start colour at birth...
    Color colorOverLifetimeEnd;         // ...blending to this at death (alpha included)
    float sizeOverLifetimeStart = 1.0f; // size multiplier at birth...
    float sizeOverLifetimeEnd = 1.0f;   // ...and at death
    std::string texture;                // "<atlas>/<sprite>"; empty draws plain squares
    int sheetRows = 1;
    int sheetColumns = 1;
    SheetAnimation sheetAnimation = SheetAnimation::SingleRow;
    float sheetCycles = 1.0f;           // times the frames run over one life
    bool useUnscaledTime = false;       // real time: keeps moving while the game is paused or slowed
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool destroyWhenDone = false;       // the object goes once the system is no longer alive
    std::string sortingLayer = "Default";
    int orderInLayer = 0;

    static void describe(TypeBuilder<ParticleSystem>& t);

    void play();
    void stop(bool clearParticles = false);  // no new particles; live ones finish unless cleared
    void clear();                            // removes live particles, keeps playing
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    void emit(int count);                    // extra particles now, even when stopped

    void setTexture(std::string spriteName) { texture = std::move(spriteName); }
    void setSheetRows(int rows) { sheetRows = rows; }

    // One step of `dt` seconds (update calls it with game or real delta).
    void simulate(double dt);

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    float cycleTime() const { return static_cast<float>(cycleTime_); }

    // Texture-sheet frame shown by a particle: column and row (row 0 is the top).
    struct SheetFrame {
        int column = 0;
        int row = 0;
    };
    SheetFrame frameOf(const Particle& p) const;
    // The particle as drawn: world centre, size, colour and rotation.
    struct Look {
        Vec2 position;
        float size = 1.0f;
        Color color;
        float rotation = 0.0f;
    };
    Look lookOf(const Particle& p) const;

    void awake() override;
    void lateUpdate() override;
    void collectDraws(DrawContext& ctx) override;

private:
    void spawn(Random& random);
    void emitDue(double from, double to, bool closedEnd);

    std::vector<Particle> particles_;
    SpriteLookup sprite_;
    double cycleTime_ = 0.0;   // seconds into the current cycle
    double emitted_ = 0.0;     // rate-driven particles already emitted this cycle
    bool playing_ = false;
    bool cycleOver_ = false;   // a one-shot cycle ended; playing until the last particle dies
    bool everPlayed_ = false;
};

}  // namespace hl
