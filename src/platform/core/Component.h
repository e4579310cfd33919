#pragma once
// Base of every behaviour. A component lives on one GameObject and receives
// the engine's hooks in this order:
//   awake      once, when its object is first active in the hierarchy
//   onEnable   each time it becomes active and enabled
//   start      once, before its first fixedUpdate/update (also when created mid-play)
//   fixedUpdate each physics step; update each frame; lateUpdate after every update
//   trigger/contact reports after each physics step
//   onDisable  each time it stops being active and enabled
//   onDestroy  once, when it or its object is destroyed (at the end of the frame)
// Deactivating the object stops the component's sequences and delayed calls.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/SequenceRunner.h"
#include "platform/core/Task.h"

namespace hl {

class GameObject;
class Engine;
class TypeInfo;
struct ContactReport;

class Component : public SceneEntity {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *object_; }
    Engine& engine() const;
    const TypeInfo* type() const { return type_; }
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Hooks (see the header comment for the order).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(const ContactReport&) {}
    virtual void onTriggerStay(const ContactReport&) {}
    virtual void onTriggerExit(const ContactReport&) {}
    virtual void onContactEnter(const ContactReport&) {}
    virtual void onContactStay(const ContactReport&) {}
    virtual void onContactExit(const ContactReport&) {}

    // Timed sequences owned by this component.
    SequenceHandle startSequence(Task task);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    // Delayed and repeating calls of a registered operation by name.
    void invoke(std::string_view operation, double delaySeconds);
    void invokeRepeating(std::string_view operation, double delaySeconds, double repeatSeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view operation);
    bool isInvoking(std::string_view operation) const;

    // Calls a registered operation of this component's type by name; false if unknown.
    bool callOperation(std::string_view operation);

    // Engine bookkeeping.
    struct LifecycleFlags {
        bool awoken = false;
        bool started = false;
        bool enabledNotified = false;  // onEnable ran and onDisable has not
    };
    LifecycleFlags& lifecycle() { return flags_; }
    std::uint64_t creationOrder() const { return creationOrder_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentRegistry;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    LifecycleFlags flags_;
    std::uint64_t creationOrder_ = 0;
};

}  // namespace hl
