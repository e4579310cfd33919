#pragma once
// A scene object: name, tag, layer, active flag, transform, children and
// components. Objects own their children and their components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeKey.h"

namespace hl {

class Scene;

class GameObject : public SceneEntity {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    // Active flags: activeSelf is this object's own switch; the object is
    // active in the hierarchy when it and all its parents are on. The answer
    // is kept up to date on every switch and re-parenting, so asking is free.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return hierarchyActive_; }
    void setActive(bool on);

    Scene* scene() const { return scene_; }
    bool persistent() const { return persistent_; }

    // Transform. Rotation is degrees around z; scale may be negative (mirror).
    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s);
    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 transformPoint(Vec2 local) const;     // local → world
    Vec2 inverseTransformPoint(Vec2 world) const;
    // Bumped on every transform change of this object or a parent; physics
    // uses it to notice that game code moved a body.
    std::uint64_t transformVersion() const;

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::size_t childCount() const { return children_.size(); }
    // Re-parents keeping the world position when keepWorld is true.
    void setParent(GameObject* newParent, bool keepWorld = true);
    GameObject* findChild(std::string_view name) const;          // direct children
    GameObject* findDescendant(std::string_view name) const;     // depth first

    // Components. getComponent<T> remembers its answer per type until a
    // component is added or removed (or the one found is destroyed).
    template <class T, class... Args>
    T* addComponent(Args&&... args);
    Component* addComponent(std::unique_ptr<Component> c);
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine use.
    void attachTo(Scene* s);  // this object and its subtree join a scene
    void setPersistent(bool p) { persistent_ = p; }
    std::unique_ptr<GameObject> detachChild(GameObject* c);
    void adoptChild(std::unique_ptr<GameObject> c);
    void markDestroyedTree();
    bool destroyPending() const { return destroyPending_; }
    void setDestroyPending() { destroyPending_ = true; }
    void removeComponent(Component* c);

private:
    // A remembered getComponent<T> answer: `typed` is the T* (null: none),
    // `owner` the component it points into.
    struct TypedSlot {
        const void* key;
        const void* typed;
        const Component* owner;
    };
    bool cachedTyped(const void* key, const void*& typed) const;
    void rememberTyped(const void* key, const void* typed, const Component* owner) const;
    void refreshHierarchyActive();
    void touchTransform();
    void collectComponents(std::vector<Component*>& out, bool includeInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool hierarchyActive_ = true;  // activeSelf_ of this object and every parent
    bool tearingDown_ = false;     // in the destructor: components are going, remember nothing
    bool persistent_ = false;
    bool destroyPending_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    std::uint64_t transformVersion_ = 0;
    mutable std::vector<TypedSlot> typed_;
};

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    addComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::getComponent() const {
    const void* key = typeKey<T>();
    if (const void* typed = nullptr; cachedTyped(key, typed)) return static_cast<T*>(const_cast<void*>(typed));
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) {
                rememberTyped(key, t, c.get());
                return t;
            }
    rememberTyped(key, nullptr, nullptr);
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
        if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    collectComponents(all, includeInactive);
    std::vector<T*> out;
    for (auto* c : all)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* componentOf(GameObject* object) {
    return object ? object->getComponent<T>() : nullptr;
}

}  // namespace hl
