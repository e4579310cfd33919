#include "platform/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace hl {

namespace {
bool runsBefore(const Component* a, const Component* b) {
    int oa = a->type() ? a->type()->executionOrder : 0;
    int ob = b->type() ? b->type()->executionOrder : 0;
    return oa != ob ? oa < ob : a->creationOrder() < b->creationOrder();
}

template <class Fn>
void forEachInTree(GameObject* o, const Fn& fn) {
    fn(o);
    for (std::size_t i = 0; i < o->childCount(); ++i) forEachInTree(o->child(i), fn);
}
}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Objects still here when the scene goes (engine shutdown) are freed
    // without hooks; their Refs turn null.
    for (auto& r : roots_) r->markDestroyedTree();
}

GameObject* Scene::addRoot(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    bool needsAttach = raw->scene() != this;
    roots_.push_back(std::move(object));
    if (needsAttach) raw->attachTo(this);
    if (live_ && raw->activeInHierarchy()) onHierarchyActivated(raw);
    return raw;
}

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(std::move(name));
    if (parent) {
        GameObject* raw = o.get();
        parent->adoptChild(std::move(o));
        return raw;
    }
    return addRoot(std::move(o));
}

void Scene::goLive() {
    if (live_) return;
    live_ = true;
    mergePending();
    std::vector<Component*> order = dispatch_;
    for (Component* c : order)
        if (c && !c->isDestroyed() && c->gameObject().activeInHierarchy()) wakeComponent(c);
}

void Scene::registerComponent(Component* c) {
    if (!c->type_) c->type_ = engine_.registry().find(std::type_index(typeid(*c)));
    c->creationOrder_ = nextCreationOrder_++;
    pending_.push_back(c);
}

void Scene::wakeComponent(Component* c) {
    auto& f = c->lifecycle();
    if (!f.awoken) {
        f.awoken = true;
        c->awake();
    }
    if (c->enabled() && !f.enabledNotified && !c->isDestroyed() && c->gameObject().activeInHierarchy()) {
        f.enabledNotified = true;
        c->onEnable();
    }
}

void Scene::sleepComponent(Component* c) {
    auto& f = c->lifecycle();
    if (f.enabledNotified) {
        f.enabledNotified = false;
        c->onDisable();
    }
}

void Scene::onHierarchyActivated(GameObject* object) {
    if (!live_) return;
    std::vector<Component*> list;
    forEachInTree(object, [&](GameObject* o) {
        if (!o->activeInHierarchy() || o->isDestroyed()) return;
        for (const auto& c : o->components()) list.push_back(c.get());
    });
    for (Component* c : list)
        if (!c->isDestroyed() && c->gameObject().activeInHierarchy()) wakeComponent(c);
}

void Scene::onHierarchyDeactivated(GameObject* object) {
    std::vector<Component*> list;
    forEachInTree(object, [&](GameObject* o) {
        for (const auto& c : o->components()) list.push_back(c.get());
    });
    for (Component* c : list) {
        sleepComponent(c);
        engine_.sequences().stopAll(c);
        engine_.invoker().cancel(c);
    }
}

void Scene::onComponentEnabledChanged(Component* c) {
    if (!live_) return;
    if (c->enabled()) {
        if (c->gameObject().activeInHierarchy()) wakeComponent(c);
    } else {
        sleepComponent(c);
    }
}

void Scene::mergePending() {
    if (dispatchDirty_) {
        std::erase_if(dispatch_, [](Component* c) { return c == nullptr || c->isDestroyed(); });
        dispatchDirty_ = false;
    }
    if (pending_.empty()) return;
    std::erase_if(pending_, [](Component* c) { return c->isDestroyed(); });
    std::stable_sort(pending_.begin(), pending_.end(), runsBefore);
    std::vector<Component*> merged;
    merged.reserve(dispatch_.size() + pending_.size());
    std::merge(dispatch_.begin(), dispatch_.end(), pending_.begin(), pending_.end(), std::back_inserter(merged),
               runsBefore);
    dispatch_ = std::move(merged);
    pending_.clear();
}

void Scene::flushStarts() {
    if (!live_) return;
    mergePending();
    for (std::size_t i = 0; i < dispatch_.size(); ++i) {
        Component* c = dispatch_[i];
        if (!c || c->lifecycle().started || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        c->lifecycle().started = true;
        c->start();
    }
}

void Scene::runHook(void (Component::*hook)()) {
    // Indexed on purpose: components made during the walk wait in pending_.
    for (std::size_t i = 0; i < dispatch_.size(); ++i) {
        Component* c = dispatch_[i];
        if (c && c->lifecycle().started && !c->isDestroyed() && c->isActiveAndEnabled()) (c->*hook)();
    }
}

void Scene::runFixedUpdate() { runHook(&Component::fixedUpdate); }
void Scene::runUpdate() { runHook(&Component::update); }
void Scene::runLateUpdate() { runHook(&Component::lateUpdate); }

std::unique_ptr<GameObject> Scene::takeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [object](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

std::vector<Component*> Scene::allComponents() const {
    std::vector<Component*> out;
    for (Component* c : dispatch_)
        if (c && !c->isDestroyed()) out.push_back(c);
    for (Component* c : pending_)
        if (!c->isDestroyed()) out.push_back(c);
    return out;
}

GameObject* Scene::find(std::string_view name, bool includeInactive) const {
    GameObject* found = nullptr;
    for (const auto& r : roots_) {
        forEachInTree(r.get(), [&](GameObject* o) {
            if (found || o->isDestroyed() || o->name() != name) return;
            if (includeInactive || o->activeInHierarchy()) found = o;
        });
        if (found) break;
    }
    return found;
}

GameObject* Scene::findByInstanceId(std::uint64_t id) const {
    GameObject* found = nullptr;
    for (const auto& r : roots_) {
        forEachInTree(r.get(), [&](GameObject* o) {
            if (!found && !o->isDestroyed() && o->instanceId() == id) found = o;
        });
        if (found) break;
    }
    return found;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_)
        forEachInTree(r.get(), [&](GameObject* o) {
            if (!o->isDestroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
        });
    return out;
}

void Scene::destroy(GameObject* object) {
    if (!object || object->destroyPending() || object->isDestroyed()) return;
    object->setDestroyPending();
    destroyObjects_.push_back(object);
}

void Scene::destroy(Component* component) {
    if (!component || component->isDestroyed()) return;
    if (std::find(destroyComponents_.begin(), destroyComponents_.end(), component) != destroyComponents_.end()) return;
    destroyComponents_.push_back(component);
}

void Scene::destroyTree(GameObject* root) {
    forEachInTree(root, [&](GameObject* o) {
        if (o->isDestroyed()) return;
        for (const auto& c : o->components()) {
            if (c->isDestroyed()) continue;
            sleepComponent(c.get());
            engine_.sequences().stopAll(c.get());
            engine_.invoker().cancel(c.get());
            if (c->lifecycle().awoken) c->onDestroy();
        }
    });
    forEachInTree(root, [&](GameObject* o) {
        for (auto* s : engine_.systems()) s->onObjectDestroyed(engine_, *o);
    });
    root->markDestroyedTree();
}

void Scene::flushDestroyed() {
    // onDestroy may destroy more objects: repeat until nothing is left.
    for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        auto objects = std::move(destroyObjects_);
        auto components = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();

        for (Component* c : components) {
            if (c->isDestroyed()) continue;
            sleepComponent(c);
            engine_.sequences().stopAll(c);
            engine_.invoker().cancel(c);
            if (c->lifecycle().awoken) c->onDestroy();
            c->markDestroyed();
        }
        for (GameObject* o : objects)
            if (!o->isDestroyed()) destroyTree(o);

        // Drop dead entries from the dispatch lists before the memory goes.
        std::erase_if(dispatch_, [](Component* c) { return c == nullptr || c->isDestroyed(); });
        std::erase_if(pending_, [](Component* c) { return c->isDestroyed(); });

        for (Component* c : components) {
            GameObject& owner = c->gameObject();
            if (!owner.isDestroyed()) owner.removeComponent(c);
        }
        for (GameObject* o : objects) {
            // Children of an object destroyed in the same round are freed with it.
            bool parentGoing = false;
            for (GameObject* p = o->parent(); p; p = p->parent())
                if (p->destroyPending()) parentGoing = true;
            if (parentGoing) continue;
            if (GameObject* p = o->parent()) {
                p->detachChild(o);
            } else {
                std::erase_if(roots_, [o](const auto& r) { return r.get() == o; });
            }
        }
    }
}

void Scene::destroyAll() {
    for (auto& r : roots_)
        if (!r->persistent()) destroy(r.get());
    flushDestroyed();
}

std::vector<std::unique_ptr<GameObject>> Scene::takePersistentRoots() {
    std::vector<std::unique_ptr<GameObject>> out;
    std::unordered_set<const Component*> moving;
    for (auto it = roots_.begin(); it != roots_.end();) {
        if ((*it)->persistent() && !(*it)->isDestroyed()) {
            forEachInTree(it->get(), [&](GameObject* o) {
                for (const auto& c : o->components()) moving.insert(c.get());
            });
            out.push_back(std::move(*it));
            it = roots_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(dispatch_, [&](Component* c) { return c && moving.count(c); });
    std::erase_if(pending_, [&](Component* c) { return moving.count(c) > 0; });
    return out;
}

void Scene::adoptPersistentRoot(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    roots_.push_back(std::move(object));
    raw->attachTo(this);
}

}  // namespace hl
