#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// One set of worker threads for the whole program, made on first use and
// joined at exit, so a calculation never pays for starting threads.
//
// run(count, body) calls body(k) once for every k in [0, count), on the
// calling thread and on the workers; the tasks are taken one at a time
// from a shared counter, so a thread that drew cheap tasks simply takes
// more. It returns when every task has finished. Calls are serialised;
// body must not call run itself.
//
// The pool is sized from the CPUs this process may run on (its affinity
// mask), not from every CPU of the machine: a process pinned to 8 cores
// gets 7 workers beside the caller.
class ThreadPool {
public:
    static ThreadPool& instance() noexcept;

    // Threads that take part in a run: the workers and the caller.
    unsigned threads() const noexcept { return static_cast<unsigned>(workers_.size()) + 1; }

    // At most max_threads threads take part (the caller counts as one);
    // 0 means all of them.
    template <typename Body>
    void run(int count, Body& body, unsigned max_threads = 0) noexcept
    {
        run_tasks(count, [](void* b, int k) noexcept { (*static_cast<Body*>(b))(k); }, &body, max_threads);
    }

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    ~ThreadPool();

private:
    using Task = void (*)(void*, int) noexcept;

    explicit ThreadPool(unsigned threads) noexcept;
    void run_tasks(int count, Task task, void* context, unsigned max_threads) noexcept;
    void work(unsigned index) noexcept;
    void drain() noexcept;

    std::vector<std::thread> workers_;
    std::mutex run_mutex_; // one run at a time

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    unsigned long generation_ = 0; // a new job was posted
    bool open_ = false;            // the posted job still takes helpers
    bool stop_ = false;
    unsigned inside_ = 0;          // workers busy with the posted job
    unsigned helpers_ = 0;         // workers 0 .. helpers_ - 1 may join it
    Task task_ = nullptr;
    void* context_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
};

// The CPUs this process may run on: its affinity mask where the system
// gives one, else the machine's count, at least 1.
unsigned usable_cpus() noexcept;
