#pragma once
// One thing wrong with a map file, located well enough for a level designer
// to find it in the editor: the file (relative to the assets folder), the
// JSON path inside it and what is wrong.
#include <string>
#include <vector>

namespace hl {

struct MapProblem {
    std::string file;     // e.g. "maps/farm.tmj"
    std::string path;     // e.g. "layers[2].objects[5].properties[1]"; empty for the whole file
    std::string message;  // e.g. "unknown type \"vector\""

    // "file: path: message" (or "file: message" when there is no path).
    std::string text() const;
    bool operator==(const MapProblem&) const = default;
};

// Writes every problem as one warning line each.
void logMapProblems(const std::vector<MapProblem>& problems);

}  // namespace hl
