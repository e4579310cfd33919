// The worker pool runs every item of a loop exactly once, with helpers or
// without, also when an item runs a loop of its own on the same pool.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/render/WorkerPool.h"

namespace hl {
namespace {

TEST(WorkerPool, RunsEveryItemOnceAlsoInsideAnotherLoop) {
    for (std::size_t helpers : {0u, 1u, 4u}) {
        SCOPED_TRACE(helpers);
        WorkerPool pool(helpers);
        constexpr std::size_t kOuter = 12, kInner = 50;
        std::vector<std::atomic<int>> runs(kOuter * kInner);
        pool.forEach(kOuter, [&](std::size_t i) {
            pool.forEach(kInner, [&](std::size_t j) { runs[i * kInner + j].fetch_add(1); });
        });
        for (const auto& r : runs) ASSERT_EQ(r.load(), 1);
        pool.forEach(0, [&](std::size_t) { FAIL() << "an empty loop runs nothing"; });
    }
}

}  // namespace
}  // namespace hl
