#pragma once
// A custom property as the editor stores it: a name, a type and one value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace hl {

enum class TiledPropertyType { String, Int, Float, Bool, Color, File, Object, Class };

const char* toString(TiledPropertyType type);
std::optional<TiledPropertyType> parseTiledPropertyType(std::string_view name);

struct TiledProperty {
    std::string name;
    TiledPropertyType type = TiledPropertyType::String;

    // Only the member matching `type` is meaningful:
    std::string text;          // String, File (as written, relative to the file), Color ("#AARRGGBB" or ""), Class (JSON object text)
    std::int64_t intValue = 0; // Int, Object (referenced object id, 0 = none)
    double floatValue = 0.0;   // Float
    bool boolValue = false;    // Bool
    hl::Color color;           // Color, decoded from `text`

    std::string propertyType;  // Class: the custom type's name ("propertytype")
    std::string resolvedPath;  // File: path on disk; empty if it left the assets folder

    bool operator==(const TiledProperty& o) const {
        return name == o.name && type == o.type && text == o.text && intValue == o.intValue &&
               floatValue == o.floatValue && boolValue == o.boolValue && propertyType == o.propertyType;
    }
};

}  // namespace hl
