#pragma once
// Tweens for game code, keyed by the GameObject they move so that
// killAll(object) and completeAll(object) reach every tween of that object,
// and destroying the object drops them. Setters hold safe references: a
// tween whose object or source went away stops touching it.
//
// Every call hands back a handle to chain settings on (setEase, setDelay,
// setLoops, setUpdate(true) for real time, onComplete, ...). Without a
// TweenSystem, or given no object, the handle is empty and every call on it
// does nothing.
//
// Sprite and UI colour tweens are built on colorTo by the presentation code.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/tween/TweenSequenceHandle.h"
#include "platform/tween/TweenHandle.h"

namespace hl {
class GameObject;
class AudioSource;
}  // namespace hl

namespace hl::tweens {

// Shortest turns the short way round (350 to 10 goes up by 20; 0 to 360 does
// nothing); Beyond360 goes the whole way (0 to 720 is two full turns).
enum class RotateMode { Shortest, Beyond360 };

// --- transform ---
TweenHandle moveTo(GameObject* object, Vec2 worldPosition, float duration);
TweenHandle moveBy(GameObject* object, Vec2 offset, float duration);  // from where it is when the tween starts
TweenHandle moveLocalX(GameObject* object, float localX, float duration);
TweenHandle scaleTo(GameObject* object, float scale, float duration);  // local scale, both axes
TweenHandle scaleTo(GameObject* object, Vec2 scale, float duration);
TweenHandle rotateTo(GameObject* object, float worldDegrees, float duration, RotateMode mode = RotateMode::Shortest);

// Jitters the local position around where it is when the shake starts and
// brings it back there.
TweenHandle shakePosition(GameObject* object, float duration, float strength = 1.0f, int vibrato = 10,
                          float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
TweenHandle shakePosition(GameObject* object, float duration, Vec2 strength, int vibrato = 10,
                          float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

// --- any value through a getter and a setter; key it by the GameObject that owns the value ---
TweenHandle floatTo(const void* target, std::function<float()> getter, std::function<void(float)> setter,
                    float end, float duration);
TweenHandle vec2To(const void* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                   float duration);
TweenHandle colorTo(const void* target, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color end, float duration);
// Types rich text out, tags kept whole.
TweenHandle typeText(const void* target, std::function<void(const std::string&)> setter, std::string richText,
                     float duration);

// --- audio (keyed by the source's object) ---
TweenHandle volumeTo(AudioSource* source, float volume, float duration);
TweenHandle pitchTo(AudioSource* source, float pitch, float duration);

// --- timelines ---
// A timeline keyed by the object (or nothing): append tweens made above,
// intervals and callbacks; the children then play only inside it.
TweenSequenceHandle sequence(const void* target = nullptr);

// --- control ---
// Stops the object's tweens (also inside sequences); complete = true first
// jumps them to their end and runs their completion callbacks. Returns how many.
int killAll(GameObject* object, bool complete = false);
// Jumps the object's tweens to their end, running their completion callbacks.
int completeAll(GameObject* object);
bool isTweening(const GameObject* object);

}  // namespace hl::tweens
