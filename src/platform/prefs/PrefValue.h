#pragma once
// One stored preference: the three kinds of value the stores keep.
#include <string>
#include <variant>

namespace hl {

using PrefValue = std::variant<int, bool, std::string>;

}  // namespace hl
