/*
 * Keeps a tree of objects that own their children and components, and answers where an object is,
 * whether it is active and what components it holds. World transforms are worked out on request by
 * walking the parent chain, while the active flag is stored and pushed down the subtree when it
 * changes. Moves in the tree hand over ownership through detachChild and adoptChild, or through
 * the scene for roots. The scene is told when components join it and when a switch or a move
 * changes an object's effective active state.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"

namespace hl {

namespace {
Vec2 rotate(Vec2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Component destructors may still look up their siblings while the list
    // is being emptied: answer from the list itself, never from memory of it.
    tearingDown_ = true;
    typed_.clear();
}

void GameObject::refreshHierarchyActive() {
    // Every object's flag agrees with its parent's, so an unchanged answer
    // here leaves the whole subtree as it was.
    const bool now = activeSelf_ && (!parent_ || parent_->hierarchyActive_);
    if (now == hierarchyActive_) return;
    hierarchyActive_ = now;
    for (auto& c : children_) c->refreshHierarchyActive();
}

// Returns true for a remembered "none" as well, with typed set to null, so a missing component is
// not searched for again. False means the caller has to search.
bool GameObject::cachedTyped(const void* key, const void*& typed) const {
    if (tearingDown_) return false;
    for (const TypedSlot& s : typed_) {
        if (s.key != key) continue;
        // Destruction is for good, and components only join at the end of the
        // list: the remembered one stays the first match until it is destroyed.
        if (s.owner && s.owner->isDestroyed()) return false;
        typed = s.typed;
        return true;
    }
    return false;
}

void GameObject::rememberTyped(const void* key, const void* typed, const Component* owner) const {
    if (tearingDown_) return;
    for (TypedSlot& s : typed_)
        if (s.key == key) {
            s.typed = typed;
            s.owner = owner;
            return;
        }
    typed_.push_back({key, typed, owner});
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy();
    activeSelf_ = on;
    refreshHierarchyActive();
    bool now = activeInHierarchy();
    // Hooks follow the effective state: switching on a child of an inactive parent changes only
    // its own flag.
    if (!scene_ || was == now) return;
    if (now) scene_->onHierarchyActivated(this);
    else scene_->onHierarchyDeactivated(this);
}

void GameObject::touchTransform() { ++transformVersion_; }

// Sums the counters up the parent chain, so moving a parent changes the answer for its descendants
// without touching them.
std::uint64_t GameObject::transformVersion() const {
    std::uint64_t v = 0;
    for (const GameObject* o = this; o; o = o->parent_) v += o->transformVersion_;
    return v;
}

void GameObject::setLocalPosition(Vec2 p) { localPosition_ = p; touchTransform(); }
void GameObject::setLocalRotation(float d) { localRotation_ = d; touchTransform(); }
void GameObject::setLocalScale(Vec2 s) { localScale_ = s; touchTransform(); }

Vec2 GameObject::transformPoint(Vec2 local) const {
    // world = parent(T · R · S · local)
    Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
    // Local (1, 0) with scale 2, rotation 90 and position (5, 0) becomes (2, 0), then (0, 2), then
    // (5, 2).
    p = rotate(p, localRotation_) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec2 GameObject::inverseTransformPoint(Vec2 world) const {
    // Undoes transformPoint in reverse, outermost parent first: its example (5, 2) goes back to
    // (0, 2), (2, 0) and (1, 0). An axis with scale 0 has no inverse and yields 0.
    Vec2 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = rotate(p - localPosition_, -localRotation_);
    return {localScale_.x != 0.0f ? p.x / localScale_.x : 0.0f, localScale_.y != 0.0f ? p.y / localScale_.y : 0.0f};
}

Vec2 GameObject::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void GameObject::setPosition(Vec2 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    touchTransform();
}

// A plain sum that is not wrapped: 270 under a parent at 180 gives 450.
float GameObject::rotation() const {
    float r = localRotation_;
    for (const GameObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
    return r;
}

void GameObject::setRotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
    touchTransform();
}

Vec2 GameObject::lossyScale() const {
    Vec2 s = localScale_;
    for (const GameObject* o = parent_; o; o = o->parent_) s = {s.x * o->localScale_.x, s.y * o->localScale_.y};
    return s;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    Vec2 worldPos = position();
    float worldRot = rotation();
    // Read before detaching: detachChild makes the object a root for a moment, which can turn its
    // flag on when the old parent was inactive and would spoil the comparison below.
    bool wasActive = activeInHierarchy();

    std::unique_ptr<GameObject> self;
    if (parent_) self = parent_->detachChild(this);
    else if (scene_) self = scene_->takeRoot(this);
    if (!self) return;
    if (newParent) {
        newParent->adoptChild(std::move(self));
    } else if (scene_) {
        scene_->addRoot(std::move(self));
    } else {
        self.release();  // nowhere to go: a detached object must not be freed here
        return;
    }
    // Only position and rotation are restored. The local scale stays, so the world scale follows
    // the new parent.
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    touchTransform();
    // adoptChild reports only objects that are new to its scene, so a move inside one scene is
    // reported here.
    bool nowActive = activeInHierarchy();
    if (scene_ && wasActive != nowActive) {
        if (nowActive) scene_->onHierarchyActivated(this);
        else scene_->onHierarchyDeactivated(this);
    }
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject* c) {
    auto it = std::find_if(children_.begin(), children_.end(), [c](const auto& p) { return p.get() == c; });
    if (it == children_.end()) return nullptr;
    // The pointer is moved out before its empty slot is erased; erasing first would free the
    // object.
    auto out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    out->refreshHierarchyActive();
    return out;
}

void GameObject::adoptChild(std::unique_ptr<GameObject> c) {
    c->parent_ = this;
    c->refreshHierarchyActive();
    GameObject* raw = c.get();
    children_.push_back(std::move(c));
    if (scene_ && raw->scene_ != scene_) {
        raw->attachTo(scene_);
        if (scene_->live() && raw->activeInHierarchy()) scene_->onHierarchyActivated(raw);
    }
}

GameObject* GameObject::findChild(std::string_view n) const {
    for (const auto& c : children_)
        if (c->name_ == n && !c->isDestroyed()) return c.get();
    return nullptr;
}

GameObject* GameObject::findDescendant(std::string_view n) const {
    for (const auto& c : children_) {
        if (c->isDestroyed()) continue;
        if (c->name_ == n) return c.get();
        if (auto* d = c->findDescendant(n)) return d;
    }
    return nullptr;
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component* raw = c.get();
    typed_.clear();  // a "none" remembered for the new component's types is now wrong
    components_.push_back(std::move(c));
    if (scene_) {
        scene_->registerComponent(raw);
        if (scene_->live() && activeInHierarchy()) scene_->onHierarchyActivated(this);
    }
    return raw;
}

// Compares names exactly and searches on each call, whereas the template version also matches base
// types and remembers its answer.
Component* GameObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->isDestroyed() && c->typeName() == typeName) return c.get();
    return nullptr;
}

void GameObject::collectComponents(std::vector<Component*>& out, bool includeInactive) const {
    // An inactive object cuts off its whole subtree, since nothing below it can be active.
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (!c->isDestroyed()) out.push_back(c.get());
    for (const auto& ch : children_) ch->collectComponents(out, includeInactive);
}

void GameObject::attachTo(Scene* s) {
    scene_ = s;
    for (auto& c : components_) s->registerComponent(c.get());
    for (auto& ch : children_) ch->attachTo(s);
}

// Nothing leaves the lists here; the entries stay in place and the searches pass over them by
// asking isDestroyed().
void GameObject::markDestroyedTree() {
    for (auto& ch : children_) ch->markDestroyedTree();
    for (auto& c : components_) c->markDestroyed();
    markDestroyed();
}

void GameObject::removeComponent(Component* c) {
    // A remembered slot may point at c, and cachedTyped reads the slot's owner, so the slots must
    // go before the erase frees c.
    typed_.clear();
    std::erase_if(components_, [c](const auto& p) { return p.get() == c; });
}

}  // namespace hl
