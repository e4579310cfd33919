#pragma once
// A scene with a player, "Main Camera" (Camera + CameraBrain) and helpers
// for adding virtual cameras, for the camera tests.
#include <memory>
#include <string>

#include "core/CoreFixture.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraComponents.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/view/Camera.h"

namespace hl::test {

// Moves its object to `to` in lateUpdate, the last moment game code moves the chicken.
class LateMover : public Component {
public:
    Vec2 to{};
    bool armed = false;
    void lateUpdate() override {
        if (armed) gameObject().setPosition(to);
        armed = false;
    }
};

class CameraRig {
public:
    explicit CameraRig(std::uint64_t seed = 1) : core_(seed) {
        Engine& e = engine();
        e.registry().add<Camera>("Camera");
        e.registry().add<LateMover>("LateMover");
        registerCameraComponents(e.registry());
        mainCamera = e.scene().createObject("Main Camera");
        camera = mainCamera->addComponent<Camera>();
        brain = mainCamera->addComponent<CameraBrain>();
        player = e.scene().createObject("Player");
    }

    Engine& engine() { return *core_.engine; }
    CoreFixture& core() { return core_; }

    FollowCamera* addVcam(const std::string& name, int priority = 10, bool followPlayer = true) {
        auto* v = engine().scene().createObject(name)->addComponent<FollowCamera>();
        v->priority = priority;
        if (followPlayer) v->setFollow(player);
        return v;
    }

    void frames(int n, double dt = 1.0 / 60.0) { core_.frames(n, dt); }
    Vec2 view() const { return mainCamera->position(); }

    GameObject* mainCamera = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    GameObject* player = nullptr;

private:
    // The core fixture with its engine reseeded, so shakes can be compared across seeds.
    struct SeededCore : CoreFixture {
        explicit SeededCore(std::uint64_t seed) { engine->random().reseed(seed); }
    };
    SeededCore core_;
};

}  // namespace hl::test
