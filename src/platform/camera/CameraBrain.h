#pragma once
// Sits next to the Camera on "Main Camera". Every frame it picks the live
// FollowCamera (active, highest priority, most recently activated on a tie),
// steps it and copies it into the Camera: position plus the sum of running
// shakes, and the orthographic size. A change of live camera is a cut.
//
// It works in lateUpdate with a very late execution order (kExecutionOrder),
// so every game lateUpdate, the physics step, tweens and animation have
// moved the chicken before the camera looks at it, and the drawing that
// follows sees the camera of this frame. The virtual camera chases the
// chicken where it is drawn between physics steps (DrawPoseSource), so the
// world does not judder against it. It runs on game time: at time
// scale 0 the camera stays put, except that a damping of 0 still puts it
// on its target.
#include <vector>

#include "platform/camera/CameraImpulse.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class Camera;
class FollowCamera;

class CameraBrain : public Component {
public:
    static constexpr int kExecutionOrder = 30000;

    // Width / height of the view the confiner keeps inside its bounds. 0 (the
    // default) follows the real screen (screenViewAspect), so a wide phone's
    // extra width stays inside the level too; a positive value forces a shape.
    float aspect = 0.0f;

    static void describe(TypeBuilder<CameraBrain>& t);

    // The virtual camera chosen in the last step, or null.
    FollowCamera* liveCamera() const { return live_.get(); }
    // The one that would be chosen now.
    static FollowCamera* pickLive();

    void addImpulse(const CameraImpulse& impulse);
    std::size_t runningImpulses() const { return impulses_.size(); }
    Vec2 shakeOffset() const { return shake_; }

    // Every enabled brain, in the order they were enabled.
    static std::vector<CameraBrain*> enabledBrains();

    // One camera update; lateUpdate calls it.
    void step();

    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Vec2 sumImpulses(double now);

    Ref<FollowCamera> live_;
    std::vector<CameraImpulse> impulses_;
    Vec2 shake_{};
};

}  // namespace hl
