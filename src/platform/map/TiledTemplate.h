#pragma once
// An object template (.tj) used by objects of a map. Its object is kept with
// tile ids already in the map's numbering so instances can be compared with it.
#include <string>

#include "platform/map/TiledObject.h"

namespace hl {

struct TiledTemplate {
    std::string source;        // as written in the map, relative to it
    std::string resolvedPath;  // on disk
    TiledObject object;

    bool operator==(const TiledTemplate&) const = default;
};

}  // namespace hl
