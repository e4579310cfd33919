/*
 * Shares out loops among a fixed set of threads. forEach queues a loop, wakes the helpers and
 * works beside them, each thread claiming its next index from one atomic counter. The queue only
 * lets helpers find a loop; forEach returns when the count of finished items reaches the total.
 */
#include "platform/render/WorkerPool.h"

#include <atomic>

namespace hl {

// Shared ownership lets a late helper still read next and count after forEach has returned. The
// caller's function may be gone by then, so runOne checks the index before it touches item.
struct WorkerPool::Loop {
    const std::function<void(std::size_t)>* item = nullptr;
    std::size_t count = 0;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;
};

WorkerPool::WorkerPool(std::size_t threads) {
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool([] {
        // Zero means the count is unknown and gives no helpers, as one core does; 8 cores give 7.
        const unsigned cores = std::thread::hardware_concurrency();
        return cores > 1 ? cores - 1 : 0u;
    }());
    return pool;
}

// Takes one item of the loop and runs it; false when none was left to take.
bool WorkerPool::runOne(Loop& loop) {
    const std::size_t i = loop.next.fetch_add(1);
    if (i >= loop.count) return false;
    (*loop.item)(i);
    // Locking before the notify keeps the signal from falling between forEach's check of done and
    // its sleep, which would leave it waiting forever.
    if (loop.done.fetch_add(1) + 1 == loop.count) {
        std::lock_guard<std::mutex> lock(loop.mutex);
        loop.finished.notify_all();
    }
    return true;
}

void WorkerPool::work() {
    for (;;) {
        std::shared_ptr<Loop> loop;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !loops_.empty(); });
            if (loops_.empty()) return;  // stopping, nothing left
            loop = loops_.front();
            // The last item is being taken: nobody else needs to find this loop.
            if (loop->next.load() + 1 >= loop->count) loops_.pop_front();
        }
        while (runOne(*loop)) {}
    }
}

void WorkerPool::forEach(std::size_t count, const std::function<void(std::size_t)>& item) {
    if (count == 0) return;
    if (threads_.empty() || count == 1) {
        for (std::size_t i = 0; i < count; ++i) item(i);
        return;
    }
    auto loop = std::make_shared<Loop>();
    loop->item = &item;
    loop->count = count;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loops_.push_back(loop);
    }
    wake_.notify_all();
    while (runOne(*loop)) {}
    {
        // Every item is taken; helpers may still be finishing theirs.
        std::lock_guard<std::mutex> lock(mutex_);
        // A helper may have removed the loop already, so not finding it is normal.
        for (auto it = loops_.begin(); it != loops_.end(); ++it)
            if (*it == loop) {
                loops_.erase(it);
                break;
            }
    }
    std::unique_lock<std::mutex> lock(loop->mutex);
    loop->finished.wait(lock, [&] { return loop->done.load() == loop->count; });
}

}  // namespace hl
