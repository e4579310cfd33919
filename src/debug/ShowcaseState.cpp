/*
 * Builds a JSON snapshot of the running showcase for the driver. ShowcaseControls::Instance
 * decides whether there is anything to report; past that check, the sections are filled mostly by
 * searching the scene by component type. Lists that may hold several entries of the same name are
 * arrays, while particles, trails and sources are objects keyed by the owning object's name.
 */
#include "debug/ShowcaseState.h"

#include "debug/ShowcaseControls.h"
#include "debug/ShowcaseKite.h"
#include "debug/ShowcasePatrol.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioEventLog.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TrailRenderer.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/AudioSystem.h"
#include "platform/view/ScreenGlitch.h"

namespace hl {

nlohmann::json showcaseDriverState(Engine& engine) {
    ShowcaseControls* controls = ShowcaseControls::Instance;
    if (!controls) return nlohmann::json::object();
    Scene& scene = engine.scene();
    nlohmann::json out;
    out["glitchOn"] = controls->glitchOn();
    // Read from the effect's own instance and not from the controls' settings, so a test sees the
    // strengths in force. Without an effect the key is present but null.
    ScreenGlitch* g = ScreenGlitch::instance();
    out["glitch"] = g ? nlohmann::json{{"intensity", g->intensity},
                                       {"flipIntensity", g->flipIntensity},
                                       {"colorIntensity", g->colorIntensity}}
                      : nlohmann::json(nullptr);
    out["drops"] = controls->dropsMade();
    out["status"] = controls->statusText();

    nlohmann::json bodies = nlohmann::json::array();
    for (Rigidbody2D* b : scene.findObjectsOfType<Rigidbody2D>()) {
        // The same filter as in statusText, so the length of this array agrees with the body count
        // in the status string.
        if (b->bodyType != Rigidbody2D::kDynamic) continue;
        Vec2 p = b->position();
        Vec2 v = b->velocity();
        bodies.push_back({{"name", b->gameObject().name()}, {"x", p.x}, {"y", p.y}, {"vx", v.x}, {"vy", v.y},
                          {"rotation", b->rotation()}, {"touching", b->isTouching()}});
    }
    out["bodies"] = bodies;

    nlohmann::json animators = nlohmann::json::array();
    for (Animator* a : scene.findObjectsOfType<Animator>())
        animators.push_back({{"object", a->gameObject().name()}, {"state", a->currentStateName()},
                             {"sprite", a->shownSprite()}});
    out["animators"] = animators;
    // Without a patrol in the scene the key is left out altogether, so a reader has to test for
    // it.
    if (ShowcasePatrol* p = scene.findObjectOfType<ShowcasePatrol>())
        out["patrol"] = {{"walking", p->walking()}, {"facingRight", p->facingRight()}, {"x", p->gameObject().position().x}};

    // Names act as keys here, so of two systems on objects with the same name only the one found
    // later remains. The same holds for trails and sources below.
    nlohmann::json particles = nlohmann::json::object();
    for (ParticleSystem* ps : scene.findObjectsOfType<ParticleSystem>())
        particles[ps->gameObject().name()] = {{"alive", ps->particleCount()}, {"playing", ps->isPlaying()}};
    out["particles"] = particles;
    nlohmann::json trails = nlohmann::json::object();
    for (TrailRenderer* t : scene.findObjectsOfType<TrailRenderer>())
        trails[t->gameObject().name()] = t->trailPoints().size();
    out["trails"] = trails;

    // The id is included so that a logged sound can be matched to its source through the source
    // number in the sounds entries.
    nlohmann::json sources = nlohmann::json::object();
    for (AudioSource* s : scene.findObjectsOfType<AudioSource>())
        sources[s->gameObject().name()] = {{"clip", s->clip}, {"playing", s->isPlaying()}, {"id", s->sourceId()}};
    out["sources"] = sources;
    // Created as an array up front, so without an audio system the result is an empty list and not
    // null.
    nlohmann::json sounds = nlohmann::json::array();
    if (AudioSystem* audio = AudioSystem::instance())
        for (const AudioEvent& e : audio->events().all())
            sounds.push_back({{"clip", e.clipName}, {"kind", toString(e.kind)}, {"source", e.sourceId}});
    out["sounds"] = sounds;
    return out;
}

}  // namespace hl
