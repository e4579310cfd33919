// A chaser's worst case: a path from one end of a 400 x 60 stage to the other
// through walls with alternating gaps and scattered blocks.
#include <benchmark/benchmark.h>

#include "platform/path/AStarSearch.h"
#include "platform/path/GridPathFinder.h"

namespace {

hl::PathGrid stage() {
    hl::PathGrid grid(400, 60);
    // Walls one cell thick at x = 10, 20 ... 380. At 10 the gap is y 0 to 7, at 20 it is y 52 to
    // 59, so the path swings nearly the full height between walls.
    for (int x = 10; x < 390; x += 10)
        for (int y = 0; y < 60; ++y) {
            bool gapAtTop = (x / 10) % 2 == 0;
            if (gapAtTop ? y < 52 : y >= 8) grid.setBlocked({x, y}, true);
        }
    std::uint32_t seed = 12345;  // fixed: the same stage every run
    for (int i = 0; i < 1500; ++i) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform.
        // The low bits of such a generator repeat quickly, hence the shift by 8 before the
        // remainder.
        seed = seed * 1664525u + 1013904223u;
        int x = static_cast<int>((seed >> 8) % 400u);
        seed = seed * 1664525u + 1013904223u;
        int y = static_cast<int>((seed >> 8) % 60u);
        // Columns 0 to 2 and 397 to 399 stay clear, which keeps the searches' end cells, columns 1
        // and 398, walkable.
        if (x > 2 && x < 397) grid.setBlocked({x, y}, true);
    }
    return grid;
}

void BM_SearchAcross400x60(benchmark::State& state) {
    hl::PathGrid grid = stage();
    hl::AStarSearch search;
    std::size_t steps = 0;
    for (auto _ : state) {
        hl::PathResult r = search.find(grid, {1.5f, 30.5f}, {398.5f, 30.5f}, 2);
        if (r.failed) state.SkipWithError("no path across the stage");
        steps = r.waypoints.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["waypoints"] = static_cast<double>(steps);
}
BENCHMARK(BM_SearchAcross400x60)->Unit(benchmark::kMicrosecond);

void BM_RequestAndDeliverNextFrame(benchmark::State& state) {
    hl::GridPathFinder finder(stage(), {state.range(0) != 0, 2});
    std::int64_t frame = 0;
    std::size_t answered = 0;
    for (auto _ : state) {
        // Each pass makes one request and one deliver call, with frame numbers rising from 1.
        finder.request(1, {1.5f, 30.5f}, {398.5f, 30.5f}, [&](const hl::PathResult&) { ++answered; });
        finder.deliver(++frame);
    }
    benchmark::DoNotOptimize(answered);
}
BENCHMARK(BM_RequestAndDeliverNextFrame)->Arg(0)->Arg(1)->ArgName("worker")->Unit(benchmark::kMicrosecond);

}  // namespace
