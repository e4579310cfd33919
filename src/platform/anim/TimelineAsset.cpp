/*
 * Finds the latest time among all ranges, markers and curves; taking only the last marker relies
 * on markers being sorted by time.
 */
#include "platform/anim/TimelineAsset.h"

#include <algorithm>

namespace hl {

double TimelineAsset::naturalDuration() const {
    double end = 0.0;
    for (const auto& t : tracks) {
        for (const auto& r : t.ranges) end = std::max(end, r.end);
        if (!t.markers.empty()) end = std::max(end, t.markers.back().time);
        end = std::max({end, t.values.endTime(), t.points.endTime()});
    }
    return end;
}

}  // namespace hl
