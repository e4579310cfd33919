#pragma once
// One key per C++ type, without asking RTTI: the address of a variable that
// exists once per type in the program. Caches of "the component of type T"
// and "the service of type T" are keyed by it, so a lookup compares pointers
// instead of walking casts.
#include <type_traits>

namespace hl {

template <class T>
struct TypeKeyTag {
    static constexpr char tag = 0;
};

template <class T>
const void* typeKey() {
    return &TypeKeyTag<std::remove_cv_t<T>>::tag;
}

}  // namespace hl
