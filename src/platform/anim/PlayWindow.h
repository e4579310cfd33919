#pragma once
// The stretch a play head covered in one update, for firing the moments
// (events, signals) it passed. A moment fires when from < t <= to, and also
// at t == from on the update that starts a playback, so a moment at 0 fires
// once when a state or timeline begins and a moment at the end of one update
// never fires again on the next.
#include <algorithm>
#include <cmath>

namespace hl {

struct PlayWindow {
    double from = 0.0;
    double to = 0.0;
    bool includeFrom = false;

    // A clip of a few milliseconds under a huge delta must not spin: beyond
    // this many passes in one update the rest are dropped.
    static constexpr long kMaxPasses = 64;

    bool contains(double t) const { return (t > from || (includeFrom && t == from)) && t <= to; }

    // Calls fn(passStart) for every pass of a looping span of `length` the
    // window touches. It starts one pass early so a moment at the very end of
    // a pass is seen from both sides of the seam; contains() keeps it single.
    template <class Fn>
    void forEachPass(double length, Fn&& fn) const {
        if (length <= 0.0) {
            fn(0.0);
            return;
        }
        long first = std::max(0L, static_cast<long>(std::floor(from / length)) - 1);
        long last = static_cast<long>(std::floor(to / length));
        last = std::min(last, first + kMaxPasses);
        for (long p = first; p <= last; ++p) fn(static_cast<double>(p) * length);
    }
};

}  // namespace hl
