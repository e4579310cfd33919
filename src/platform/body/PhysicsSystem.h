#pragma once
// The engine service that runs the physics of the active scene.
//
// One per engine; create it right after the engine and before the first
// scene loads, so the layer table from "engine/layers.json" is known to the
// scene loader and every body finds its world:
//
//   Engine engine(config);
//   registerBodyComponents(engine.registry());
//   PhysicsSystem physics(engine);
//
// Each fixed step: transforms that game code moved are pushed into their
// bodies (a teleport), the world steps, moving bodies write their pose back
// to their objects, then trigger and contact reports go to the components of
// the objects involved. Reports to an object that is gone or inactive, or
// about a collider that is gone, are dropped.
//
// It also says where interpolating bodies are drawn (DrawPoseSource): each
// step records their pose after it, moves made by game code in fixedUpdate
// included; a frame draws them the fraction of the way into the next step
// that its game time has reached. Poses changed outside a step (update,
// tweens, sequences, a scene's start) are teleports and snap.
//
// A scene change builds a fresh world from the live components, so a level
// plays the same whatever was loaded before it. Objects carried over keep
// their pose and velocity.
//
// Destroy the system before the engine.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/DrawPoseSource.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsEvent.h"
#include "platform/physics/PhysicsWorld.h"

namespace hl {

class Collider2D;
class Engine;
class LayerTable;
class Rigidbody2D;
class GameObject;
struct ContactReport;

class PhysicsSystem : public EngineSystem, public DrawPoseSource {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The physics of the running engine; null when it has none.
    static PhysicsSystem* instance();

    Engine& engine() const { return engine_; }
    PhysicsWorld& world() { return *world_; }
    const PhysicsWorld& world() const { return *world_; }
    std::int64_t stepCount() const { return steps_; }

    // Copies the engine's layer names and collision matrix into the world
    // (call after changing engine().layers() during play).
    void refreshLayers();
    static PhysicsLayers toPhysicsLayers(const LayerTable& table);

    // The component that owns a world collider; null once it is gone.
    Collider2D* colliderComponent(ColliderId id) const;

    // How far the frame is into the next physics step, from 0 to 1.
    float stepFraction() const;

    // DrawPoseSource.
    bool drawPose(const GameObject& object, DrawPose& pose) override;

    // EngineSystem.
    void beginFrame(Engine& engine) override;
    void afterFixedUpdate(Engine& engine) override;
    void afterSceneChange(Engine& engine) override;

    // Component plumbing.
    void addRigidbody(Rigidbody2D* body);
    void removeRigidbody(Rigidbody2D* body);
    void addCollider(Collider2D* collider);
    void removeCollider(Collider2D* collider);
    void bindCollider(ColliderId id, Collider2D* owner);
    // The collider left the world: its entry stays until the step that
    // reports the end of its touches has been delivered.
    void retireCollider(ColliderId id);

private:
    struct Binding {
        Ref<Collider2D> owner;
        std::int64_t retiredAt = -1;  // stepCount() when it left the world
    };

    void rebuildWorld();
    void deliver(const std::vector<PhysicsEvent>& events);
    void deliverTo(GameObject& receiver, const PhysicsEvent& event, const ContactReport& report);
    void pruneRetired();

    Engine& engine_;
    std::unique_ptr<PhysicsWorld> world_;
    // In the order they were made. Refs, so objects freed without their
    // hooks (engine shutdown) are never touched.
    std::vector<Ref<Rigidbody2D>> bodies_;
    std::vector<Ref<Collider2D>> colliders_;
    std::map<ColliderId, Binding> bindings_;
    std::int64_t steps_ = 0;
    // Game time not yet stepped, kept the same way the clock keeps it.
    double unstepped_ = 0.0;
    int stepsThisFrame_ = 0;
};

}  // namespace hl
