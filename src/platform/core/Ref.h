#pragma once
// Safe references between scene objects. A Ref turns null by itself once the
// object it points at is destroyed, so a component that kept a reference to a
// destroyed enemy reads "gone" instead of freed memory.
#include <cstdint>
#include <memory>

namespace hl {

// Base of GameObject and Component: a process-unique id and a liveness token.
class SceneEntity {
public:
    SceneEntity();
    SceneEntity(const SceneEntity&) = delete;
    SceneEntity& operator=(const SceneEntity&) = delete;
    virtual ~SceneEntity() = default;

    std::uint64_t instanceId() const { return id_; }
    std::weak_ptr<const void> lifeToken() const { return life_; }
    bool isDestroyed() const { return destroyed_; }

    // Engine use: marks the entity dead for every Ref at once (the memory goes later).
    void markDestroyed() { destroyed_ = true; life_.reset(); }

private:
    std::uint64_t id_;
    std::shared_ptr<const void> life_;
    bool destroyed_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }  // NOLINT: implicit on purpose, refs read like pointers

    void reset(T* p = nullptr) {
        ptr_ = p;
        token_ = p ? static_cast<const SceneEntity*>(p)->lifeToken() : std::weak_ptr<const void>{};
    }
    T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace hl
