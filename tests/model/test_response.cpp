#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/analysis.h"
#include "model/model.h"
#include "model/response.h"
#include "model/solver.h"
#include "exact_beam.h"
#include "support.h"

namespace {

std::unique_ptr<Model> beam(double length, int resolution = 10000)
{
    auto m = std::make_unique<Model>();
    set_beam(*m, length, resolution);
    set_section(*m, 1.0f, 1.0f, 1.0f);
    return m;
}

AnalysisStatus run(Model& m, ScriptedMessages& msgs)
{
    return run_analysis(m, msgs, AnalysisScope::full);
}

TEST(Response, SimplySupportedCentralLoad)
{
    const double L = 120, P = 1000;
    auto m = beam(L);
    add_support(*m, 0);
    add_support(*m, L);
    add_point(*m, P, L / 2);
    ScriptedMessages msgs;
    ASSERT_EQ(run(*m, msgs), AnalysisStatus::ok);
    EXPECT_NEAR(m->max_bending_moment, P * L / 4, 1e-9 * P * L);
    EXPECT_NEAR(m->max_bending_moment_x, L / 2, 1e-9);
    EXPECT_NEAR(m->deflection_ei[5001], P * L * L * L / 48, 1e-6 * P * L * L * L / 48);
    // The slope at point 1 is set, never tested: the maximum is met at x = L.
    EXPECT_NEAR(m->max_slope_ei, P * L * L / 16, 1e-6 * P * L * L / 16);
    EXPECT_DOUBLE_EQ(m->max_slope_x, L);
}

TEST(Response, CantileverEndLoad)
{
    const double L = 50, P = 20;
    auto m = beam(L);
    add_support(*m, 0, "cant");
    add_point(*m, P, L);
    ScriptedMessages msgs;
    ASSERT_EQ(run(*m, msgs), AnalysisStatus::ok);
    EXPECT_NEAR(m->bending_moment[1], -P * L, 1e-9);
    EXPECT_NEAR(m->deflection_ei[10001], P * L * L * L / 3, 1e-6 * P * L * L * L / 3);
    EXPECT_NEAR(m->slope_ei[10001], -P * L * L / 2, 1e-6 * P * L * L / 2);
    EXPECT_EQ(m->deflection_ei[1], 0.0);
    EXPECT_EQ(m->slope_ei[1], 0.0);
}

TEST(Response, PointTestsAreStrictMomentTestInclusive)
{
    // Grid of 4 intervals on a beam of 4: points at 0, 1, 2, 3, 4.
    auto m = beam(4, 4);
    m->cantilever_count = 0;
    m->solver_support_count = 0;
    add_point(*m, 10, 2);
    add_moment(*m, 7, 3);
    calc_moment(*m);
    EXPECT_EQ(m->bending_moment[3], 0.0);       // x = 2: the load itself adds nothing
    EXPECT_EQ(m->bending_moment[4], -10.0 - 7); // x = 3: load arm 1, and the moment counts
    EXPECT_EQ(m->bending_moment[5], -20.0 - 7);
}

TEST(Response, TiesKeepTheFirstAndSignIsKept)
{
    auto m = beam(4, 4);
    // Moments +5 at x = 1 and -5 at x = 2 give M = -5, 0, ... : build by hand.
    add_moment(*m, 5, 1);  // M = -5 from x = 1
    add_moment(*m, -5, 2); // back to 0 from x = 2
    add_moment(*m, 5, 3);  // -5 again from x = 3
    calc_moment(*m);
    EXPECT_EQ(m->max_bending_moment, -5.0);
    EXPECT_EQ(m->max_bending_moment_x, 1.0);
}

TEST(Response, NoLoadKeepsPreviousPositions)
{
    auto m = beam(10, 100);
    add_support(*m, 0);
    add_support(*m, 10);
    m->max_bending_moment_x = 3.5;
    m->max_deflection_x = 4.5;
    m->max_slope_x = 5.5;
    m->max_bending_stress_x = 6.5;
    ScriptedMessages msgs;
    ASSERT_EQ(run(*m, msgs), AnalysisStatus::ok);
    EXPECT_EQ(m->max_bending_moment, 0.0);
    EXPECT_EQ(m->max_deflection_ei, 0.0);
    EXPECT_EQ(m->max_slope_ei, 0.0);
    EXPECT_EQ(m->max_bending_stress, 0.0);
    EXPECT_EQ(m->max_bending_moment_x, 3.5);
    EXPECT_EQ(m->max_deflection_x, 4.5);
    EXPECT_EQ(m->max_slope_x, 5.5);
    EXPECT_EQ(m->max_bending_stress_x, 6.5);
}

TEST(Response, SupportsOnOneGridPointConvergeAtOnce)
{
    auto m = beam(10, 10);
    add_support(*m, 5.0);
    add_support(*m, 5.02); // both round to index 6
    add_point(*m, 1, 9);
    build_support_list(*m);
    m->eq_rhs[1] = 0;
    m->eq_rhs[2] = 0;
    calc_moment(*m);
    ScriptedMessages msgs;
    EXPECT_EQ(calc_deflection_simple(*m, m->solver_support_x[1], m->solver_support_x[2], msgs),
              DeflectionStatus::converged);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(m->slope_ei[6], 0.0);
    EXPECT_EQ(m->deflection_ei[6], 0.0);
}

// Whatever the size of the numbers, the shooting loop must end with the
// beam resting on its supports: light metric beams (deflection times E I
// far below 1) and heavy English ones (far above).
struct ShootingCase {
    const char* name;
    double length;
    double load;
    double supports[3];
    int support_count;
};

class Shooting : public ::testing::TestWithParam<ShootingCase> {};

TEST_P(Shooting, ZeroDeflectionAtEverySupport)
{
    const ShootingCase& c = GetParam();
    auto m = beam(c.length);
    for (int s = 0; s < c.support_count; ++s) add_support(*m, c.supports[s]);
    add_point(*m, c.load, 0.5 * c.length);
    add_point(*m, c.load / 3, 0.85 * c.length);
    ScriptedMessages msgs;
    ASSERT_EQ(run(*m, msgs), AnalysisStatus::ok);
    ASSERT_NE(m->max_deflection_ei, 0.0);
    for (int s = 0; s < c.support_count; ++s) {
        const double x = c.supports[s];
        const int k = static_cast<int>(std::nearbyint(x / c.length * 10000)) + 1;
        // Supports off the grid rest within a step's worth of slope.
        const double dx = c.length / 10000;
        const double tol = 1e-9 * std::fabs(m->max_deflection_ei) + std::fabs(m->slope_ei[k]) * dx;
        EXPECT_NEAR(m->deflection_ei[k], 0.0, tol) << "support at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Shooting,
    ::testing::Values(ShootingCase{"light_metric_midspan", 1.0, 5.0, {0.0, 1.0, 0}, 2},
                      ShootingCase{"light_metric_off_grid", 1.0, 5.0, {0.00013, 0.77777, 0}, 2},
                      ShootingCase{"tiny_metric_three_supports", 0.3, 0.01, {0.0, 0.1, 0.3}, 3},
                      ShootingCase{"heavy_english_100ft", 1200.0, 40000.0, {0.0, 1200.0, 0}, 2},
                      ShootingCase{"heavy_english_overhang_off_grid", 1200.0, 60000.0, {13.37, 1000.01, 0}, 2}),
    [](const ::testing::TestParamInfo<ShootingCase>& i) { return i.param.name; });

TEST(Response, RightSupportFirstGivesSameResult)
{
    auto a = beam(100);
    add_support(*a, 10);
    add_support(*a, 90);
    add_point(*a, 50, 40);
    auto b = beam(100);
    add_support(*b, 90);
    add_support(*b, 10);
    add_point(*b, 50, 40);
    ScriptedMessages msgs;
    ASSERT_EQ(run(*a, msgs), AnalysisStatus::ok);
    ASSERT_EQ(run(*b, msgs), AnalysisStatus::ok);
    for (int i = 1; i <= 10001; i += 250) {
        EXPECT_NEAR(a->deflection_ei[i], b->deflection_ei[i], 1e-9 * std::fabs(a->max_deflection_ei));
        EXPECT_NEAR(a->bending_moment[i], b->bending_moment[i], 1e-9 * std::fabs(a->max_bending_moment));
    }
}

// A model whose numbers overflow (inf - inf in the span) never converges:
// the question comes every 100 sweeps with its exact text, and after No
// every entry is still written by this run.
TEST(Response, IterationQuestionYesThenNo)
{
    auto m = beam(1e300, 100);
    add_support(*m, 0);
    add_support(*m, 0.5e300);
    add_point(*m, 1e300, 0.1e300);
    add_point(*m, -1e300, 0.2e300);
    build_support_list(*m);
    m->eq_rhs[1] = 1.0;
    m->eq_rhs[2] = 1.0;
    calc_moment(*m);
    const double sentinel = 12345.678;
    for (int i = 1; i <= 101; ++i) m->slope_ei[i] = m->deflection_ei[i] = sentinel;
    ScriptedMessages msgs;
    msgs.replies = {MessageReply::yes, MessageReply::no};
    EXPECT_EQ(calc_deflection_simple(*m, m->solver_support_x[1], m->solver_support_x[2], msgs),
              DeflectionStatus::stopped_by_user);
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].text,
              "Solution does not appear to be converging. 100 iterations complete.  "
              "Continue for another 100 iterations?");
    EXPECT_EQ(msgs.shown[0].title, "Warning");
    EXPECT_EQ(msgs.shown[0].buttons, MessageButtons::yes_no);
    EXPECT_EQ(msgs.shown[0].icon, MessageIcon::none);
    for (int i = 1; i <= 101; ++i) {
        EXPECT_NE(m->slope_ei[i], sentinel) << i;
        EXPECT_NE(m->deflection_ei[i], sentinel) << i;
    }
}

TEST(Response, ParallelMomentIsSerialBitForBit)
{
    auto a = beam(1000, 200000);
    add_support(*a, 0, "cant");
    add_support(*a, 1000);
    for (int k = 1; k <= 20; ++k) {
        add_point(*a, 37.0 * k, 49.3 * k);
        add_dist(*a, 11.1 * k, 11.1 * k + 300, 3.3 * k, -1.7 * k);
        add_moment(*a, 91.0 * k, 47.0 * k);
    }
    ScriptedMessages msgs;
    build_support_list(*a);
    assemble_equations(*a);
    ASSERT_EQ(LU_decomp(*a, msgs), SolveStatus::ok);
    LU_backsub(*a);
    auto b = std::make_unique<Model>(*a);
    calc_moment(*a);
    calc_moment(*b, {MomentPath::scalar, 1});
    EXPECT_EQ(std::memcmp(a->bending_moment.data(), b->bending_moment.data(), sizeof(double) * 200002), 0);
    EXPECT_EQ(a->max_bending_moment, b->max_bending_moment);
    EXPECT_EQ(a->max_bending_moment_x, b->max_bending_moment_x);
}

// Every way calc_moment may split and evaluate the points gives the serial
// bits: each instruction set the dispatch can pick, thread counts 1, 2, an
// odd one and 8, chunk boundaries inside and between blocks of points, and
// models where inactive terms would overflow or ties fall in different
// chunks.
std::unique_ptr<Model> solved(std::unique_ptr<Model> m)
{
    ScriptedMessages msgs;
    build_support_list(*m);
    assemble_equations(*m);
    if (LU_decomp(*m, msgs) == SolveStatus::ok) LU_backsub(*m);
    return m;
}

std::unique_ptr<Model> many_loads(int resolution)
{
    auto m = beam(1000, resolution);
    add_support(*m, 0, "cant");
    add_support(*m, 1000);
    for (int k = 1; k <= 20; ++k) {
        add_point(*m, 37.0 * k, 49.3 * k);
        add_dist(*m, 11.1 * k, 11.1 * k + 300, 3.3 * k, -1.7 * k);
        add_moment(*m, 91.0 * k, 47.0 * k);
    }
    // Removed loads, one of them -0: they must add nothing on any path.
    add_point(*m, -0.0, 500);
    add_moment(*m, 0.0, 250);
    return solved(std::move(m));
}

// Terms far beyond the reach of a point overflow to inf and NaN in the
// lanes that have not reached them; only selection keeps those out.
std::unique_ptr<Model> overflowing(int resolution)
{
    auto m = beam(1e300, resolution);
    add_support(*m, 0);
    add_support(*m, 0.5e300);
    add_point(*m, 1e300, 0.1e300);
    add_dist(*m, 0.3e300, 0.9e300, 1e300, -1e300);
    add_moment(*m, 1e300, 0.7e300);
    build_support_list(*m);
    m->eq_rhs[1] = 1.0;
    m->eq_rhs[2] = 1.0;
    return m;
}

// |M| = 5 first as -5 from x = 9, then as +5 from x = 17 and again later:
// the first point of the first chunk holding it wins.
std::unique_ptr<Model> ties(int)
{
    auto m = beam(64, 64);
    add_moment(*m, 5, 9);
    add_moment(*m, -10, 17);
    add_moment(*m, 5, 33);
    add_moment(*m, -5, 41);
    return m;
}

// ties_64 has no supports: its moment is that of the couples, each
// counted from its own position on.
double couples_moment(const Model& m, double x)
{
    double M = 0.0;
    for (int i = 1; i <= m.moment_count; ++i)
        if (m.moment_loc[i] <= x) M -= m.moment_mag[i];
    return M;
}

struct MomentModel {
    const char* name;
    std::unique_ptr<Model> (*make)(int);
    int resolution;
    bool independent; // its moment is known without the engine
};

const MomentModel moment_models[] = {
    {"many_loads_200000", many_loads, 200000, true},
    {"many_loads_37", many_loads, 37, true},
    {"many_loads_1", many_loads, 1, true},
    {"overflowing_1001", overflowing, 1001, false},
    {"ties_64", ties, 64, true},
};

// The scalar path on one thread, the reference of every other split, is
// itself checked against the moment found without the engine.
TEST(Response, ScalarMomentMeetsTheMomentByStatics)
{
    for (const MomentModel& mm : moment_models) {
        if (!mm.independent) continue;
        SCOPED_TRACE(mm.name);
        auto m = mm.make(mm.resolution);
        calc_moment(*m, {MomentPath::scalar, 1});
        const int n = grid_intervals(*m);
        const double dx = static_cast<double>(m->beam_length) / static_cast<double>(m->resolution);
        std::optional<exact::Solution> exact;
        if (m->support_count > 0) exact.emplace(exact::from_model(*m));
        double scale = 0.0, worst = 0.0;
        for (int i = 0; i <= n; i += std::max(1, n / 5000)) {
            const double x = i * dx;
            const double M = exact ? exact->moment(x) : couples_moment(*m, x);
            scale = std::max(scale, std::fabs(M));
            worst = std::max(worst, std::fabs(m->bending_moment[static_cast<size_t>(i) + 1] - M));
        }
        EXPECT_GT(scale, 0.0);
        EXPECT_LE(worst, 1e-9 * scale);
    }
}

struct MomentPathCase {
    const char* name;
    MomentPath path;
};

void PrintTo(const MomentPathCase& c, std::ostream* os) { *os << c.name; }

class MomentSplits : public ::testing::TestWithParam<MomentPathCase> {};

TEST_P(MomentSplits, EqualSerialBitForBit)
{
    const MomentPath path = GetParam().path;
    if (!moment_path_available(path)) GTEST_SKIP() << "this CPU cannot run " << GetParam().name;
    const unsigned thread_counts[] = {1, 2, 3, 8};
    const int chunks[] = {0, 1, 8, 13, 1000};
    for (const MomentModel& mm : moment_models) {
        auto serial = mm.make(mm.resolution);
        calc_moment(*serial, {MomentPath::scalar, 1});
        const size_t bytes = sizeof(double) * (static_cast<size_t>(grid_intervals(*serial)) + 2);
        for (unsigned threads : thread_counts)
            for (int chunk : chunks) {
                SCOPED_TRACE(::testing::Message() << mm.name << ", " << threads << " threads, chunk " << chunk);
                auto m = mm.make(mm.resolution);
                // Stale values that the run must overwrite, and a maximum
                // that must be reset.
                std::fill(m->bending_moment.begin(), m->bending_moment.end(), 777.0);
                m->max_bending_moment = 1e308;
                calc_moment(*m, MomentSplit{path, threads, chunk});
                EXPECT_EQ(std::memcmp(m->bending_moment.data() + 1, serial->bending_moment.data() + 1, bytes - sizeof(double)), 0);
                EXPECT_EQ(std::memcmp(&m->max_bending_moment, &serial->max_bending_moment, sizeof(double)), 0);
                EXPECT_EQ(m->max_bending_moment_x, serial->max_bending_moment_x);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, MomentSplits,
                         ::testing::Values(MomentPathCase{"automatic", MomentPath::automatic},
                                           MomentPathCase{"scalar", MomentPath::scalar},
                                           MomentPathCase{"portable", MomentPath::portable},
                                           MomentPathCase{"avx2", MomentPath::avx2},
                                           MomentPathCase{"avx512", MomentPath::avx512}),
                         [](const ::testing::TestParamInfo<MomentPathCase>& i) { return i.param.name; });

TEST(Response, TiedMaximaKeepTheFirstOfOppositeSign)
{
    auto m = ties(64);
    calc_moment(*m, MomentSplit{MomentPath::automatic, 8, 8});
    EXPECT_EQ(m->max_bending_moment, -5.0);
    EXPECT_EQ(m->max_bending_moment_x, 9.0);
}

// The stress and its maximum, on any number of threads, are the serial
// scan's, ties included (the equal peaks of ties_64 fall in different
// chunks).
TEST(Response, ParallelStressIsSerialBitForBit)
{
    for (const MomentModel& mm : moment_models) {
        auto serial = mm.make(mm.resolution);
        set_section(*serial, 3.0f, 1.0f, 0.7f);
        calc_moment(*serial, {MomentPath::scalar, 1});
        serial->max_bending_stress_x = -1;
        calc_stress(*serial, 1);
        const size_t points = static_cast<size_t>(grid_intervals(*serial)) + 1;
        for (unsigned threads : {0u, 1u, 2u, 3u, 8u}) {
            SCOPED_TRACE(::testing::Message() << mm.name << ", " << threads << " threads");
            auto m = std::make_unique<Model>(*serial);
            std::fill(m->bending_stress.begin(), m->bending_stress.end(), 777.0);
            m->max_bending_stress = 1e308;
            m->max_bending_stress_x = -1;
            calc_stress(*m, threads);
            EXPECT_EQ(std::memcmp(m->bending_stress.data() + 1, serial->bending_stress.data() + 1, sizeof(double) * points), 0);
            EXPECT_EQ(std::memcmp(&m->max_bending_stress, &serial->max_bending_stress, sizeof(double)), 0);
            EXPECT_EQ(m->max_bending_stress_x, serial->max_bending_stress_x);
        }
    }
    auto m = ties(64);
    set_section(*m, 1.0f, 1.0f, 1.0f);
    calc_moment(*m);
    calc_stress(*m, 8);
    EXPECT_EQ(m->max_bending_stress, 5.0);
    EXPECT_EQ(m->max_bending_stress_x, 9.0);
}

// Long stretches of the slope and deflection are integrated in pieces on
// the pool: the same bits on one thread as on many, forward and backward,
// from a fixed end and by shooting between supports off the grid.
TEST(Response, ParallelDeflectionIsTheSameOnEveryThreadCount)
{
    auto fixed = beam(1000, 200000);
    add_support(*fixed, 0, "cant");
    add_support(*fixed, 1000, "cant");
    auto simple = beam(1000, 200000);
    add_support(*simple, 612.3456);
    add_support(*simple, 431.0101);
    add_support(*simple, 55.5555);
    for (Model* m : {fixed.get(), simple.get()}) {
        add_support(*m, 250);
        add_support(*m, 777.7771);
        for (int k = 1; k <= 12; ++k) {
            add_point(*m, 40.0 * k, 81.31 * k);
            add_dist(*m, 70.7 * k, 70.7 * k + 120.03, 2.5 * k, -1.1 * k);
            add_moment(*m, 900.0 * (k % 2 ? 1 : -1), 77.7777 * k);
        }
    }
    for (Model* m : {fixed.get(), simple.get()}) {
        ScriptedMessages msgs;
        ASSERT_EQ(run(*m, msgs), AnalysisStatus::ok);
        auto deflect = [&](Model& r, unsigned threads) {
            std::fill(r.slope_ei.begin(), r.slope_ei.end(), 777.0);
            std::fill(r.deflection_ei.begin(), r.deflection_ei.end(), 777.0);
            if (r.cantilever_count > 0)
                calc_deflection_fixed(r, r.solver_support_x[1], threads);
            else
                calc_deflection_simple(r, r.solver_support_x[1], r.solver_support_x[2], msgs, threads);
        };
        auto one = std::make_unique<Model>(*m);
        deflect(*one, 1);
        const size_t bytes = sizeof(double) * 200001;
        for (unsigned threads : {0u, 2u, 3u, 8u}) {
            SCOPED_TRACE(::testing::Message() << m->cantilever_count << " fixed ends, " << threads << " threads");
            auto r = std::make_unique<Model>(*m);
            deflect(*r, threads);
            EXPECT_EQ(std::memcmp(r->slope_ei.data() + 1, one->slope_ei.data() + 1, bytes), 0);
            EXPECT_EQ(std::memcmp(r->deflection_ei.data() + 1, one->deflection_ei.data() + 1, bytes), 0);
            EXPECT_EQ(r->max_slope_ei, one->max_slope_ei);
            EXPECT_EQ(r->max_slope_x, one->max_slope_x);
            EXPECT_EQ(r->max_deflection_ei, one->max_deflection_ei);
            EXPECT_EQ(r->max_deflection_x, one->max_deflection_x);
        }
        // And what the full run left is the same.
        EXPECT_EQ(std::memcmp(m->deflection_ei.data() + 1, one->deflection_ei.data() + 1, bytes), 0);
        EXPECT_TRUE(msgs.shown.empty());
    }
}

// The slope and deflection maxima are those of the tests made in scanning
// order: the last sweep (ka + 1 to kb), then ka - 1 down to 1, then kb + 1
// up; from a fixed end, k0 - 1 down to 1, then k0 + 1 up.
struct Extreme {
    double value = 0.0;
    int at = 0;
};
void scan(const std::vector<double>& a, int from, int to, Extreme& e)
{
    const int step = from <= to ? 1 : -1;
    for (int j = from; j != to + step; j += step)
        if (std::fabs(e.value) < std::fabs(a[j])) e = {a[j], j};
}

struct DeflectionCase {
    const char* name;
    double supports[3];
    const char* types[3];
    int count;
};

void PrintTo(const DeflectionCase& c, std::ostream* os) { *os << c.name; }

class DeflectionMaxima : public ::testing::TestWithParam<DeflectionCase> {};

TEST_P(DeflectionMaxima, AreTheScanInOrder)
{
    const DeflectionCase& c = GetParam();
    const double L = 100;
    auto m = beam(L, 1000);
    for (int s = 0; s < c.count; ++s) add_support(*m, c.supports[s], c.types[s]);
    // Loads on both sides, so the outer spans and the span compete.
    add_point(*m, 10, 25);
    add_point(*m, 10, 75);
    add_moment(*m, 40, 33.3);
    ScriptedMessages msgs;
    ASSERT_EQ(run(*m, msgs), AnalysisStatus::ok);
    const int n = 1000;
    Extreme th, v;
    if (m->cantilever_count > 0) {
        const int k0 = 1; // nothing to its left
        scan(m->slope_ei, k0 + 1, n + 1, th);
        scan(m->deflection_ei, k0 + 1, n + 1, v);
    } else {
        const int ka = grid_index(*m, std::min(c.supports[0], c.supports[1]));
        const int kb = grid_index(*m, std::max(c.supports[0], c.supports[1]));
        if (kb > ka) {
            scan(m->slope_ei, ka + 1, kb, th);
            scan(m->deflection_ei, ka + 1, kb, v);
        }
        if (ka > 1) {
            scan(m->slope_ei, ka - 1, 1, th);
            scan(m->deflection_ei, ka - 1, 1, v);
        }
        if (kb <= n) {
            scan(m->slope_ei, kb + 1, n + 1, th);
            scan(m->deflection_ei, kb + 1, n + 1, v);
        }
    }
    EXPECT_EQ(m->max_slope_ei, th.value);
    EXPECT_EQ(m->max_deflection_ei, v.value);
    EXPECT_EQ(m->max_slope_x, (th.at - 1) * L / n);
    EXPECT_EQ(m->max_deflection_x, (v.at - 1) * L / n);
}

INSTANTIATE_TEST_SUITE_P(
    Beams, DeflectionMaxima,
    ::testing::Values(DeflectionCase{"simple_ends", {0, 100, 0}, {"simp", "simp", ""}, 2},
                      DeflectionCase{"simple_overhangs", {20, 80, 0}, {"simp", "simp", ""}, 2},
                      DeflectionCase{"simple_right_first", {90, 10, 0}, {"simp", "simp", ""}, 2},
                      DeflectionCase{"cantilever", {0, 0, 0}, {"cant", "", ""}, 1},
                      DeflectionCase{"fixed_and_propped", {0, 60, 0}, {"cant", "simp", ""}, 2}),
    [](const ::testing::TestParamInfo<DeflectionCase>& i) { return i.param.name; });

TEST(Response, StressIsSignedMaximumUnsigned)
{
    auto m = beam(10, 10);
    set_section(*m, 2.0f, 1.0f, 0.5f);
    add_support(*m, 0, "cant");
    add_point(*m, 4, 10);
    ScriptedMessages msgs;
    ASSERT_EQ(run(*m, msgs), AnalysisStatus::ok);
    EXPECT_DOUBLE_EQ(m->bending_stress[1], 0.5 * -40 / 2.0);
    EXPECT_DOUBLE_EQ(m->max_bending_stress, 10.0);
    EXPECT_DOUBLE_EQ(m->max_bending_stress_x, 0.0);
}

} // namespace
