#pragma once
// A few threads that share out the items of a loop: rasterising an atlas's
// drawings, loading the atlas files, inflating cached pages. The thread that
// calls forEach works on the items too and returns once every item is done,
// so a loop may run inside another one's item (an atlas rasterised inside a
// prefetch) without waiting on itself. Items finish in any order; each writes
// only its own slot, so the result is the same with one thread or many.
//
//   WorkerPool& pool = WorkerPool::shared();
//   pool.forEach(images.size(), [&](std::size_t i) { images[i] = draw(i); });
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hl {

class WorkerPool {
public:
    // `threads` helpers besides the caller; 0 runs every loop on the caller alone.
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // One helper per core but the caller's, made when first asked for.
    static WorkerPool& shared();

    std::size_t threadCount() const { return threads_.size(); }

    // Runs item(0) .. item(count - 1), on the helpers and the caller; returns when all are done.
    void forEach(std::size_t count, const std::function<void(std::size_t)>& item);

private:
    struct Loop;
    void work();
    static bool runOne(Loop& loop);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Loop>> loops_;  // loops with items nobody has taken yet
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace hl
