#pragma once

#include <algorithm>
#include <array>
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
// body must not call run itself. scan_in_order builds an ordered search
// for a maximum on run.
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

    // A scan of items 0 .. count - 1 in order for the first strictly
    // largest of something, cut into pieces scanned on the pool.
    // scan(first, n) scans items first .. first + n - 1 on its own, from
    // nothing found; take(found) then gets each piece's result in scan
    // order. When take keeps a result only if it is strictly larger, the
    // answer is that of one scan from the first item to the last, ties
    // included, however the items were cut. At most max_threads threads
    // (0: one below scan_parallel_items items, else all of them).
    static constexpr int scan_parallel_items = 20000; // waking the pool costs about this much scanning
    static constexpr int scan_pieces_per_thread = 4;
    static constexpr int scan_max_pieces = 64;

    template <typename Scan, typename Take>
    void scan_in_order(int count, Scan& scan, Take& take, unsigned max_threads = 0) noexcept
    {
        if (count <= 0) return;
        const unsigned threads = max_threads != 0 ? max_threads : count >= scan_parallel_items ? this->threads() : 1;
        if (threads <= 1) {
            take(scan(0, count));
            return;
        }
        const int pieces = static_cast<int>(
            std::min<long>({scan_max_pieces, count, static_cast<long>(threads) * scan_pieces_per_thread}));
        std::array<decltype(scan(0, 0)), scan_max_pieces> found{};
        auto start = [&](int k) { return static_cast<int>(static_cast<long>(count) * k / pieces); };
        auto body = [&](int k) noexcept { found[k] = scan(start(k), start(k + 1) - start(k)); };
        run(pieces, body, threads);
        for (int k = 0; k < pieces; ++k) take(found[k]);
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
