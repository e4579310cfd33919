#pragma once
// What a map load gives back: everything that could be read, and every
// problem met on the way (a map with problems is still usable in part).
#include <vector>

#include "platform/map/MapProblem.h"
#include "platform/map/TiledMap.h"

namespace hl {

struct TiledMapLoadResult {
    TiledMap map;
    std::vector<MapProblem> problems;
    bool ok() const { return problems.empty(); }
};

}  // namespace hl
