/*
 * Moves a virtual camera by easing a raw point towards its target and, separately, easing the
 * correction that the confiner asks for; the object is placed at their sum. step() does both,
 * except that the first step after onEnable snaps instead. Enabled cameras sit in one shared list
 * that enabledCameras() reads, and each enabling takes a new stamp from a shared counter.
 */
#include "platform/camera/FollowCamera.h"

#include "platform/camera/CameraConfine.h"
#include "platform/camera/CameraDamping.h"
#include "platform/camera/EnabledList.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DrawPoseSource.h"
#include "platform/core/GameObject.h"

namespace hl {

namespace {
// Built on first use, so it exists whatever order the static objects of other files are set up in.
EnabledList<FollowCamera>& cameras() {
    static EnabledList<FollowCamera> list;
    return list;
}
std::uint64_t gActivations = 0;
}  // namespace

void FollowCamera::describe(TypeBuilder<FollowCamera>& t) {
    t.field("follow", &FollowCamera::follow)
        .field("followOffset", &FollowCamera::followOffset)
        .field("xDamping", &FollowCamera::xDamping)
        .field("yDamping", &FollowCamera::yDamping)
        .field("zDamping", &FollowCamera::zDamping)
        .field("orthographicSize", &FollowCamera::orthographicSize)
        .field("priority", &FollowCamera::priority)
        .field("useConfiner", &FollowCamera::useConfiner)
        .field("confiner", &FollowCamera::confiner)
        .field("confinerDamping", &FollowCamera::confinerDamping)
        .operation("SnapToTarget", &FollowCamera::snapToTarget);
    // confinerBounds ([x, y, w, h]) is added by registerCameraComponents: Rect has no field codec.
}

void FollowCamera::setFollow(GameObject* target) { follow.reset(target); }

void FollowCamera::setDamping(float x, float y, float z) {
    xDamping = x;
    yDamping = y;
    zDamping = z;
}

void FollowCamera::setConfinerDamping(float damping) { confinerDamping = damping; }

void FollowCamera::setAspect(float aspect) {
    // A zero, negative or NaN aspect is ignored and the previous ratio stays.
    if (aspect > 0.0f) aspect_ = aspect;
}

Vec2 FollowCamera::desiredPosition() const {
    // The target as drawn, between physics steps: chasing its simulated pose
    // would judder the world against a smoothly drawn chicken.
    if (GameObject* target = follow.get()) {
        const Engine* e = Engine::currentOrNull();
        return (e ? DrawPoseSource::drawnPositionOf(*e, *target) : target->position()) + followOffset;
    }
    return raw_;
}

std::optional<Rect> FollowCamera::confinerRect() const {
    if (!useConfiner) return std::nullopt;
    // A live collider wins even when confinerBounds is also set. The bounds count only with
    // positive width and height, so the default empty rect confines nothing.
    if (Collider2D* c = confiner.get()) return colliderWorldBounds(*c);
    if (confinerBounds.w > 0.0f && confinerBounds.h > 0.0f) return confinerBounds;
    return std::nullopt;
}

Vec2 FollowCamera::confinedCorrection(Vec2 raw) const {
    const std::optional<Rect> bounds = confinerRect();
    if (!bounds) return {};
    // The difference from raw is returned, not the confined point, so that step() can damp it
    // apart from the chase. Without bounds the wanted correction is zero, and an old one eases
    // away.
    return confineView(raw, viewHalfExtents(orthographicSize, aspect_), *bounds) - raw;
}

// The object stands at raw_ + correction_, so without a target the old correction is taken off
// before a new one is worked out; otherwise it would count twice. An object at x = 8 with
// correction -2 gives raw x = 10.
void FollowCamera::snapToTarget() {
    // Without a target the camera stays where its object is.
    raw_ = follow ? desiredPosition() : gameObject().position() - correction_;
    correction_ = confinedCorrection(raw_);
    needsSnap_ = false;
    moveObject();
}

void FollowCamera::step(float dt) {
    if (needsSnap_) {
        snapToTarget();
        return;
    }
    if (follow) {
        const Vec2 want = desiredPosition();
        raw_.x = dampTowards(raw_.x, want.x, xDamping, dt);
        raw_.y = dampTowards(raw_.y, want.y, yDamping, dt);
    } else {
        // Game code may move a camera that follows nothing.
        raw_ = gameObject().position() - correction_;
    }
    // Worked out from the raw_ just updated above, so the chase has to come first.
    const Vec2 want = confinedCorrection(raw_);
    correction_.x = dampTowards(correction_.x, want.x, confinerDamping, dt);
    correction_.y = dampTowards(correction_.y, want.y, confinerDamping, dt);
    moveObject();
}

void FollowCamera::moveObject() { gameObject().setPosition(state()); }

std::vector<FollowCamera*> FollowCamera::enabledCameras() { return cameras().live(); }

void FollowCamera::onEnable() {
    // Counted up before use, so stamps start at 1 and 0 marks a camera that was never enabled.
    activationStamp_ = ++gActivations;
    // A camera coming back starts afresh from where its object is.
    correction_ = {};
    // The next step() then jumps to the target instead of easing over from a stale raw_.
    needsSnap_ = true;
    cameras().add(this);
}

void FollowCamera::onDisable() { cameras().remove(this); }

void FollowCamera::onDestroy() { cameras().remove(this); }

}  // namespace hl
