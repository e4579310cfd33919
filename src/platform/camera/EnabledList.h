#pragma once
// The enabled components of one camera type, oldest first. Entries are safe
// references: objects freed without hooks (engine shutdown) just drop out.
#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"

namespace hl {

template <class T>
class EnabledList {
public:
    void add(T* item) {
        remove(item);
        items_.emplace_back(item);
    }
    void remove(T* item) {
        std::erase_if(items_, [item](const Ref<T>& r) { return !r || r.get() == item; });
    }
    std::vector<T*> live() {
        std::erase_if(items_, [](const Ref<T>& r) { return !r; });
        std::vector<T*> out;
        out.reserve(items_.size());
        for (const Ref<T>& r : items_) out.push_back(r.get());
        return out;
    }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace hl
