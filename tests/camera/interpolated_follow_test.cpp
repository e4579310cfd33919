// The camera chases the chicken where it is drawn, between physics steps, so
// a chicken walking at an even pace stays put on screen at any frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "camera/CameraRig.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/DrawPoseSource.h"

namespace hl::test {
namespace {

// Screen x of the walking chicken (drawn position against the view) over
// frames of `dt`, once the chase has settled.
std::vector<float> screenX(double dt, bool interpolate) {
    CameraRig rig;
    PhysicsSystem physics(rig.engine());
    auto* rb = rig.player->addComponent<Rigidbody2D>();
    rb->bodyType = Rigidbody2D::kKinematic;
    rb->interpolate = interpolate;
    rb->setVelocity({4.0f, 0.0f});
    rig.addVcam("Stage 1")->setDamping(0.5f, 0.5f, 0.5f);
    rig.frames(static_cast<int>(6.0 / dt), dt);
    std::vector<float> xs;
    for (int i = 0; i < 24; ++i) {
        rig.frames(1, dt);
        xs.push_back(DrawPoseSource::drawnPositionOf(rig.engine(), *rig.player).x - rig.view().x);
    }
    return xs;
}

float spread(const std::vector<float>& xs) {
    auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
    return *hi - *lo;
}

TEST(InterpolatedFollow, WalkingChickenHoldsStillOnScreen) {
    for (double dt : {1.0 / 60.0, 1.0 / 144.0, 1.0 / 30.0}) {
        SCOPED_TRACE(dt);
        EXPECT_LT(spread(screenX(dt, true)), 1e-3f);
    }
    // Drawn where the steps leave it, the chicken judders against the chase:
    // the fault the drawn pose removes.
    EXPECT_GT(spread(screenX(1.0 / 60.0, false)), 1e-2f);
}

}  // namespace
}  // namespace hl::test
