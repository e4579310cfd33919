#pragma once
// The table of component types: how to make one by name, which editor-set
// fields it reads from data, which operations can be called on it by name
// (delayed calls, animation events, button bindings) and its place in the
// execution order.
//
//   void GameManager::describe(TypeBuilder<GameManager>& t) {
//       t.field("life", &GameManager::life).operation("LifeOver", &GameManager::LifeOver);
//   }
//   registry.add<GameManager>("GameManager");
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/OperationArg.h"

namespace hl {

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string& error)> read;
    std::function<nlohmann::json(const Component&, const SaveContext&)> write;
    // Set by the game's code while it runs (a flag, a count, a timer): readers
    // such as the driver see it, scene, prefab and map data may not set it.
    bool runtime = false;
};

class TypeInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    const TypeInfo* base = nullptr;
    int executionOrder = 0;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&, const OperationArg&)>, std::less<>> operations;

    const FieldInfo* findField(std::string_view n) const;
    const std::function<void(Component&, const OperationArg&)>* findOperation(std::string_view n) const;
    std::vector<const FieldInfo*> allFields() const;  // base fields first
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class F>
    TypeBuilder& field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx, std::string& err) {
            return FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx, err);
        };
        f.write = [member](const Component& c, const SaveContext& ctx) {
            return FieldCodec<F>::write(static_cast<const T&>(c).*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field the game writes as it plays: t.runtimeField("isGround", &PlayerController::isGround).
    template <class C, class F>
    TypeBuilder& runtimeField(std::string name, F C::*member) {
        field(std::move(name), member);
        info_.fields.back().runtime = true;
        return *this;
    }

    template <class C>
    TypeBuilder& operation(std::string name, void (C::*fn)()) {
        info_.operations[std::move(name)] = [fn](Component& c, const OperationArg&) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    template <class C>
    TypeBuilder& operation(std::string name, void (C::*fn)(int)) {
        info_.operations[std::move(name)] = [fn](Component& c, const OperationArg& a) {
            (static_cast<T&>(c).*fn)(a.intValue);
        };
        return *this;
    }
    template <class C>
    TypeBuilder& operation(std::string name, void (C::*fn)(float)) {
        info_.operations[std::move(name)] = [fn](Component& c, const OperationArg& a) {
            (static_cast<T&>(c).*fn)(a.floatValue);
        };
        return *this;
    }
    template <class C>
    TypeBuilder& operation(std::string name, void (C::*fn)(const std::string&)) {
        info_.operations[std::move(name)] = [fn](Component& c, const OperationArg& a) {
            (static_cast<T&>(c).*fn)(a.stringValue);
        };
        return *this;
    }
    TypeBuilder& operation(std::string name, std::function<void(T&, const OperationArg&)> fn) {
        info_.operations[std::move(name)] = [fn](Component& c, const OperationArg& a) { fn(static_cast<T&>(c), a); };
        return *this;
    }

private:
    TypeInfo& info_;
};

class ComponentRegistry {
public:
    // Registers T under name. T may have `static void describe(TypeBuilder<T>&)`;
    // Base (if given) must be registered first and lends its fields and operations.
    template <class T, class Base = void>
    TypeInfo& add(std::string name);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::unique_ptr<Component> create(std::string_view name) const;
    std::vector<std::string> names() const;

    // Execution order from data: {"GameManager": -100, "FinishFlag": 0, ...};
    // lower runs first, equal keeps creation order.
    void setExecutionOrder(const std::map<std::string, int>& order);
    bool loadExecutionOrder(const std::string& path);

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::describe(b); };

template <class T, class Base>
TypeInfo& ComponentRegistry::add(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info->make = [] { return std::make_unique<T>(); };
    if constexpr (!std::is_void_v<Base>) info->base = find(std::type_index(typeid(Base)));
    TypeBuilder<T> builder(*info);
    if constexpr (Describable<T>) T::describe(builder);
    TypeInfo& ref = *info;
    byType_[ref.type] = &ref;
    byName_[std::move(name)] = std::move(info);
    return ref;
}

}  // namespace hl
