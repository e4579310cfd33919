/*
 * Passes a component's timed work to the engine's sequences and invoker with the component itself
 * as owner, which is what lets stopAllSequences and cancelInvoke act on one component alone.
 * Enabled changes are reported to the object's scene, and operations called by name are found
 * through type_.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hl {

// The result is a reference, so a missing other object needs a lasting empty string to refer to.
const std::string& ContactReport::otherTag() const {
    static const std::string none;
    return otherObject ? otherObject->tag() : none;
}

Engine& Component::engine() const { return Engine::current(); }

const std::string& Component::typeName() const {
    static const std::string unknown = "Component";
    return type_ ? type_->name : unknown;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already changed when the scene hears of it. Without an object or a scene, only
    // the flag changes.
    if (object_ && object_->scene()) object_->scene()->onComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy() && !isDestroyed(); }

SequenceHandle Component::startSequence(Task task) {
    // A component that is not active cannot run sequences (nothing would stop them).
    if (!object_ || !object_->activeInHierarchy() || isDestroyed()) return {};
    return engine().sequences().start(this, std::move(task));
}

void Component::stopSequence(SequenceHandle handle) { engine().sequences().stop(handle); }
void Component::stopAllSequences() { engine().sequences().stopAll(this); }

void Component::invoke(std::string_view operation, double delaySeconds) {
    // Shares its entry point with invokeRepeating; the repeat interval of 0 asks for a single
    // call.
    engine().invoker().add(this, operation, delaySeconds, 0.0);
}

void Component::invokeRepeating(std::string_view operation, double delaySeconds, double repeatSeconds) {
    engine().invoker().add(this, operation, delaySeconds, repeatSeconds);
}

void Component::cancelInvoke() { engine().invoker().cancel(this); }
void Component::cancelInvoke(std::string_view operation) { engine().invoker().cancel(this, operation); }
bool Component::isInvoking(std::string_view operation) const { return engine().invoker().pending(this, operation); }

// The operation receives a default OperationArg, since a call by name carries no argument. With
// type_ unset the loop is skipped and the result is false.
bool Component::callOperation(std::string_view operation) {
    for (const TypeInfo* t = type_; t; t = t->base) {
        if (auto* op = t->findOperation(operation)) {
            (*op)(*this, OperationArg{});
            return true;
        }
    }
    return false;
}

}  // namespace hl
