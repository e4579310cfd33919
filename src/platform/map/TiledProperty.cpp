/*
 * Translates property types to and from the names used in map files, with one table for both
 * directions so they cannot disagree.
 */
#include "platform/map/TiledProperty.h"

#include <array>
#include <utility>

namespace hl {
namespace {

constexpr std::array<std::pair<TiledPropertyType, const char*>, 8> kNames{{
    {TiledPropertyType::String, "string"},
    {TiledPropertyType::Int, "int"},
    {TiledPropertyType::Float, "float"},
    {TiledPropertyType::Bool, "bool"},
    {TiledPropertyType::Color, "color"},
    {TiledPropertyType::File, "file"},
    {TiledPropertyType::Object, "object"},
    {TiledPropertyType::Class, "class"},
}};

}  // namespace

const char* toString(TiledPropertyType type) {
    for (const auto& [t, n] : kNames)
        if (t == type) return n;
    // Reached only for a value that is not in the table.
    return "string";
}

// The match is exact and case-sensitive: "int" is found, "Int" gives nothing.
std::optional<TiledPropertyType> parseTiledPropertyType(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (name == n) return t;
    return std::nullopt;
}

}  // namespace hl
