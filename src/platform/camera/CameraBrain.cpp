/*
 * Drives the object it sits on from one chosen virtual camera per frame. lateUpdate calls step,
 * which picks the live camera, advances or snaps it, sums the running shakes and writes the result
 * to the object and its Camera. Enabled brains register in a shared list through onEnable and
 * leave it when disabled or destroyed.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>

#include "platform/camera/CameraConfine.h"
#include "platform/camera/EnabledList.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/view/Camera.h"

namespace hl {

namespace {
EnabledList<CameraBrain>& brains() {
    static EnabledList<CameraBrain> list;
    return list;
}
}  // namespace

void CameraBrain::describe(TypeBuilder<CameraBrain>& t) { t.field("aspect", &CameraBrain::aspect); }

FollowCamera* CameraBrain::pickLive() {
    FollowCamera* best = nullptr;
    for (FollowCamera* c : FollowCamera::enabledCameras()) {
        if (!c->isActiveAndEnabled()) continue;
        // With priorities 10, 20, 20 and activation stamps 5, 3, 4 the third camera wins: the
        // stamp counts only between equal priorities.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationStamp() > best->activationStamp()))
            best = c;
    }
    return best;
}

void CameraBrain::addImpulse(const CameraImpulse& impulse) {
    if (impulse.duration() > 0.0f && impulse.amplitude > 0.0f) impulses_.push_back(impulse);
}

Vec2 CameraBrain::sumImpulses(double now) {
    // Expired shakes are dropped before summing, which keeps the list from growing: one of 0.5 s
    // started at 2.0 goes at 2.5.
    std::erase_if(impulses_, [now](const CameraImpulse& i) { return i.finished(now); });
    Vec2 sum{};
    for (const CameraImpulse& i : impulses_) sum += i.offset(now);
    return sum;
}

void CameraBrain::step() {
    const GameClock& clock = engine().clock();
    const float dt = static_cast<float>(clock.delta());
    FollowCamera* live = pickLive();
    if (live) {
        live->setAspect(aspect > 0.0f ? aspect : screenViewAspect());
        // A new live camera is a cut: it starts framed on its target.
        if (live != live_.get()) live->snapToTarget();
        else live->step(dt);
    }
    // Also stores null, so a camera that returns after a gap counts as new and snaps.
    live_.reset(live);
    shake_ = sumImpulses(clock.time());

    // Without a virtual camera the camera keeps its place (and shakes do not
    // wander it off, since there is no rest position to add them to).
    if (!live) return;
    // The shake is added only to the written position, not to the virtual camera's state, so
    // offsets don't build up over frames.
    gameObject().setPosition(live->state() + shake_);
    if (Camera* camera = gameObject().getComponent<Camera>()) camera->orthographicSize = live->orthographicSize;
}

void CameraBrain::lateUpdate() { step(); }

std::vector<CameraBrain*> CameraBrain::enabledBrains() { return brains().live(); }

void CameraBrain::onEnable() { brains().add(this); }

void CameraBrain::onDisable() { brains().remove(this); }

void CameraBrain::onDestroy() { brains().remove(this); }

}  // namespace hl
