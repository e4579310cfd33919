#pragma once
// The path service enemies ask for routes. Searches may run on a worker
// thread, but answers reach the game only through deliver(), which the main
// loop calls once per frame at a fixed point: a request is answered by the
// first deliver(frame) whose frame is later than that of the deliver() call
// before the request (so at least one frame later), in request order, waiting
// for the worker if it has not finished. Which frame an answer arrives in
// therefore never depends on thread timing.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/path/PathGrid.h"
#include "platform/path/PathResult.h"

namespace hl {

class GridPathFinder {
public:
    using Callback = std::function<void(const PathResult&)>;

    struct Options {
        bool useWorkerThread = true;
        int snapRadius = 2;  // cells a blocked start or end may move to reach a free cell
    };

    explicit GridPathFinder(PathGrid grid);
    GridPathFinder(PathGrid grid, Options options);
    ~GridPathFinder();
    GridPathFinder(const GridPathFinder&) = delete;
    GridPathFinder& operator=(const GridPathFinder&) = delete;

    // Requests made from now on search this grid; earlier ones keep theirs.
    void setGrid(PathGrid grid);
    const PathGrid& grid() const { return *grid_; }

    // Returns the request's id (counting from 1). The callback runs inside a
    // later deliver(); it may make new requests.
    std::uint64_t request(std::uint64_t ownerId, Vec2 start, Vec2 end, Callback callback);

    // Runs the callbacks of every request that is due at `frame`.
    void deliver(std::int64_t frame);

    // Whether the owner's last request has been answered (or cancelled); true
    // for an owner that never asked.
    bool isDone(std::uint64_t ownerId) const;

    // Forgets the owner's unanswered requests: their callbacks never run.
    void cancel(std::uint64_t ownerId);

    std::size_t pendingCount() const { return pending_.size(); }

    // The same search, at once, on the calling thread.
    static PathResult findPath(const PathGrid& grid, Vec2 start, Vec2 end, int snapRadius = 2);

private:
    struct Job;
    void workerLoop();

    Options options_;
    std::shared_ptr<const PathGrid> grid_;
    std::deque<std::shared_ptr<Job>> pending_;  // main thread only, request order
    std::deque<std::shared_ptr<Job>> delivering_;  // answers whose callbacks run now
    std::map<std::uint64_t, std::uint64_t> lastRequest_;  // owner -> its latest request id
    std::map<std::uint64_t, bool> ownerDone_;
    std::uint64_t nextId_ = 1;
    std::int64_t lastFrame_ = std::numeric_limits<std::int64_t>::min();

    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable workDone_;
    std::deque<std::shared_ptr<Job>> queue_;  // for the worker
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace hl
