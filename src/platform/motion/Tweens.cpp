/*
 * Offers game code free functions that start, stop and query tweens on the running engine's
 * TweenSystem. Each starter fetches the manager through runner(), returns an empty handle if the
 * manager or a needed argument is missing, and otherwise registers a getter, a setter and an end
 * value under a key. Object and audio tweens use the GameObject as key, so killAll and completeAll
 * reach them, and their callbacks hold a Ref that is tested on every use. The generic starters
 * take the caller's key and callbacks as they are.
 */
#include "platform/motion/Tweens.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/motion/TweenSystem.h"
#include "platform/sound/AudioSource.h"

namespace hl::tweens {
namespace {

// One line per run is enough to spot a missing service; after that the
// empty handles speak for themselves.
TweenManager* runner(const char* call) {
    if (TweenSystem* s = TweenSystem::instance()) return &s->tweens();
    // One flag serves all callers, so the logged name is that of whichever call failed first.
    static bool told = false;
    if (!told) {
        told = true;
        Log::error("tweens: {} without a TweenSystem; the tween does nothing", call);
    }
    return nullptr;
}

// Maps an angle to the range from -180 up to, but not including, 180. For example, 270 becomes
// fmod(450, 360) = 90, then -90, while 180 itself becomes -180.
float wrap180(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument, so -270 gives -90 here and needs a full turn
    // added: 270, and then 90 as the result.
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

// Shared by the Vec2 tweens of an object, with the property chosen by a getter and setter pair of
// member pointers. The manager is looked up before the object is checked, so a missing system is
// logged even for a null object.
TweenHandle vec2OfObject(const char* call, GameObject* object, Vec2 (GameObject::*get)() const,
                         void (GameObject::*set)(Vec2), Vec2 end, float duration) {
    TweenManager* m = runner(call);
    if (!m || !object) return {};
    Ref<GameObject> ref(object);
    return m->to(
        object, [ref, get]() { return ref ? (ref.get()->*get)() : Vec2{}; },
        [ref, set](Vec2 v) {
            if (ref) (ref.get()->*set)(v);
        },
        end, duration);
}

}  // namespace

TweenHandle moveTo(GameObject* object, Vec2 worldPosition, float duration) {
    return vec2OfObject("moveTo", object, &GameObject::position, &GameObject::setPosition, worldPosition, duration);
}

// Passes the offset as the end value and then marks the tween relative, so the end counts from the
// start position instead of being a world position.
TweenHandle moveBy(GameObject* object, Vec2 offset, float duration) {
    return vec2OfObject("moveBy", object, &GameObject::position, &GameObject::setPosition, offset, duration)
        .setRelative(true);
}

TweenHandle moveLocalX(GameObject* object, float localX, float duration) {
    TweenManager* m = runner("moveLocalX");
    if (!m || !object) return {};
    Ref<GameObject> ref(object);
    return m->to(
        object, [ref]() { return ref ? ref->localPosition().x : 0.0f; },
        [ref](float x) {
            if (!ref) return;
            // Reads the whole local position on each write and replaces only x, so a change made
            // to y by other code during the tween is kept.
            Vec2 p = ref->localPosition();
            p.x = x;
            ref->setLocalPosition(p);
        },
        localX, duration);
}

TweenHandle scaleTo(GameObject* object, float scale, float duration) {
    return scaleTo(object, Vec2{scale, scale}, duration);
}

TweenHandle scaleTo(GameObject* object, Vec2 scale, float duration) {
    return vec2OfObject("scaleTo", object, &GameObject::localScale, &GameObject::setLocalScale, scale, duration);
}

TweenHandle rotateTo(GameObject* object, float worldDegrees, float duration, RotateMode mode) {
    TweenManager* m = runner("rotateTo");
    if (!m || !object) return {};
    Ref<GameObject> ref(object);
    // The start is read when the tween starts (after any delay); for the short
    // way it is read as the angle within half a turn of the end.
    auto getter = [ref, worldDegrees, mode]() {
        // With the object gone, the getter answers with the end angle, so there is no distance
        // left to turn.
        if (!ref) return worldDegrees;
        const float now = ref->rotation();
        // Only the start is shifted; the end stays as the caller gave it. From 350 to 10,
        // wrap180(340) is -20, so the start reads as -10 and the turn covers 20 degrees instead of
        // going back through 340. At exactly half a turn the start becomes the end minus 180, so
        // the angle rises.
        return mode == RotateMode::Shortest ? worldDegrees + wrap180(now - worldDegrees) : now;
    };
    return m->to(
        object, std::move(getter),
        [ref](float d) {
            if (ref) ref->setRotation(d);
        },
        worldDegrees, duration);
}

TweenHandle shakePosition(GameObject* object, float duration, float strength, int vibrato, float randomness,
                          bool snapping, bool fadeOut) {
    return shakePosition(object, duration, Vec2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}

TweenHandle shakePosition(GameObject* object, float duration, Vec2 strength, int vibrato, float randomness,
                          bool snapping, bool fadeOut) {
    TweenManager* m = runner("shakePosition");
    if (!m || !object) return {};
    Ref<GameObject> ref(object);
    ShakeSettings settings;
    settings.duration = duration;
    settings.strength = strength;
    settings.vibrato = vibrato;
    settings.randomness = randomness;
    settings.snapping = snapping;
    settings.fadeOut = fadeOut;
    // Shakes the local position, whereas moveTo and moveBy work through position() and
    // setPosition().
    return m->shake(
        object, [ref]() { return ref ? ref->localPosition() : Vec2{}; },
        [ref](Vec2 p) {
            if (ref) ref->setLocalPosition(p);
        },
        settings);
}

// The target is only a key here and is not checked or guarded by a Ref, so whatever the callbacks
// capture must stay valid while the tween can run. Empty callbacks are refused up front, since
// calling an empty std::function throws.
TweenHandle floatTo(const void* target, std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration) {
    TweenManager* m = runner("floatTo");
    if (!m || !getter || !setter) return {};
    return m->to(target, std::move(getter), std::move(setter), end, duration);
}

TweenHandle vec2To(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                   float duration) {
    TweenManager* m = runner("vec2To");
    if (!m || !getter || !setter) return {};
    return m->to(target, std::move(getter), std::move(setter), end, duration);
}

TweenHandle colorTo(const void* target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration) {
    TweenManager* m = runner("colorTo");
    if (!m || !getter || !setter) return {};
    return m->to(target, std::move(getter), std::move(setter), end, duration);
}

// Needs no getter, because the text to show is passed in whole; only the setter is checked.
TweenHandle typeText(const void* target, std::function<void(const std::string&)> setter, std::string richText,
                     float duration) {
    TweenManager* m = runner("typeText");
    if (!m || !setter) return {};
    return m->text(target, std::move(setter), std::move(richText), duration);
}

namespace {

// Reads the level from a public field but writes it through the setter. The key is the source's
// GameObject, not the source, so killAll(object) also stops volume and pitch tweens.
TweenHandle sourceLevel(const char* call, AudioSource* source, float AudioSource::*field,
                        void (AudioSource::*set)(float), float end, float duration) {
    TweenManager* m = runner(call);
    if (!m || !source) return {};
    Ref<AudioSource> ref(source);
    return m->to(
        &source->gameObject(), [ref, field]() { return ref ? ref.get()->*field : 0.0f; },
        [ref, set](float v) {
            if (ref) (ref.get()->*set)(v);
        },
        end, duration);
}

}  // namespace

TweenHandle volumeTo(AudioSource* source, float volume, float duration) {
    return sourceLevel("volumeTo", source, &AudioSource::volume, &AudioSource::setVolume, volume, duration);
}

TweenHandle pitchTo(AudioSource* source, float pitch, float duration) {
    return sourceLevel("pitchTo", source, &AudioSource::pitch, &AudioSource::setPitch, pitch, duration);
}

// The target goes to the manager unchecked, unlike in the object tweens above.
TweenSequenceHandle sequence(const void* target) {
    TweenManager* m = runner("sequence");
    if (!m) return {};
    return m->sequence(target);
}

int killAll(GameObject* object, bool complete) {
    TweenManager* m = runner("killAll");
    if (!m || !object) return 0;
    // Completing comes before killing, because a killed tween can no longer be brought to its end.
    // killAll then removes what is left, but with complete set only the completed count is
    // returned: 2 completed and 1 killed gives 2.
    const int completed = complete ? m->completeAll(object) : 0;
    const int killed = m->killAll(object);
    return complete ? completed : killed;
}

int completeAll(GameObject* object) {
    TweenManager* m = runner("completeAll");
    if (!m || !object) return 0;
    return m->completeAll(object);
}

bool isTweening(const GameObject* object) {
    // Asks the TweenSystem directly instead of through runner(), so a query without a system just
    // answers false and does not use up the single error line.
    TweenSystem* s = TweenSystem::instance();
    return s && object && s->tweens().isTweening(object);
}

}  // namespace hl::tweens
