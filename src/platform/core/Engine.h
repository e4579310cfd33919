#pragma once
// The engine: clocks, randomness, the component table, scenes, sequences,
// delayed calls and the plugged-in services, stepped one frame at a time.
//
// Frame order (tick):
//   1. clocks advance; services read input            (beginFrame)
//   2. pending start hooks run
//   3. physics steps from accumulated game time: fixedUpdate → physics →
//      trigger/contact hooks → sequences waiting for a step
//   4. start hooks of new components; update
//   5. delayed calls; sequences whose wait is over
//   6. services: tweens, animation                    (afterUpdate)
//   7. lateUpdate; services: camera, audio            (afterLateUpdate)
//   8. render
//   9. destroyed objects go; a requested scene change happens
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameClock.h"
#include "platform/core/Invoker.h"
#include "platform/core/LayerTable.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SequenceRunner.h"
#include "platform/core/TypeKey.h"

namespace hl {

class Scene;

struct EngineConfig {
    std::string assetsDir = "assets";
    std::string dataDir;          // saves and the log file
    std::uint64_t seed = 1;
    bool developmentBuild = false;
    bool headless = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose frame is running (one per process at a time).
    static Engine& current();
    static Engine* currentOrNull();

    const EngineConfig& config() const { return config_; }
    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    Random& random() { return random_; }
    // Every scene load restarts the generator from the run's seed, so a stage
    // plays the same from its start whatever came before it (a death's reload,
    // the chapter that led there, a recording of that stage alone).
    void restartRandomForScene() { random_.reseed(config_.seed); }
    ComponentRegistry& registry() { return registry_; }
    LayerTable& layers() { return layers_; }
    SequenceRunner& sequences() { return sequences_; }
    Invoker& invoker() { return invoker_; }
    SceneManager& scenes() { return *scenes_; }
    SceneLoader& loader() { return loader_; }
    Scene& scene();

    std::string assetPath(const std::string& relative) const;

    // Services in the order they were added. system<T>() remembers its
    // answer per type until a service is added or removed.
    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);
    template <class T>
    T* system() const {
        const void* key = typeKey<T>();
        for (const auto& [k, found] : systemByType_)
            if (k == key) return static_cast<T*>(const_cast<void*>(found));
        T* found = nullptr;
        for (auto* s : systems_)
            if ((found = dynamic_cast<T*>(s))) break;
        systemByType_.emplace_back(key, found);
        return found;
    }
    const std::vector<EngineSystem*>& systems() const { return systems_; }

    // Object creation and destruction for game code.
    GameObject* instantiate(const std::string& prefabName, Vec2 position, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Vec2 position, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original);  // same place, same parent
    void destroy(GameObject* object);
    void destroy(Component* component);
    void dontDestroyOnLoad(GameObject* object);

    void tick(double realDelta);
    // Frees every object of every scene (shutdown: before the services go).
    void clearScenes();
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    GameObject* place(std::unique_ptr<GameObject> object, Vec2 position, GameObject* parent, bool keepPosition);

    EngineConfig config_;
    GameClock clock_;
    Random random_;
    ComponentRegistry registry_;
    LayerTable layers_;
    SequenceRunner sequences_;
    Invoker invoker_;
    SceneLoader loader_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<EngineSystem*> systems_;
    mutable std::vector<std::pair<const void*, const void*>> systemByType_;  // system<T>() answers
    bool quitRequested_ = false;
    Engine* previousCurrent_ = nullptr;
};

// Short hands for game code.
inline Engine& engine() { return Engine::current(); }

}  // namespace hl
