// Slope and deflection where a concentrated moment makes the moment
// diagram jump, and on beams without such a jump, against closed forms.
//
// The moment is sampled on the grid, so the trapezoid rule across the
// interval that holds a jump is off by up to |M| dx / 2 in the slope, and
// the error carries on along the beam: first order in dx, 1e-5 to 1e-2 of
// the largest value at 10,000 intervals; elsewhere its own error is second
// order, 1e-8 to 1e-6. Integrated exactly for the moment, piece by piece,
// nothing is left but rounding: 1e-10 of the largest value separates that
// from either error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "exact_beam.h"
#include "model/analysis.h"
#include "model/model.h"
#include "model/response.h"
#include "support.h"

namespace {

// slope_ei and deflection_ei of a closed form at x.
struct Values {
    double slope, deflection;
};
using ClosedForm = std::function<Values(double x)>;

// Simply supported on 0 and L, counterclockwise moments M at a:
// R_1 = sum M / L, E I y = sum [M x^3 / (6 L) - M <x - a>^2 / 2 + C x]
// with C = M ((L - a)^2 / 2 - L^2 / 6) / L from y(L) = 0.
ClosedForm simply_supported(double L, std::vector<std::pair<double, double>> moments)
{
    return [L, moments](double x) {
        long double th = 0, y = 0;
        for (auto [M, a] : moments) {
            const long double lM = M, la = a, lL = L, lx = x;
            const long double C = lM * ((lL - la) * (lL - la) / 2 - lL * lL / 6) / lL;
            const long double u = lx > la ? lx - la : 0;
            th += lM * lx * lx / (2 * lL) - lM * u + C;
            y += lM * lx * lx * lx / (6 * lL) - lM * u * u / 2 + C * lx;
        }
        return Values{static_cast<double>(th), static_cast<double>(-y)};
    };
}

// Fixed at 0, free at L, a counterclockwise moment M at a: the bending
// moment is M left of a and 0 beyond, so E I y' = M min(x, a).
ClosedForm cantilever_left(double M, double a)
{
    return [M, a](double x) {
        const long double lM = M, la = a, lx = x;
        const long double th = lM * std::min(lx, la);
        const long double y = lx <= la ? lM * lx * lx / 2 : lM * la * la / 2 + lM * la * (lx - la);
        return Values{static_cast<double>(th), static_cast<double>(-y)};
    };
}

// Fixed at L, free at 0 (solved as the mirror image): the bending moment
// is 0 left of a and -M beyond, with y = y' = 0 at L.
ClosedForm cantilever_right(double L, double M, double a)
{
    return [L, M, a](double x) {
        const long double lM = M, la = a, lx = x, lL = L;
        const long double th = lx >= la ? lM * (lL - lx) : lM * (lL - la);
        const long double y = lx >= la ? -lM * (lL - lx) * (lL - lx) / 2
                                       : -lM * (lL - la) * (lL - la) / 2 - lM * (lL - la) * (la - lx);
        return Values{static_cast<double>(th), static_cast<double>(-y)};
    };
}

struct JumpCase {
    std::string name;
    double length;
    int resolution;
    std::function<void(Model&)> build;
    // The closed form; when empty, the exact solution of exact_beam.h.
    std::function<ClosedForm(const Model&)> closed;
    double tolerance; // relative to the largest magnitude of each quantity
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

std::vector<JumpCase> jump_cases()
{
    // dx = 0.012: 49.56444 is 4130.37 steps; 60.0031 and 60.0077 share
    // the interval (60, 60.012].
    const double L = 120;
    // dx = 2^-10 exactly, so 3.0 and 8.0 are grid points.
    const double Lg = 8;
    std::vector<JumpCase> c;
    c.push_back({"simple_between_grid_points", L, 10000,
                 [L](Model& m) { add_support(m, 0); add_support(m, L); add_moment(m, 5000, 49.56444); },
                 [L](const Model&) { return simply_supported(L, {{5000, 49.56444}}); }, 1e-10});
    c.push_back({"simple_on_grid_point", Lg, 8192,
                 [Lg](Model& m) { add_support(m, 0); add_support(m, Lg); add_moment(m, 50, 3.0); },
                 [Lg](const Model&) { return simply_supported(Lg, {{50, 3.0}}); }, 1e-10});
    c.push_back({"simple_on_right_end", Lg, 8192,
                 [Lg](Model& m) { add_support(m, 0); add_support(m, Lg); add_moment(m, 50, Lg); },
                 [Lg](const Model&) { return simply_supported(Lg, {{50, Lg}}); }, 1e-10});
    c.push_back({"simple_two_in_one_interval", L, 10000,
                 [L](Model& m) {
                     add_support(m, 0);
                     add_support(m, L);
                     add_moment(m, 5000, 60.0031);
                     add_moment(m, -3000, 60.0077);
                 },
                 [L](const Model&) { return simply_supported(L, {{5000, 60.0031}, {-3000, 60.0077}}); }, 1e-10});
    c.push_back({"simple_supports_inside_off_grid_moment", L, 10000,
                 [](Model& m) { add_support(m, 12); add_support(m, 96); add_moment(m, 5000, 30.0053); },
                 {}, 1e-10});
    c.push_back({"cantilever_end_moment_off_grid", L, 10000,
                 [L](Model& m) { add_support(m, 0, "cant"); add_moment(m, 5000, L - 0.005); },
                 [L](const Model&) { return cantilever_left(5000, L - 0.005); }, 1e-10});
    c.push_back({"cantilever_fixed_at_right_off_grid", L, 10000,
                 [L](Model& m) {
                     add_support(m, 0, "cant");
                     add_support(m, L, "cant");
                     m.support_loc[1] = -1.0; // removed: the fixed end at L is left alone
                     add_moment(m, 5000, 33.3337);
                 },
                 [L](const Model&) { return cantilever_right(L, 5000, 33.3337); }, 1e-10});
    // Four supports on grid points, moments between grid points, on one
    // and two in one interval, with a point and a distributed load: the
    // trapezoid error of the curved parts is what remains.
    c.push_back({"continuous_with_moments", L, 10000,
                 [L](Model& m) {
                     add_support(m, 0);
                     add_support(m, 36);
                     add_support(m, 66);
                     add_support(m, L);
                     add_moment(m, 8000, 17.0049);
                     add_moment(m, -6000, 48.0);
                     add_moment(m, 3000, 90.0013);
                     add_moment(m, 2500, 90.0101);
                     add_point(m, 700, 80.0);
                     add_dist(m, 10, 110, 4, 9);
                 },
                 {}, 1e-10});
    c.push_back({"continuous_with_moments_fine", L, 200000,
                 [L](Model& m) {
                     add_support(m, 0);
                     add_support(m, 36);
                     add_support(m, 66);
                     add_support(m, L);
                     add_moment(m, 8000, 17.0049);
                     add_moment(m, -6000, 48.0);
                     add_moment(m, 3000, 90.0013);
                     add_moment(m, 2500, 90.0101);
                     add_point(m, 700, 80.0);
                     add_dist(m, 10, 110, 4, 9);
                 },
                 {}, 1e-10});
    c.push_back({"fixed_ends_with_moments", L, 10000,
                 [L](Model& m) {
                     add_support(m, 0, "cant");
                     add_support(m, L, "cant");
                     add_support(m, 60);
                     add_moment(m, 8000, 17.0049);
                     add_moment(m, -6000, 84.0057);
                     add_dist(m, 0, L, 3, 3);
                 },
                 {}, 1e-10});
    return c;
}

class MomentJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(MomentJump, SlopeAndDeflectionMatchClosedForm)
{
    const JumpCase& c = GetParam();
    auto m = std::make_unique<Model>();
    set_beam(*m, c.length, c.resolution);
    set_section(*m, 1.0f, 1.0f, 1.0f);
    c.build(*m);
    ScriptedMessages msgs;
    ASSERT_EQ(run_analysis(*m, msgs, AnalysisScope::full), AnalysisStatus::ok);
    ASSERT_TRUE(msgs.shown.empty());

    std::unique_ptr<exact::Solution> exact;
    ClosedForm closed;
    if (c.closed) {
        closed = c.closed(*m);
    } else {
        exact = std::make_unique<exact::Solution>(exact::from_model(*m));
        closed = [&exact](double x) { return Values{exact->slope_ei(x), exact->deflection_ei(x)}; };
    }
    const int n = c.resolution;
    const double dx = c.length / n;
    std::vector<Values> want(static_cast<size_t>(n) + 1);
    double slope_scale = 0, deflection_scale = 0;
    for (int i = 0; i <= n; ++i) {
        want[i] = closed(i * dx);
        slope_scale = std::max(slope_scale, std::fabs(want[i].slope));
        deflection_scale = std::max(deflection_scale, std::fabs(want[i].deflection));
    }
    double slope_error = 0, deflection_error = 0;
    int slope_at = 0, deflection_at = 0;
    for (int i = 0; i <= n; ++i) {
        const double es = std::fabs(m->slope_ei[i + 1] - want[i].slope);
        const double ed = std::fabs(m->deflection_ei[i + 1] - want[i].deflection);
        if (es > slope_error) {
            slope_error = es;
            slope_at = i;
        }
        if (ed > deflection_error) {
            deflection_error = ed;
            deflection_at = i;
        }
    }
    EXPECT_LE(slope_error, c.tolerance * slope_scale) << "worst at x = " << slope_at * dx;
    EXPECT_LE(deflection_error, c.tolerance * deflection_scale) << "worst at x = " << deflection_at * dx;

    // The largest deflection shown is the closed form's.
    EXPECT_NEAR(std::fabs(m->max_deflection_ei), deflection_scale, c.tolerance * deflection_scale);
}

INSTANTIATE_TEST_SUITE_P(Beams, MomentJump, ::testing::ValuesIn(jump_cases()),
                         [](const ::testing::TestParamInfo<JumpCase>& i) { return i.param.name; });

// --- Beams without a jump --------------------------------------------------

// Kinks (point loads, supports) and the ends of distributed loads, on and
// between grid points, with no jump of the moment: slope and deflection are
// still those of the exact solution to rounding, where the trapezoid rule
// alone misses by its own error, some 1e-8 of the largest value at 10,000
// intervals and more where a kink falls inside an interval.
struct PlainCase {
    const char* name;
    int resolution;
    void (*build)(Model&);
};

class NoJump : public ::testing::TestWithParam<PlainCase> {};

TEST_P(NoJump, SlopeAndDeflectionAreExact)
{
    const PlainCase& c = GetParam();
    auto m = std::make_unique<Model>();
    set_beam(*m, 120, c.resolution);
    set_section(*m, 1.0f, 1.0f, 1.0f);
    c.build(*m);
    // Moments that make no jump on the grid: at x = 0 (counted at every
    // point) and removed.
    add_moment(*m, 900, 0.0);
    add_moment(*m, 0.0, 47.0031);
    ScriptedMessages msgs;
    ASSERT_EQ(run_analysis(*m, msgs, AnalysisScope::full), AnalysisStatus::ok);

    const exact::Solution exact(exact::from_model(*m));
    const int n = grid_intervals(*m);
    const double dx = 120.0 / c.resolution;
    double slope_scale = 0, deflection_scale = 0, slope_error = 0, deflection_error = 0;
    for (int i = 0; i <= n; ++i) {
        const double x = i * dx;
        slope_scale = std::max(slope_scale, std::fabs(exact.slope_ei(x)));
        deflection_scale = std::max(deflection_scale, std::fabs(exact.deflection_ei(x)));
        slope_error = std::max(slope_error, std::fabs(m->slope_ei[i + 1] - exact.slope_ei(x)));
        deflection_error = std::max(deflection_error, std::fabs(m->deflection_ei[i + 1] - exact.deflection_ei(x)));
    }
    EXPECT_LE(slope_error, 1e-10 * slope_scale);
    EXPECT_LE(deflection_error, 1e-10 * deflection_scale);
}

INSTANTIATE_TEST_SUITE_P(
    Beams, NoJump,
    ::testing::Values(
        PlainCase{"simple_on_grid", 10000,
                  [](Model& m) { add_support(m, 0); add_support(m, 120); add_dist(m, 0, 120, 5, 2); add_point(m, 300, 47); }},
        PlainCase{"simple_off_grid_overhangs", 9999,
                  [](Model& m) { add_support(m, 96.01); add_support(m, 13.37); add_point(m, 300, 110); add_dist(m, 3, 70, 1, 6); }},
        PlainCase{"three_supports", 20000,
                  [](Model& m) { add_support(m, 0); add_support(m, 50); add_support(m, 120); add_dist(m, 0, 120, 5, 5); }},
        PlainCase{"cantilever", 10000, [](Model& m) { add_support(m, 0, "cant"); add_point(m, 40, 120); add_dist(m, 20, 90, 3, 0); }},
        PlainCase{"fixed_ends_and_prop", 10000,
                  [](Model& m) { add_support(m, 0, "cant"); add_support(m, 120, "cant"); add_support(m, 70); add_point(m, 500, 31); }}),
    [](const ::testing::TestParamInfo<PlainCase>& i) { return i.param.name; });

} // namespace
