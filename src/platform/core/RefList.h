#pragma once
// Lists of safe references that services keep of the components they drive.
#include <vector>

#include "platform/core/Ref.h"

namespace hl {

// Adds item unless the list already holds it.
template <class T>
void addOnce(std::vector<Ref<T>>& list, T* item) {
    for (const auto& r : list)
        if (r.get() == item) return;
    list.emplace_back(item);
}

}  // namespace hl
