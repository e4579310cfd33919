/*
 * Finds layers by linear search in a list that both constructors leave with at least one name, so
 * the fallback index 0 refers to a real layer.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace hl {

SortingLayers::SortingLayers() : names_{"Default"} {}

SortingLayers::SortingLayers(std::vector<std::string> namesInOrder) : names_(std::move(namesInOrder)) {
    if (names_.empty()) names_.push_back("Default");
}

bool SortingLayers::contains(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

int SortingLayers::index(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) return static_cast<int>(it - names_.begin());
    // Remembering the name keeps repeated lookups from flooding the log. This writes to warned_
    // although the method is const, so concurrent calls need outside locking.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::warning("sorting layer \"{}\" is not defined; drawn on \"Default\"", name);
    }
    auto def = std::find(names_.begin(), names_.end(), std::string_view("Default"));
    return def != names_.end() ? static_cast<int>(def - names_.begin()) : 0;
}

}  // namespace hl
