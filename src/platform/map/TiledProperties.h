#pragma once
// The ordered custom properties of a map, layer, object, tileset or tile,
// with typed look-ups that fall back to a default when a property is missing
// or has another type.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/map/TiledProperty.h"

namespace hl {

class TiledProperties {
public:
    std::vector<TiledProperty> items;  // in file order

    const TiledProperty* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    bool empty() const { return items.empty(); }
    std::size_t size() const { return items.size(); }

    std::string getString(std::string_view name, std::string fallback = {}) const;
    std::int64_t getInt(std::string_view name, std::int64_t fallback = 0) const;
    double getFloat(std::string_view name, double fallback = 0.0) const;  // ints are accepted too
    bool getBool(std::string_view name, bool fallback = false) const;
    hl::Color getColor(std::string_view name, hl::Color fallback = {}) const;
    std::string getFile(std::string_view name) const;  // resolved path, empty if missing or unsafe
    int getObject(std::string_view name) const;        // referenced object id, 0 if none

    bool operator==(const TiledProperties&) const = default;
};

}  // namespace hl
