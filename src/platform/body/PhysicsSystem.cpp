/*
 * Runs the physics world in time with the engine and links it to the components. bodies_ and
 * colliders_ list the components to sync, while bindings_ leads from a world collider id back to
 * its component. Each fixed step pushes object changes into the world, steps it, writes poses
 * back, records them for drawing, and only then calls the hooks, so game code sees finished poses.
 * unstepped_ follows the clock's leftover time and gives the fraction used for drawing. A scene
 * change replaces the world and makes the live bodies and attached colliders again.
 */
#include "platform/body/PhysicsSystem.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/RefList.h"
#include "platform/body/Collider2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerTable.h"
#include "platform/core/Log.h"

namespace hl {

namespace {
PhysicsSettings settingsFor(const Engine& engine) {
    PhysicsSettings s;
    s.gravity = {0.0f, -9.81f};
    s.fixedStep = static_cast<float>(engine.clock().fixedStep());
    return s;
}

void callHook(Component& c, const PhysicsEvent& e, const ContactReport& r) {
    if (e.kind == PhysicsEventKind::Trigger) {
        switch (e.phase) {
            case PhysicsEventPhase::Enter: c.onTriggerEnter(r); break;
            case PhysicsEventPhase::Stay: c.onTriggerStay(r); break;
            case PhysicsEventPhase::Exit: c.onTriggerExit(r); break;
        }
    } else {
        switch (e.phase) {
            case PhysicsEventPhase::Enter: c.onContactEnter(r); break;
            case PhysicsEventPhase::Stay: c.onContactStay(r); break;
            case PhysicsEventPhase::Exit: c.onContactExit(r); break;
        }
    }
}
}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
    const std::string path = engine.assetPath("engine/layers.json");
    std::error_code ec;
    // With the error_code form a missing file simply gives false, and the layer table stays as it
    // is. Loading comes before the world is made, because the world gets a copy of the table.
    if (std::filesystem::is_regular_file(path, ec)) engine.layers().load(path);
    world_ = std::make_unique<PhysicsWorld>(settingsFor(engine), toPhysicsLayers(engine.layers()));
    // Registered last, when the world exists, since instance() hands this system out through the
    // engine.
    engine.addSystem(this);
}

PhysicsSystem::~PhysicsSystem() {
    engine_.removeSystem(this);
    // Components outliving the world must not keep handles into it.
    for (auto& b : bodies_)
        if (b) b->forgetBody();
    for (auto& c : colliders_)
        if (c) c->forgetWorld();
}

PhysicsSystem* PhysicsSystem::instance() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<PhysicsSystem>() : nullptr;
}

PhysicsLayers PhysicsSystem::toPhysicsLayers(const LayerTable& table) {
    PhysicsLayers p;
    for (int i = 0; i < table.count() && i < PhysicsLayers::kMaxLayers; ++i) p.setName(i, table.name(i));
    // Each pair is set once, the diagonal included: a = 2 gives 2-0, 2-1 and 2-2.
    for (int a = 0; a < PhysicsLayers::kMaxLayers; ++a)
        for (int b = 0; b <= a; ++b) p.setCollides(a, b, table.collides(a, b));
    return p;
}

void PhysicsSystem::refreshLayers() { world_->setLayers(toPhysicsLayers(engine_.layers())); }

Collider2D* PhysicsSystem::colliderComponent(ColliderId id) const {
    auto it = bindings_.find(id);
    if (it == bindings_.end()) return nullptr;
    Collider2D* c = it->second.owner.get();
    return c && !c->isDestroyed() ? c : nullptr;
}

namespace {
template <class T>
void removeWithDead(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}

template <class T>
std::vector<T*> live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const auto& r : list)
        if (T* t = r.get()) out.push_back(t);
    return out;
}
}  // namespace

void PhysicsSystem::addRigidbody(Rigidbody2D* body) { addOnce(bodies_, body); }
void PhysicsSystem::removeRigidbody(Rigidbody2D* body) { removeWithDead(bodies_, body); }
void PhysicsSystem::addCollider(Collider2D* collider) { addOnce(colliders_, collider); }
void PhysicsSystem::removeCollider(Collider2D* collider) { removeWithDead(colliders_, collider); }

// Writing a new entry with -1 also clears an earlier retirement if the same id is bound again.
void PhysicsSystem::bindCollider(ColliderId id, Collider2D* owner) { bindings_[id] = Binding{Ref<Collider2D>(owner), -1}; }

void PhysicsSystem::retireCollider(ColliderId id) {
    auto it = bindings_.find(id);
    // The first retirement counts; a repeated call does not extend the entry's life, and an
    // unknown id is ignored.
    if (it != bindings_.end() && it->second.retiredAt < 0) it->second.retiredAt = steps_;
}

void PhysicsSystem::beginFrame(Engine& engine) {
    // What moved bodies since the last step (last frame's update, tweens,
    // sequences) was not physics: a teleport, drawn at once.
    for (auto* b : live(bodies_)) b->snapIfMovedOutsideStep();
    unstepped_ += engine.clock().delta();
    stepsThisFrame_ = 0;
}

float PhysicsSystem::stepFraction() const {
    const double step = engine_.clock().fixedStep();
    // With a step of 0.02 and a frame of 0.05, two steps leave 0.01, so the fraction is 0.5.
    return clamp01(static_cast<float>(unstepped_ / step));
}

bool PhysicsSystem::drawPose(const GameObject& object, DrawPose& pose) {
    auto* body = object.getComponent<Rigidbody2D>();
    if (!body || body->isDestroyed() || !body->enabled()) return false;
    Vec2 p;
    float r = 0.0f;
    if (!body->interpolatedPose(stepFraction(), p, r)) return false;
    pose.drawnPosition = p;
    pose.drawnRotation = r;
    pose.simulatedPosition = object.position();
    pose.simulatedRotation = object.rotation();
    return true;
}

void PhysicsSystem::afterFixedUpdate(Engine& engine) {
    const float dt = static_cast<float>(engine.clock().fixedStep());
    // Copies: syncing never runs game code, but it may attach colliders.
    for (auto* b : live(bodies_)) b->syncBeforeStep(*world_, dt);
    for (auto* c : live(colliders_)) c->syncBeforeStep(*world_);

    world_->step(dt);
    ++steps_;

    for (auto* b : live(bodies_)) b->writeBack(*world_);
    for (auto* c : live(colliders_)) c->recordTransform();
    // A pass of its own after all write-backs, since writing one object's pose also moves the
    // objects below it. It runs before the reports, so a move made by a hook is not part of the
    // recorded pose.
    for (auto* b : live(bodies_)) b->recordStepPose();
    // The clock's own bookkeeping of the step, to know the frame's fraction.
    unstepped_ -= engine.clock().fixedStep();
    // After the last step a frame may run, the leftover is cut to at most one step, so a long
    // stall does not pile up: with a step of 0.02 and 0.3 left, 0.02 remains.
    if (++stepsThisFrame_ == GameClock::kMaxStepsPerFrame) unstepped_ = std::min(unstepped_, engine.clock().fixedStep());

    deliver(world_->takeEvents());
    pruneRetired();
}

void PhysicsSystem::deliver(const std::vector<PhysicsEvent>& events) {
    for (const PhysicsEvent& e : events) {
        Collider2D* own = colliderComponent(e.self.collider);
        Collider2D* other = colliderComponent(e.other.collider);
        // Both components must still exist. A retired collider is still bound at this point, so
        // the end of its touch gets through as long as its component lives.
        if (!own || !other) continue;
        ContactReport report;
        report.otherCollider = other;
        report.otherObject = &other->gameObject();
        report.ownCollider = own;
        report.normal = e.normal;
        report.point = e.point;
        GameObject& ownObject = own->gameObject();
        deliverTo(ownObject, e, report);
        // The body's object hears about its children's colliders too.
        if (Rigidbody2D* rb = own->attachedRigidbody(); rb && &rb->gameObject() != &ownObject)
            deliverTo(rb->gameObject(), e, report);
    }
}

void PhysicsSystem::deliverTo(GameObject& receiver, const PhysicsEvent& event, const ContactReport& report) {
    if (receiver.isDestroyed() || !receiver.activeInHierarchy()) return;
    // A hook may add or destroy components: walk a snapshot and re-check each.
    std::vector<Ref<Component>> targets;
    targets.reserve(receiver.components().size());
    for (const auto& c : receiver.components()) targets.emplace_back(c.get());
    for (const auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        callHook(*c, event, report);
    }
}

void PhysicsSystem::pruneRetired() {
    std::erase_if(bindings_, [this](const auto& kv) {
        // steps_ goes up before delivery. An entry retired at 10 lasts until step 11 has been
        // delivered, then 10 < 11 drops it. One retired by a hook during that delivery holds 11
        // and stays for one more step.
        return !kv.second.owner || (kv.second.retiredAt >= 0 && kv.second.retiredAt < steps_);
    });
}

void PhysicsSystem::afterSceneChange(Engine&) { rebuildWorld(); }

void PhysicsSystem::rebuildWorld() {
    // The old scene's components removed their bodies as they went; what is
    // left (this scene's and carried-over objects) is made again in a fresh
    // world, bodies first so colliders find them.
    std::vector<Collider2D*> wasAttached;
    for (auto* c : live(colliders_))
        if (c->attached()) wasAttached.push_back(c);
    auto bodies = live(bodies_);
    for (auto* b : bodies) {
        // Motion is read while the old handle is still valid. createBodyInWorld later starts the
        // new body with it, and does nothing as long as a handle is valid, so the handle has to be
        // forgotten too.
        b->rememberMotion(*world_);
        b->forgetBody();
    }
    for (auto* c : wasAttached) c->forgetWorld();
    // Emptied because createBodyInWorld adds each body again, and ids from the old world mean
    // nothing in the new one.
    colliders_.clear();
    bodies_.clear();
    bindings_.clear();
    world_ = std::make_unique<PhysicsWorld>(settingsFor(engine_), toPhysicsLayers(engine_.layers()));
    for (auto* b : bodies) b->createBodyInWorld();
    for (auto* c : wasAttached) c->attach();
}

}  // namespace hl
