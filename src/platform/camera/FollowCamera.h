#pragma once
// A virtual camera: one per stage. It chases its `follow` target (plus
// `followOffset`) with its own damping per axis, stays inside its confiner
// and says how much of the world it shows. It draws nothing itself; the
// CameraBrain on "Main Camera" copies the live one into the real Camera.
//
// The virtual camera's own object is moved to where it looks, so game code
// can read its position; shake is added only to the real camera.
//
//   vcam->setFollow(player);
//   vcam->setDamping(0, 0, 0); vcam->setConfinerDamping(0);  // jump onto the player
//   ... 0.15 s later: vcam->setDamping(1, 1, 1); vcam->setConfinerDamping(1);
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/body/Collider2D.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class FollowCamera : public Component {
public:
    Ref<GameObject> follow;
    Vec2 followOffset{};
    // Damping times in seconds (see CameraDamping.h); 0 jumps at once.
    float xDamping = 1.0f;
    float yDamping = 1.0f;
    // Depth damping: kept for data and code that set it; a flat 2D view has
    // no depth to chase, so it changes nothing on screen.
    float zDamping = 1.0f;
    float orthographicSize = 5.0f;
    // The live camera is the active one with the highest priority; on a
    // tie, the one activated last.
    int priority = 10;

    // Confiner: the world bounds of `confiner` (box, polygon or circle) or,
    // without one, `confinerBounds`, hold the whole view in.
    bool useConfiner = false;
    Ref<Collider2D> confiner;
    Rect confinerBounds{};
    float confinerDamping = 0.0f;

    static void describe(TypeBuilder<FollowCamera>& t);

    void setFollow(GameObject* target);
    void setDamping(float x, float y, float z);
    void setConfinerDamping(float damping);
    // Puts the camera on its target (confined) at once, dropping any chase.
    void snapToTarget();

    // Where the camera looks now: the chased point with the confiner applied.
    Vec2 state() const { return raw_ + correction_; }
    // The point it chases: target (where it is drawn) plus offset, or where it is without a target.
    Vec2 desiredPosition() const;
    // The bounds the view must stay in, if the confiner is on and has any.
    std::optional<Rect> confinerRect() const;
    // View shape the confiner works with (width / height); the brain sets it.
    float aspect() const { return aspect_; }
    void setAspect(float aspect);

    // One step of `dt` seconds of game time (the brain calls this for the live camera).
    void step(float dt);

    // Activation order, for breaking priority ties; higher is more recent.
    std::uint64_t activationStamp() const { return activationStamp_; }
    // Every enabled virtual camera, in the order they were enabled.
    static std::vector<FollowCamera*> enabledCameras();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Vec2 confinedCorrection(Vec2 raw) const;
    void moveObject();

    Vec2 raw_{};         // chased position before the confiner
    Vec2 correction_{};  // what the confiner adds, eased by confinerDamping
    float aspect_ = 16.0f / 9.0f;
    std::uint64_t activationStamp_ = 0;
    bool needsSnap_ = true;
};

}  // namespace hl
