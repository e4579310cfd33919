#pragma once
// A service that plugs into the engine's frame (input, physics, tweens,
// animation, camera, audio, rendering). The core knows only this interface,
// so it stays free of every library the services use.
namespace hl {

class Engine;
class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame(Engine&) {}        // before any hook: read input
    virtual void afterFixedUpdate(Engine&) {}  // physics step and its reports
    virtual void afterUpdate(Engine&) {}       // tweens, animation
    virtual void afterLateUpdate(Engine&) {}   // camera, audio
    virtual void render(Engine&) {}
    virtual void beforeSceneChange(Engine&) {}
    virtual void afterSceneChange(Engine&) {}
    virtual void onObjectDestroyed(Engine&, GameObject&) {}
};

}  // namespace hl
