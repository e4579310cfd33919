/*
 * Steps a count round a ring: with size 3 it gives 0, 1, 2, then 0 again.
 */
#include "bosses/PatternCycle.h"

#include "platform/core/Log.h"

namespace hl {

int PatternCycle::next(bool& skipRequest) {
    const int p = current_;
    current_ = p + 1;
    if (current_ >= size_) {
        current_ = 0;
        ++completed_;
    }
    // The count has already moved on, so a skip uses up exactly one pattern.
    if (skipRequest) {
        Log::info("패턴 캔슬됨");
        skipRequest = false;
        return kSkipped;
    }
    return p;
}

}  // namespace hl
