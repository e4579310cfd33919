/*
 * Formats a map problem as one line, dropping an empty path, and logs a list in order.
 */
#include "platform/map/MapProblem.h"

#include "platform/core/Log.h"

namespace hl {

std::string MapProblem::text() const {
    if (path.empty()) return file + ": " + message;
    return file + ": " + path + ": " + message;
}

void logMapProblems(const std::vector<MapProblem>& problems) {
    for (const auto& p : problems) Log::warning("{}", p.text());
}

}  // namespace hl
