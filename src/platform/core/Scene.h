#pragma once
// The live objects of one loaded scene and the per-frame hook dispatch.
// Components run in execution order (from data), then creation order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace hl {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    // Takes a new root object (and its subtree) into the scene. When the
    // scene is live, objects active in the hierarchy wake at once.
    GameObject* addRoot(std::unique_ptr<GameObject> object);
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Hands a root back to its caller (re-parenting) without any hook.
    std::unique_ptr<GameObject> takeRoot(GameObject* object);

    // A staged scene (loading in the background) holds its objects asleep.
    bool live() const { return live_; }
    void goLive();
    void setStaged() { live_ = false; }

    // Finding. Names and types search objects active in the hierarchy unless told otherwise.
    GameObject* find(std::string_view name, bool includeInactive = false) const;
    GameObject* findByInstanceId(std::uint64_t id) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    std::vector<Component*> allComponents() const;  // live ones in dispatch order

    // Destruction happens at the end of the frame.
    void destroy(GameObject* object);
    void destroy(Component* component);
    void flushDestroyed();
    void destroyAll();  // scene unload: every object, persistent ones excepted

    // Persistent objects move from scene to scene untouched.
    std::vector<std::unique_ptr<GameObject>> takePersistentRoots();
    void adoptPersistentRoot(std::unique_ptr<GameObject> object);

    // Hook dispatch, called by the engine's frame.
    void flushStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();

    // Lifecycle plumbing used by GameObject and Component.
    void registerComponent(Component* c);
    void onHierarchyActivated(GameObject* object);    // became active in hierarchy
    void onHierarchyDeactivated(GameObject* object);  // stopped being active in hierarchy
    void onComponentEnabledChanged(Component* c);

private:
    void runHook(void (Component::*hook)());
    void wakeComponent(Component* c);
    void sleepComponent(Component* c);
    void mergePending();
    void destroyTree(GameObject* o);
    void detachFromScene(GameObject* o);

    Engine& engine_;
    std::string name_;
    bool live_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> dispatch_;  // sorted; null entries are removed ones
    std::vector<Component*> pending_;   // created since the last merge
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::uint64_t nextCreationOrder_ = 1;
    bool dispatchDirty_ = false;
};

template <class T>
T* Scene::findObjectOfType(bool includeInactive) const {
    for (const auto& r : roots_)
        if (auto* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& r : roots_) {
        auto v = r->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}

}  // namespace hl
