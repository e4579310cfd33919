#pragma once
// A pool of reusable scene objects carrying a component T. Items are handed out
// oldest first; an item goes back simply by deactivating its own object. When
// every item is still in use the pool grows by one copy of its template.
//
// The pooled objects belong to the scene they were made in. When that scene (or
// one item) is destroyed the queue keeps only dead references, so those are
// dropped instead of handed out.
#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "flow/IPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace hl {

template <class T>
class ObjectPooling : public IPool {
public:
    // Template is a live (usually inactive) scene object.
    ObjectPooling(const GameObject& original, GameObject* parent, int count, std::string typeName)
        : templateObject_(const_cast<GameObject*>(&original)), parent_(parent), hasParent_(parent != nullptr),
          typeName_(std::move(typeName)) {
        fill(count);
    }
    // Template is a prefab file (assets/prefabs/<name>.json).
    ObjectPooling(std::string prefabName, GameObject* parent, int count, std::string typeName)
        : prefabName_(std::move(prefabName)), parent_(parent), hasParent_(parent != nullptr),
          typeName_(std::move(typeName)) {
        fill(count);
    }

    // The next item, activated and moved to the tail; nullptr when no item can be
    // had (the template or the parent is gone with its scene).
    T* GetOrCreate() {
        dropDead();
        T* item = nullptr;
        if (m_queue.empty() || m_queue.front()->gameObject().activeSelf()) {
            item = makeCopy();
            if (!item) return nullptr;
        } else {
            item = m_queue.front().get();
            m_queue.pop_front();
        }
        item->gameObject().setActive(true);
        m_queue.push_back(item);
        return item;
    }

    bool orphaned() const override {
        if (hasParent_ && !parent_) return true;
        return prefabName_.empty() && !templateObject_ && liveCount() == 0;
    }

    std::size_t itemCount() const override { return m_queue.size(); }
    std::size_t size() const { return m_queue.size(); }
    std::size_t liveCount() const {
        std::size_t n = 0;
        for (const auto& r : m_queue)
            if (r) ++n;
        return n;
    }
    const std::deque<Ref<T>>& items() const { return m_queue; }
    GameObject* parent() const { return parent_.get(); }

private:
    void fill(int count) {
        for (int i = 0; i < count; ++i) {
            T* item = makeCopy();
            if (!item) break;
            m_queue.push_back(item);
        }
    }

    void dropDead() {
        while (!m_queue.empty() && !m_queue.front()) m_queue.pop_front();
    }

    // A new inactive copy under the parent, or nullptr (logged) when none can be made.
    T* makeCopy() {
        Engine* eng = Engine::currentOrNull();
        if (!eng) return nullptr;
        GameObject* parent = parent_.get();
        if (hasParent_ && !parent) {
            warnOnce("its parent object is gone with its scene");
            return nullptr;
        }
        Vec2 at = parent ? parent->position() : Vec2{};
        GameObject* copy = nullptr;
        if (!prefabName_.empty()) {
            copy = eng->instantiate(prefabName_, at, parent);
        } else if (GameObject* original = templateObject_.get()) {
            copy = eng->instantiate(*original, at, parent);
        } else {
            warnOnce("its template object is gone with its scene");
            return nullptr;
        }
        if (!copy) {
            Log::warning("pool {}: template '{}' could not be copied", typeName_, prefabName_);
            return nullptr;
        }
        T* item = copy->getComponent<T>();
        if (!item) {
            Log::error("pool {}: template '{}' has no {} component", typeName_, copy->name(), typeName_);
            eng->destroy(copy);
            return nullptr;
        }
        copy->setActive(false);
        return item;
    }

    // A pool left over from a finished scene is asked every time an effect is wanted: say so once.
    void warnOnce(const char* why) {
        if (warned_) return;
        warned_ = true;
        Log::warning("pool {}: {}; no item made", typeName_, why);
    }

    std::deque<Ref<T>> m_queue;
    std::string prefabName_;
    Ref<GameObject> templateObject_;
    Ref<GameObject> parent_;
    bool hasParent_ = false;
    std::string typeName_;
    bool warned_ = false;
};

}  // namespace hl
