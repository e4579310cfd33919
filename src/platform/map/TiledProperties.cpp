/*
 * Looks up custom properties by name and hands out their values by type. The typed getters share
 * one search and give the fallback, or an empty value, when the name is absent or the type does
 * not fit.
 */
#include "platform/map/TiledProperties.h"

namespace hl {

// With duplicate names the first in the list wins. The pointer is good only until the list
// changes.
const TiledProperty* TiledProperties::find(std::string_view name) const {
    for (const auto& p : items)
        if (p.name == name) return &p;
    return nullptr;
}

std::string TiledProperties::getString(std::string_view name, std::string fallback) const {
    const auto* p = find(name);
    return p && p->type == TiledPropertyType::String ? p->text : fallback;
}

std::int64_t TiledProperties::getInt(std::string_view name, std::int64_t fallback) const {
    const auto* p = find(name);
    return p && p->type == TiledPropertyType::Int ? p->intValue : fallback;
}

double TiledProperties::getFloat(std::string_view name, double fallback) const {
    const auto* p = find(name);
    if (!p) return fallback;
    if (p->type == TiledPropertyType::Float) return p->floatValue;
    // A whole number is widened, so a property stored as the int 3 reads as 3.0.
    if (p->type == TiledPropertyType::Int) return static_cast<double>(p->intValue);
    return fallback;
}

bool TiledProperties::getBool(std::string_view name, bool fallback) const {
    const auto* p = find(name);
    return p && p->type == TiledPropertyType::Bool ? p->boolValue : fallback;
}

hl::Color TiledProperties::getColor(std::string_view name, hl::Color fallback) const {
    const auto* p = find(name);
    // A colour left unset has empty text and counts as missing.
    return p && p->type == TiledPropertyType::Color && !p->text.empty() ? p->color : fallback;
}

std::string TiledProperties::getFile(std::string_view name) const {
    const auto* p = find(name);
    // Gives the path on disk, not the text written in the map.
    return p && p->type == TiledPropertyType::File ? p->resolvedPath : std::string{};
}

int TiledProperties::getObject(std::string_view name) const {
    const auto* p = find(name);
    return p && p->type == TiledPropertyType::Object ? static_cast<int>(p->intValue) : 0;
}

}  // namespace hl
