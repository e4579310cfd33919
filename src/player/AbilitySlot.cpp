/*
 * Finds a component on a slot by what its registered type offers, then calls an operation or reads
 * a flag through that type, without knowing the class. A null slot or an unmatched name gives null
 * or false.
 */
#include "player/AbilitySlot.h"

namespace hl {

namespace {

const FieldInfo* fieldOf(const TypeInfo* type, std::string_view name) {
    return type ? type->findField(name) : nullptr;
}

const std::function<void(Component&, const OperationArg&)>* operationOf(const TypeInfo* type, std::string_view name) {
    return type ? type->findOperation(name) : nullptr;
}

}  // namespace

Component* AbilitySlot::withOperation(GameObject* slot, std::string_view operation) {
    if (!slot) return nullptr;
    for (const auto& c : slot->components())
        if (!c->isDestroyed() && operationOf(c->type(), operation)) return c.get();
    return nullptr;
}

bool AbilitySlot::call(GameObject* slot, std::string_view operation, const OperationArg& arg) {
    // A component returned here has already matched the operation, so the second lookup below
    // finds it again and can be dereferenced.
    Component* c = withOperation(slot, operation);
    if (!c) return false;
    (*operationOf(c->type(), operation))(*c, arg);
    return true;
}

bool AbilitySlot::flag(GameObject* slot, std::string_view field) {
    if (!slot) return false;
    for (const auto& c : slot->components()) {
        if (c->isDestroyed()) continue;
        const FieldInfo* f = fieldOf(c->type(), field);
        if (!f) continue;
        // The first live component with the field settles the answer, even if a later one holds
        // true; a value that is not a JSON boolean counts as false.
        nlohmann::json value = f->write(*c, SaveContext{});
        return value.is_boolean() && value.get<bool>();
    }
    return false;
}

}  // namespace hl
