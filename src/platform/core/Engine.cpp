/*
 * Drives the game one frame at a time, handing control in turn to the active scene, the plugged-in
 * services, the delayed calls and the sequences. Game code reaches the running engine through
 * gCurrent, which both the constructor and tick set. Objects built or copied by the loader pass
 * through place, which gives them to a parent or to the active scene, and destruction is handed to
 * the object's own scene.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hl {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      sequences_(clock_),
      invoker_(clock_),
      loader_(*this) {
    previousCurrent_ = gCurrent;
    gCurrent = this;
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Scenes go first: their objects' destructors may still ask for the engine.
    scenes_.reset();
    gCurrent = previousCurrent_;
}

void Engine::clearScenes() {
    // The old manager goes before the new one is built. In between scenes_ is null, so destructors
    // that run here may call current() but not scene().
    scenes_.reset();
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine& Engine::current() {
    if (!gCurrent) {
        Log::error("no engine is running");
        std::abort();
    }
    return *gCurrent;
}

Engine* Engine::currentOrNull() { return gCurrent; }

Scene& Engine::scene() { return scenes_->active(); }

std::string Engine::assetPath(const std::string& relative) const {
    if (config_.assetsDir.empty()) return relative;
    return config_.assetsDir + "/" + relative;
}

void Engine::addSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
    // A remembered null means no such service was found, so adding must empty the table too.
    systemByType_.clear();
}

void Engine::removeSystem(EngineSystem* system) {
    std::erase(systems_, system);
    systemByType_.clear();
}

GameObject* Engine::place(std::unique_ptr<GameObject> object, Vec2 position, GameObject* parent, bool keepPosition) {
    if (!object) return nullptr;
    GameObject* raw = object.get();
    if (!keepPosition) {
        // A position given to a copy is a world position, as for a root.
        object->setLocalPosition(position);
    }
    if (parent) {
        Vec2 world = keepPosition ? Vec2{} : position;
        parent->adoptChild(std::move(object));
        // Now the position is turned from world into local: under an unrotated, unscaled parent at
        // (10, 0), a wanted world (12, 0) becomes local (2, 0).
        if (!keepPosition) raw->setPosition(world);
    } else {
        scene().addRoot(std::move(object));
    }
    return raw;
}

GameObject* Engine::instantiate(const std::string& prefabName, Vec2 position, GameObject* parent) {
    return place(loader_.buildPrefab(prefabName), position, parent, false);
}

GameObject* Engine::instantiate(const GameObject& original, Vec2 position, GameObject* parent) {
    return place(loader_.copyObject(original), position, parent, false);
}

GameObject* Engine::instantiate(const GameObject& original) {
    return place(loader_.copyObject(original), {}, original.parent(), true);
}

void Engine::destroy(GameObject* object) {
    if (object && object->scene()) object->scene()->destroy(object);
}

void Engine::destroy(Component* component) {
    if (component && component->gameObject().scene()) component->gameObject().scene()->destroy(component);
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only whole root objects travel between scenes.
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    root->setPersistent(true);
}

void Engine::tick(double realDelta) {
    Engine* previous = gCurrent;
    gCurrent = this;
    clock_.beginFrame(realDelta);
    Log::setFrame(clock_.frame());
    for (auto* s : systems_) s->beginFrame(*this);

    scene().flushStarts();
    // With nothing left over, 0.05 s of game time gives two steps of 0.02 s and keeps 0.01 s for
    // the next frame; a short frame may give none.
    int steps = clock_.takeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        clock_.setInFixedStep(true);
        scene().flushStarts();
        scene().runFixedUpdate();
        for (auto* s : systems_) s->afterFixedUpdate(*this);
        // Time moves on after the physics hooks, so they see the step's start time and the
        // sequences resumed next see its end, 0.02 s later.
        clock_.advanceFixed();
        sequences_.resumeAfterFixedStep();
        clock_.setInFixedStep(false);
    }

    scene().flushStarts();
    scene().runUpdate();
    invoker_.run();
    sequences_.resumeAfterUpdate();
    for (auto* s : systems_) s->afterUpdate(*this);
    scene().runLateUpdate();
    for (auto* s : systems_) s->afterLateUpdate(*this);
    for (auto* s : systems_) s->render(*this);

    scene().flushDestroyed();
    scenes_->endFrame();
    gCurrent = previous ? previous : this;
}

}  // namespace hl
