#include "model/thread_pool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

unsigned usable_cpus() noexcept
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<unsigned>(n);
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

ThreadPool& ThreadPool::instance() noexcept
{
    static ThreadPool pool(usable_cpus());
    return pool;
}

ThreadPool::ThreadPool(unsigned threads) noexcept
{
    try {
        workers_.reserve(threads > 0 ? threads - 1 : 0);
        for (unsigned k = 0; k + 1 < threads; ++k) workers_.emplace_back(&ThreadPool::work, this, k);
    } catch (...) {
        // Fewer threads than asked for (or none): the caller does the rest.
    }
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void ThreadPool::drain() noexcept
{
    for (int k = next_.fetch_add(1, std::memory_order_relaxed); k < count_;
         k = next_.fetch_add(1, std::memory_order_relaxed))
        task_(context_, k);
}

void ThreadPool::work(unsigned index) noexcept
{
    unsigned long seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        // A job that is already closed, or not meant for this worker, is
        // left alone; its tasks are all taken.
        if (!open_ || index >= helpers_) continue;
        ++inside_;
        lock.unlock();
        drain();
        lock.lock();
        if (--inside_ == 0) idle_.notify_one();
    }
}

void ThreadPool::run_tasks(int count, Task task, void* context, unsigned max_threads) noexcept
{
    if (count <= 0) return;
    std::lock_guard<std::mutex> one_run(run_mutex_);
    const unsigned limit = max_threads == 0 ? threads() : std::min(max_threads, threads());
    const unsigned helpers = std::min<unsigned>(limit - 1, static_cast<unsigned>(count - 1));
    if (helpers == 0) {
        for (int k = 0; k < count; ++k) task(context, k);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        task_ = task;
        context_ = context;
        count_ = count;
        helpers_ = helpers;
        next_.store(0, std::memory_order_relaxed);
        open_ = true;
        ++generation_;
    }
    wake_.notify_all();
    drain();
    // Every task has been taken; wait for the workers still finishing
    // theirs, and let none join late.
    std::unique_lock<std::mutex> lock(mutex_);
    open_ = false;
    idle_.wait(lock, [&] { return inside_ == 0; });
}
