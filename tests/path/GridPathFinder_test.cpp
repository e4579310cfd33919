/*
 * Runs scripted path requests through a finder and checks when, in what order and with what result
 * the answers arrive. One helper builds a grid of staggered walls, and another plays a fixed
 * script of owners on it and logs the answers, so that whole runs can be compared. The other tests
 * use small grids to pin down single rules: answers come from inside deliver(), isDone() follows
 * an owner's latest request, cancel() drops an answer, and a request keeps the grid it was made
 * with. Callbacks capture local variables by reference, so they rely on the finder not being used
 * after those locals are gone.
 */
#include "platform/path/GridPathFinder.h"

#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hl {
namespace {

using ::testing::ElementsAre;

// Walls with gaps that alternate top and bottom, so paths wind.
PathGrid windingGrid(int width, int height) {
    PathGrid grid(width, height);
    // With width 120 the walls stand at x = 6, 12, ... 114. At x = 6 the gap is y = 0 to 2; at x =
    // 12 it is y = height - 3 and up, so a path must cross nearly the whole height between two
    // walls.
    for (int x = 6; x < width - 2; x += 6)
        for (int y = 0; y < height; ++y) {
            bool gapAtTop = (x / 6) % 2 == 0;
            if (gapAtTop ? y < height - 3 : y >= 3) grid.setBlocked({x, y}, true);
        }
    return grid;
}

// The defaulted comparison covers all fields, waypoints included, so two logs are equal only if
// the floats match exactly.
struct Delivery {
    std::int64_t frame;
    std::uint64_t owner;
    std::uint64_t request;
    bool failed;
    std::vector<Vec2> waypoints;
    bool operator==(const Delivery&) const = default;
};

// A few frames of enemies asking for paths whenever their last one is done;
// owner 9 asks again from inside each of its callbacks.
std::vector<Delivery> playScript(bool useWorker, std::map<std::uint64_t, std::int64_t>* requestFrames = nullptr) {
    GridPathFinder finder(windingGrid(120, 20), {useWorker, 2});
    std::vector<Delivery> log;
    std::int64_t frame = 0;
    // `frame` is captured by reference, so the log holds the frame of the delivery, not that of
    // the request.
    std::function<void(const PathResult&)> record = [&](const PathResult& r) {
        log.push_back({frame, r.ownerId, r.requestId, r.failed, r.waypoints});
    };
    // Refers to itself by reference so that it can pass itself on as the next callback. The first
    // request is made in frame 3 and the last in frame 19; the answer in frame 20 asks for
    // nothing, which ends the chain well before the drain.
    std::function<void(const PathResult&)> chain = [&](const PathResult& r) {
        record(r);
        if (frame < 20) {
            auto id = finder.request(9, {1.5f, 1.5f + static_cast<float>(frame % 10)}, {118.5f, 10.5f}, chain);
            if (requestFrames) (*requestFrames)[id] = frame;
        }
    };
    auto ask = [&](std::uint64_t owner, Vec2 from, Vec2 to, const std::function<void(const PathResult&)>& cb) {
        auto id = finder.request(owner, from, to, cb);
        if (requestFrames) (*requestFrames)[id] = frame;
    };
    for (frame = 0; frame < 30; ++frame) {
        // Delivering before asking means a request made in this frame can be answered in the next
        // one at the earliest.
        finder.deliver(frame);
        for (std::uint64_t owner = 1; owner <= 4; ++owner) {
            // Owner 3, for example, asks in frames 0, 3, 6 and so on, provided its last answer has
            // arrived.
            if (!finder.isDone(owner) || frame % static_cast<std::int64_t>(owner) != 0) continue;
            float f = static_cast<float>(frame);
            ask(owner, {1.5f + f, 0.5f + static_cast<float>(owner)}, {117.5f - f * 2.0f, 18.5f - f * 0.5f}, record);
        }
        if (frame == 3) ask(9, {1.5f, 1.5f}, {118.5f, 10.5f}, chain);
        if (frame == 5) ask(7, {1.5f, 1.5f}, {7.5f, 200.0f}, record);  // far off the grid: fails
    }
    // `frame` is 30 here, so requests made in frame 29 come back in the first of these two calls.
    for (int drain = 0; drain < 2; ++drain, ++frame) finder.deliver(frame);
    return log;
}

TEST(GridPathFinder, DeliversAtTheSameFramesInEveryRun) {
    std::map<std::uint64_t, std::int64_t> requestFrames;
    std::vector<Delivery> first = playScript(true, &requestFrames);
    // Guards the comparisons below against passing on empty or very short logs.
    ASSERT_GT(first.size(), 40u);
    EXPECT_EQ(playScript(true), first);
    EXPECT_EQ(playScript(false), first);  // the worker thread changes nothing but speed

    std::uint64_t lastRequest = 0;
    for (const auto& d : first) {
        EXPECT_EQ(d.frame, requestFrames.at(d.request) + 1) << "request " << d.request;
        // Strictly rising ids also rule out a request being answered twice.
        EXPECT_GT(d.request, lastRequest) << "answers come in request order";
        lastRequest = d.request;
    }
    bool sawFailure = false;
    for (const auto& d : first) sawFailure |= d.owner == 7 && d.failed;
    EXPECT_TRUE(sawFailure);
}

TEST(GridPathFinder, AnswersOnlyInsideDeliver) {
    for (bool worker : {true, false}) {
        SCOPED_TRACE(worker ? "worker" : "main thread");
        PathGrid grid(10, 5);
        // Leaves y = 4 as the one way past x = 5.
        for (int y = 0; y < 4; ++y) grid.setBlocked({5, y}, true);
        GridPathFinder finder(grid, {worker, 2});
        // Sets the current frame to 10, so the request below counts from there and is due at 11.
        finder.deliver(10);

        std::vector<PathResult> got;
        EXPECT_TRUE(finder.isDone(1));  // never asked
        std::uint64_t id = finder.request(1, {1.5f, 0.5f}, {8.5f, 0.5f}, [&](const PathResult& r) { got.push_back(r); });
        EXPECT_EQ(id, 1u);
        EXPECT_FALSE(finder.isDone(1));
        finder.deliver(10);  // the same frame again: too early
        EXPECT_TRUE(got.empty());
        EXPECT_FALSE(finder.isDone(1));
        finder.deliver(11);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_TRUE(finder.isDone(1));
        EXPECT_EQ(got[0].ownerId, 1u);
        EXPECT_EQ(got[0].requestId, 1u);
        EXPECT_FALSE(got[0].failed);
        EXPECT_EQ(got[0].waypoints.back(), (Vec2{8.5f, 0.5f}));
    }
}

TEST(GridPathFinder, IsDoneFollowsTheOwnersLastRequest) {
    GridPathFinder finder(PathGrid(20, 5));
    std::vector<std::string> events;
    auto note = [&](const char* what) {
        // `what` is copied because the parameter is gone once note() returns, while `events` and
        // `finder` live on in the test.
        return [&, what](const PathResult&) { events.push_back(std::string(what) + (finder.isDone(1) ? " done" : " busy")); };
    };
    // Both requests of owner 1 are answered, but the first answer still sees the owner busy
    // because the second is outstanding.
    finder.request(1, {0.5f, 0.5f}, {5.5f, 0.5f}, note("first"));
    finder.request(1, {0.5f, 0.5f}, {6.5f, 0.5f}, note("second"));
    finder.request(2, {0.5f, 0.5f}, {7.5f, 0.5f}, [&](const PathResult&) {
        events.push_back("other");
        // Request 3 is due in this same delivery, so the cancel has to take effect in the middle
        // of it, without disturbing request 4.
        finder.cancel(3);  // an enemy killed by another's turn loses its answer
    });
    finder.request(3, {0.5f, 0.5f}, {8.5f, 0.5f}, [&](const PathResult&) { events.push_back("cancelled one"); });
    finder.request(4, {0.5f, 0.5f}, {9.5f, 0.5f}, [&](const PathResult&) { events.push_back("last"); });
    finder.deliver(1);
    EXPECT_THAT(events, ElementsAre("first busy", "second done", "other", "last"));
    EXPECT_TRUE(finder.isDone(3));

    finder.request(5, {0.5f, 0.5f}, {5.5f, 0.5f}, [&](const PathResult&) { events.push_back("never"); });
    finder.cancel(5);
    EXPECT_TRUE(finder.isDone(5));
    finder.deliver(2);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(finder.pendingCount(), 0u);
}

TEST(GridPathFinder, LaterRequestsUseANewGrid) {
    GridPathFinder finder(PathGrid(5, 1), {false, 0});
    std::vector<bool> failed;
    auto cb = [&](const PathResult& r) { failed.push_back(r.failed); };
    // This request is made before setGrid() but delivered after it, and still gets a path from the
    // open grid.
    finder.request(1, {0.5f, 0.5f}, {4.5f, 0.5f}, cb);
    PathGrid walled(5, 1);
    // The grid is one cell high, so one blocked cell cuts it in two.
    walled.setBlocked({2, 0}, true);
    finder.setGrid(walled);
    finder.request(1, {0.5f, 0.5f}, {4.5f, 0.5f}, cb);
    finder.deliver(0);
    EXPECT_THAT(failed, ElementsAre(false, true));
}

}  // namespace
}  // namespace hl
