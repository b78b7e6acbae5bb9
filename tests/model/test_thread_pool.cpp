// The lasting thread pool: every task exactly once, at most the threads
// asked for, a slow task holding up no other, one run at a time, and the
// pool sized from the CPUs the process may use.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <set>
#include <thread>
#include <vector>

#include <sched.h>
#include <unistd.h>

#include "model/thread_pool.h"

namespace {

ThreadPool& pool() { return ThreadPool::instance(); }

// What one run did: how often each task ran, and on which threads.
struct Record {
    explicit Record(int count) : calls(static_cast<size_t>(count > 0 ? count : 0)) {}
    std::vector<std::atomic<int>> calls;
    std::mutex mutex;
    std::set<std::thread::id> threads;

    void operator()(int k)
    {
        calls[static_cast<size_t>(k)].fetch_add(1, std::memory_order_relaxed);
        std::lock_guard<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
    }

    ::testing::AssertionResult each_once() const
    {
        for (size_t k = 0; k < calls.size(); ++k)
            if (calls[k].load() != 1) return ::testing::AssertionFailure() << "task " << k << " ran " << calls[k] << " times";
        return ::testing::AssertionSuccess();
    }
};

struct RunCase {
    const char* name;
    int count;
    unsigned max_threads; // 0: all
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class Run : public ::testing::TestWithParam<RunCase> {};

TEST_P(Run, EveryTaskOnceOnAtMostTheThreadsAskedFor)
{
    const RunCase& c = GetParam();
    Record r(c.count);
    auto body = [&r](int k) { r(k); };
    pool().run(c.count, body, c.max_threads);
    EXPECT_TRUE(r.each_once());
    const unsigned limit = c.max_threads == 0 ? pool().threads() : std::min(c.max_threads, pool().threads());
    EXPECT_LE(r.threads.size(), limit);
    if (c.count <= 0) {
        EXPECT_TRUE(r.threads.empty());
    }
    if (limit == 1 && c.count > 0) {
        // Alone, the caller does it all.
        EXPECT_EQ(r.threads.size(), 1u);
        EXPECT_EQ(*r.threads.begin(), std::this_thread::get_id());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Run,
    ::testing::Values(RunCase{"none", 0, 0}, RunCase{"negative_count", -3, 0}, RunCase{"one", 1, 0},
                      RunCase{"fewer_than_threads", 3, 0}, RunCase{"many_more_than_threads", 100000, 0},
                      RunCase{"caller_alone", 5000, 1}, RunCase{"two_threads", 5000, 2},
                      RunCase{"more_threads_than_there_are", 5000, 1000}),
    [](const ::testing::TestParamInfo<RunCase>& i) { return i.param.name; });

// The results of every task are there when run returns, and the pool
// serves run after run of every size and width, as the calculation uses
// it, with no task lost to or repeated from the run before.
TEST(ThreadPool, RunAfterRunEveryResultInPlace)
{
    std::vector<long> out;
    for (int round = 0; round < 3000; ++round) {
        const int count = (round * 37) % 97;
        const unsigned width = static_cast<unsigned>(round % 5); // 0: all
        out.assign(static_cast<size_t>(count), -1);
        auto body = [&out, round](int k) { out[static_cast<size_t>(k)] = long{round} * 1000 + k; };
        pool().run(count, body, width);
        for (int k = 0; k < count; ++k) ASSERT_EQ(out[static_cast<size_t>(k)], long{round} * 1000 + k) << "round " << round;
    }
}

// Tasks are handed out one at a time: while one thread is held by a slow
// task, the others take all the rest. (With a fixed share per thread the
// tasks after the slow one in its share would wait for it.)
TEST(ThreadPool, SlowTaskHoldsUpNoOther)
{
    if (pool().threads() < 2) GTEST_SKIP() << "one thread: nothing can run beside the slow task";
    constexpr int count = 64;
    std::atomic<int> others_done{0};
    std::atomic<bool> held_up{false};
    auto body = [&](int k) {
        if (k == 0) {
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (others_done.load() < count - 1) {
                if (std::chrono::steady_clock::now() > give_up) {
                    held_up = true;
                    return;
                }
                std::this_thread::yield();
            }
        } else {
            others_done.fetch_add(1);
        }
    };
    pool().run(count, body, 2);
    EXPECT_FALSE(held_up.load());
    EXPECT_EQ(others_done.load(), count - 1);
}

// Runs asked for from two threads at once take their turns: no task of
// one runs while a task of the other does, and each is complete.
TEST(ThreadPool, RunsFromTwoThreadsTakeTurns)
{
    constexpr int count = 2000;
    std::atomic<int> inside[2] = {0, 0};
    std::atomic<int> overlaps{0};
    Record records[2] = {Record(count), Record(count)};
    auto caller = [&](int me) {
        for (int round = 0; round < 20; ++round) {
            for (auto& c : records[me].calls) c = 0;
            auto body = [&, me](int k) {
                inside[me].fetch_add(1);
                if (inside[1 - me].load() != 0) overlaps.fetch_add(1);
                records[me](k);
                inside[me].fetch_sub(1);
            };
            pool().run(count, body);
            EXPECT_TRUE(records[me].each_once()) << "caller " << me << ", round " << round;
        }
    };
    std::thread a(caller, 0), b(caller, 1);
    a.join();
    b.join();
    EXPECT_EQ(overlaps.load(), 0);
}

// An ordered scan finds what one pass from the first item would: the first
// of equal largest values, however many threads cut the items into pieces,
// with every item scanned once. The largest value stands several times, so
// its places fall in different pieces whenever there is more than one.
TEST(ThreadPool, ScanInOrderFindsTheFirstLargest)
{
    for (int count : {1, 2, 7, 65, 19999, 20000, 100003}) {
        std::vector<int> values(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) values[static_cast<size_t>(i)] = (i * 7919) % 1000;
        const int top = *std::max_element(values.begin(), values.end());
        for (int i = count / 3; i < count; i += count / 5 + 1) values[static_cast<size_t>(i)] = top + 1;
        const auto expected = std::max_element(values.begin(), values.end()) - values.begin();
        for (unsigned threads : {0u, 1u, 2u, 3u, 8u, 64u}) {
            SCOPED_TRACE(::testing::Message() << count << " items, " << threads << " threads");
            std::vector<std::atomic<int>> seen(static_cast<size_t>(count));
            struct Found {
                int value = -1, at = -1;
            };
            auto scan = [&](int first, int n) noexcept {
                Found f;
                for (int i = first; i < first + n; ++i) {
                    seen[static_cast<size_t>(i)].fetch_add(1, std::memory_order_relaxed);
                    if (values[static_cast<size_t>(i)] > f.value) f = {values[static_cast<size_t>(i)], i};
                }
                return f;
            };
            Found best;
            std::vector<int> order;
            auto take = [&](const Found& f) noexcept {
                if (f.at >= 0) order.push_back(f.at);
                if (f.value > best.value) best = f;
            };
            pool().scan_in_order(count, scan, take, threads);
            EXPECT_EQ(best.at, expected);
            EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
            EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const std::atomic<int>& c) { return c.load() == 1; }));
        }
    }
}

// The pool is made on first use with one thread for each CPU the process
// may run on: usable_cpus() follows the affinity mask (checked in a forked
// child pinned to at most two CPUs, so this process keeps its own mask; no
// re-exec, which an emulated run cannot do; _exit, as the child has none of
// the pool's threads to join), and the pool takes that count.
TEST(ThreadPoolSize, FollowsTheAffinityMask)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            cpu_set_t mine;
            CPU_ZERO(&mine);
            if (sched_getaffinity(0, sizeof mine, &mine) != 0) _exit(2);
            cpu_set_t two;
            CPU_ZERO(&two);
            int taken = 0;
            for (int c = 0; c < CPU_SETSIZE && taken < 2; ++c) {
                if (CPU_ISSET(c, &mine)) {
                    CPU_SET(c, &two);
                    ++taken;
                }
            }
            if (sched_setaffinity(0, sizeof two, &two) != 0) _exit(3);
            _exit(usable_cpus() == static_cast<unsigned>(taken) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ThreadPool::instance().threads(), usable_cpus());
}

} // namespace
