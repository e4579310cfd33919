/*
 * Keeps type descriptions by name and by C++ type, and builds components from them. Field and
 * operation lookups walk from a type up through its bases, so a derived entry hides a base entry
 * of the same name. An execution order file is read into a complete map before any registered type
 * is changed.
 */
#include "platform/core/ComponentRegistry.h"

#include <fstream>
#include <iterator>

#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"

namespace hl {

// The result points into a type's fields vector, so it holds only until another field is added to
// that type.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const std::function<void(Component&, const OperationArg&)>* TypeInfo::findOperation(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->operations.find(n);
        if (it != t->operations.end()) return &it->second;
    }
    return nullptr;
}

// The recursion puts the root type's fields first. A name declared in both base and derived type
// is listed twice here, while findField returns only the derived one.
std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->allFields();
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

const TypeInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Gives null for an unknown name and also for a type registered without a maker, such as an
// abstract base.
std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    const TypeInfo* t = find(name);
    if (!t || !t->make) return nullptr;
    auto c = t->make();
    // typeName and callOperation depend on this link.
    c->type_ = t;
    return c;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [n, _] : byName_) out.push_back(n);
    return out;
}

// Types that the map does not name keep their current order, and names that are not registered are
// passed over.
void ComponentRegistry::setExecutionOrder(const std::map<std::string, int>& order) {
    for (const auto& [name, value] : order) {
        auto it = byName_.find(name);
        if (it != byName_.end()) it->second->executionOrder = value;
    }
}

bool ComponentRegistry::loadExecutionOrder(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    auto j = parseJsonBounded(std::string(std::istreambuf_iterator<char>(in), {}));
    if (j.is_discarded() || !j.is_object()) {
        Log::error("{}: expected an object of component type names and order numbers", path);
        return false;
    }
    std::map<std::string, int> order;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_number_integer()) {
            Log::warning("{}: {}: expected a whole number", path, it.key());
            // One bad entry is dropped and the rest of the file still applies.
            continue;
        }
        if (!find(it.key())) Log::warning("{}: {}: unknown component type", path, it.key());
        order[it.key()] = it.value().get<int>();
    }
    setExecutionOrder(order);
    return true;
}

}  // namespace hl
