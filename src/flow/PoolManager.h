#pragma once
// The process-wide pools, one per pooled component type, keyed by the type's name.
// Pooled objects belong to the scene that made them, so every scene change and the
// life-over step call ResetPool first; the next stage fills the map again.
//
// GetItem for a type without a pool (cleared, not yet refilled) returns nullptr:
// callers skip their effect.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "flow/IPool.h"
#include "flow/ObjectPooling.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hl {

class PoolManager {
public:
    template <class T>
    static const std::string& typeKey() {
        static const std::string key = demangle(typeid(T).name());
        return key;
    }

    // A pool of `count` copies of a live template object under `parent`.
    template <class T>
    static ObjectPooling<T>* CreatePool(const GameObject& original, GameObject* parent, int count) {
        const std::string& key = typeKey<T>();
        if (!admit(key)) return pool<T>();
        auto made = std::make_unique<ObjectPooling<T>>(original, parent, count, key);
        auto* raw = made.get();
        poolDic()[key] = std::move(made);
        return raw;
    }
    // A pool of `count` copies of a prefab (assets/prefabs/<name>.json) under `parent`.
    template <class T>
    static ObjectPooling<T>* CreatePool(const std::string& prefabName, GameObject* parent, int count) {
        const std::string& key = typeKey<T>();
        if (!admit(key)) return pool<T>();
        auto made = std::make_unique<ObjectPooling<T>>(prefabName, parent, count, key);
        auto* raw = made.get();
        poolDic()[key] = std::move(made);
        return raw;
    }

    // The next item of T's pool, active; nullptr when T has no pool or no item can be made.
    template <class T>
    static T* GetItem() {
        ObjectPooling<T>* p = pool<T>();
        if (!p) return nullptr;
        return p->GetOrCreate();
    }

    template <class T>
    static ObjectPooling<T>* pool() {
        auto it = poolDic().find(typeKey<T>());
        if (it == poolDic().end()) return nullptr;
        return static_cast<ObjectPooling<T>*>(it->second.get());
    }

    static bool hasPool(const std::string& key);
    static std::size_t poolCount();
    // Every pool's key and item count, in key order.
    static std::map<std::string, std::size_t> sizes();
    // Forget every pool (their objects go with their scene).
    static void ResetPool();

private:
    // False when a pool of that key already exists (the existing one stays).
    static bool admit(const std::string& key);
    static std::string demangle(const char* name);
    static std::map<std::string, std::unique_ptr<IPool>>& poolDic();
};

}  // namespace hl
