/*
 * Chooses the particle texture once at start, from the figure's targetSheet, and plays the
 * particles on request. PlayEffect only raises a flag that the next update clears and acts on, so
 * several calls before one update give a single play.
 */
#include "player/FeatherParticleSet.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "player/PlayerSprites.h"

namespace hl {

void FeatherParticleSet::describe(TypeBuilder<FeatherParticleSet>& t) {
    t.field("clone1", &FeatherParticleSet::clone1)
        .field("featerSprites", &FeatherParticleSet::featerSprites)
        .runtimeField("canPlayEffcet", &FeatherParticleSet::canPlayEffcet);
    t.operation("PlayEffect", &FeatherParticleSet::PlayEffect);
}

void FeatherParticleSet::start() {
    auto* particles = gameObject().getComponent<ParticleSystem>();
    PlayerSprites* sprites = clone1 ? clone1->getComponent<PlayerSprites>() : nullptr;
    if (!particles || !sprites) return;
    int chicken = sprites->targetSheet;
    // The sheet number indexes the sprite list: with 4 entries, 0 to 3 are valid, and anything
    // else is logged and leaves the texture unchanged.
    if (chicken < 0 || chicken >= static_cast<int>(featerSprites.size())) {
        Log::warning("{}: FeatherParticleSet has no feather for chicken {}", gameObject().name(), chicken);
        return;
    }
    particles->setTexture(featerSprites[static_cast<std::size_t>(chicken)]);
}

void FeatherParticleSet::PlayEffect() { canPlayEffcet = true; }

void FeatherParticleSet::update() {
    if (!canPlayEffcet) return;
    // Cleared before the lookup, so a request on an object without particles is dropped.
    canPlayEffcet = false;
    if (auto* particles = gameObject().getComponent<ParticleSystem>()) particles->play();
}

}  // namespace hl
