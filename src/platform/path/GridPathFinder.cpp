/*
 * Queues route searches and delivers their results in request order, on a frame that depends only
 * on when they were asked for. A request becomes a Job shared by the pending list and, with a
 * worker, the work queue. The worker may compute it early; deliver() computes or waits for
 * whatever is due, then runs the callbacks. The mutex covers only what the worker shares, so
 * requests, grid changes and delivery belong on one thread.
 */
#include "platform/path/GridPathFinder.h"

#include "platform/path/AStarSearch.h"

namespace hl {

// Shared ownership lets a cancelled job leave the pending list while the queue or the worker still
// holds it.
struct GridPathFinder::Job {
    std::uint64_t id = 0;
    std::uint64_t owner = 0;
    Vec2 start;
    Vec2 end;
    std::shared_ptr<const PathGrid> grid;
    std::int64_t madeAfterFrame = 0;  // frame of the deliver() before the request
    Callback callback;
    // Guarded by the finder's mutex while a worker runs:
    bool taken = false;
    bool computed = false;
    bool cancelled = false;
    PathResult result;
};

GridPathFinder::GridPathFinder(PathGrid grid) : GridPathFinder(std::move(grid), Options{}) {}

GridPathFinder::GridPathFinder(PathGrid grid, Options options)
    : options_(options), grid_(std::make_shared<const PathGrid>(std::move(grid))) {
    // Clamped before the thread starts, since the worker reads the options without a lock.
    if (options_.snapRadius < 0) options_.snapRadius = 0;
    if (options_.useWorkerThread) worker_ = std::thread([this] { workerLoop(); });
}

GridPathFinder::~GridPathFinder() {
    {
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep. Queued jobs are abandoned.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workAvailable_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void GridPathFinder::setGrid(PathGrid grid) { grid_ = std::make_shared<const PathGrid>(std::move(grid)); }

PathResult GridPathFinder::findPath(const PathGrid& grid, Vec2 start, Vec2 end, int snapRadius) {
    AStarSearch search;
    return search.find(grid, start, end, snapRadius);
}

std::uint64_t GridPathFinder::request(std::uint64_t ownerId, Vec2 start, Vec2 end, Callback callback) {
    auto job = std::make_shared<Job>();
    job->id = nextId_++;
    job->owner = ownerId;
    job->start = start;
    job->end = end;
    // The job keeps the grid alive, so setGrid can replace it while a search is reading the old
    // one.
    job->grid = grid_;
    job->madeAfterFrame = lastFrame_;
    job->callback = std::move(callback);
    pending_.push_back(job);
    lastRequest_[ownerId] = job->id;
    ownerDone_[ownerId] = false;
    if (options_.useWorkerThread) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(job);
        }
        workAvailable_.notify_one();
    }
    return job->id;
}

void GridPathFinder::workerLoop() {
    AStarSearch search;
    std::unique_lock lock(mutex_);
    for (;;) {
        workAvailable_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::shared_ptr<Job> job = queue_.front();
        queue_.pop_front();
        // Cancelled, or already claimed by deliver(), which leaves the job in the queue.
        if (job->cancelled || job->taken) continue;
        job->taken = true;
        // The search runs unlocked so that requests and deliveries need not wait for it; `taken`
        // keeps the job from being searched twice.
        lock.unlock();
        PathResult result = search.find(*job->grid, job->start, job->end, options_.snapRadius);
        lock.lock();
        job->result = std::move(result);
        job->computed = true;
        workDone_.notify_all();
    }
}

void GridPathFinder::deliver(std::int64_t frame) {
    std::deque<std::shared_ptr<Job>> due;
    // A request made after deliver(7) is due at deliver(8), not at a repeated deliver(7). The
    // recorded frames never decrease along the list, so the first job not due ends the loop.
    while (!pending_.empty() && pending_.front()->madeAfterFrame < frame) {
        due.push_back(pending_.front());
        pending_.pop_front();
    }
    if (frame > lastFrame_) lastFrame_ = frame;  // requests from the callbacks below wait for a later frame

    AStarSearch localSearch;
    for (auto& job : due) {
        if (!options_.useWorkerThread) {
            job->result = localSearch.find(*job->grid, job->start, job->end, options_.snapRadius);
            continue;
        }
        std::unique_lock lock(mutex_);
        if (!job->taken) {
            // Still queued: search here rather than wait behind the worker.
            job->taken = true;
            lock.unlock();
            job->result = localSearch.find(*job->grid, job->start, job->end, options_.snapRadius);
            lock.lock();
            job->computed = true;
        }
        // Blocks only for a job the worker had already begun; this is what keeps the delivery
        // frame independent of thread speed.
        workDone_.wait(lock, [&] { return job->computed; });
    }

    // Lets cancel() reach jobs already taken off the pending list. The lock is not held during
    // callbacks, so they may call request() or cancel().
    delivering_ = due;
    for (auto& job : due) {
        if (job->cancelled) continue;  // an earlier callback cancelled this owner
        job->result.requestId = job->id;
        job->result.ownerId = job->owner;
        auto last = lastRequest_.find(job->owner);
        // Set before the callback, so a new request made inside it can mark the owner as waiting
        // again.
        if (last != lastRequest_.end() && last->second == job->id) ownerDone_[job->owner] = true;
        if (job->callback) job->callback(job->result);
    }
    delivering_.clear();
}

bool GridPathFinder::isDone(std::uint64_t ownerId) const {
    auto it = ownerDone_.find(ownerId);
    return it == ownerDone_.end() || it->second;
}

void GridPathFinder::cancel(std::uint64_t ownerId) {
    std::lock_guard lock(mutex_);
    for (auto it = pending_.begin(); it != pending_.end();) {
        if ((*it)->owner == ownerId) {
            (*it)->cancelled = true;
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& job : delivering_)
        if (job->owner == ownerId) job->cancelled = true;
    // An owner that never asked gets no entry; isDone already reports true for it.
    if (ownerDone_.count(ownerId)) ownerDone_[ownerId] = true;
}

}  // namespace hl
