// Reactions of beams whose supports stand very close together, against an
// exact solution. Two supports a few millionths of the length apart make
// the equations nearly singular: substitution in double alone, or
// equations rounded to double as they are assembled, leave errors of 1e-5
// to 1e-2 in the reactions. They must come out within 1e-9 of the exact
// values (forces relative to the largest force, end moments to the largest
// end moment), and so must the bending moment that follows from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "exact_beam.h"
#include "model/analysis.h"
#include "model/model.h"
#include "model/response.h"
#include "model/solver.h"
#include "support.h"

namespace {

constexpr double L = 240.0;

struct CloseCase {
    std::string name;
    std::vector<std::pair<double, const char*>> supports; // fractions of L, in order of entry
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

// Loads of every kind, the same on every beam.
void load(Model& m)
{
    add_dist(m, 0, L, 10, 10);
    add_dist(m, 0.1 * L, 0.65 * L, 0, 25);
    add_point(m, 1500, 0.33 * L);
    add_point(m, -400, 0.77 * L);
    add_moment(m, 20000, 0.52 * L);
    add_moment(m, -7000, 0.91 * L);
}

class CloseSupports : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseSupports, ReactionsAndMomentAreExact)
{
    const CloseCase& c = GetParam();
    auto m = std::make_unique<Model>();
    set_beam(*m, L, 10000);
    for (auto [x, type] : c.supports) add_support(*m, x * L, type);
    load(*m);
    ScriptedMessages msgs;
    ASSERT_EQ(run_analysis(*m, msgs, AnalysisScope::reactions), AnalysisStatus::ok);
    ASSERT_TRUE(msgs.shown.empty());
    const exact::Solution exact(exact::from_model(*m));

    const int cc = m->cantilever_count;
    double largest_force = 0, largest_end_moment = 0;
    for (int s = 1; s <= m->solver_support_count; ++s)
        largest_force = std::max(largest_force, std::fabs(exact.force_at(m->solver_support_x[s])));
    if (cc >= 1) largest_end_moment = std::fabs(exact.end_moment_left());
    if (cc == 2) largest_end_moment = std::max(largest_end_moment, std::fabs(exact.end_moment_right()));
    for (int s = 1; s <= m->solver_support_count; ++s) {
        const double x = m->solver_support_x[s];
        EXPECT_NEAR(m->eq_rhs[cc + s], exact.force_at(x), 1e-9 * largest_force) << "support at " << x;
    }
    if (cc >= 1) {
        EXPECT_NEAR(m->eq_rhs[1], exact.end_moment_left(), 1e-9 * largest_end_moment);
    }
    if (cc == 2) {
        EXPECT_NEAR(m->eq_rhs[2], exact.end_moment_right(), 1e-9 * largest_end_moment);
    }

    // The moment on the grid, as calc_moment places its points.
    calc_moment(*m);
    const double dx = L / 10000;
    double largest_moment = 0;
    for (int i = 0; i <= 10000; ++i) largest_moment = std::max(largest_moment, std::fabs(exact.moment(i * dx)));
    double worst = 0;
    int worst_at = 0;
    for (int i = 0; i <= 10000; ++i) {
        const double e = std::fabs(m->bending_moment[i + 1] - exact.moment(i * dx));
        if (e > worst) {
            worst = e;
            worst_at = i;
        }
    }
    EXPECT_LE(worst, 1e-9 * largest_moment) << "at x = " << worst_at * dx;
}

INSTANTIATE_TEST_SUITE_P(
    Beams, CloseSupports,
    ::testing::Values(
        // Without fixed ends; the first two listed set the equations'
        // reference line, so the pair is tried first and inside, from a
        // few millionths to a thousandth of the length apart.
        CloseCase{"pair_listed_first_2e-6",
                  {{0.7, "simp"}, {0.7 + 2e-6, "simp"}, {0, "simp"}, {1, "simp"}, {0.15, "simp"}, {0.4, "simp"},
                   {0.85, "simp"}, {0.55, "simp"}}},
        CloseCase{"pair_inside_3e-6",
                  {{0, "simp"}, {1, "simp"}, {0.3, "simp"}, {0.62, "simp"}, {0.62 + 3e-6, "simp"}, {0.9, "simp"},
                   {0.45, "simp"}}},
        CloseCase{"pair_inside_5e-5",
                  {{0.05, "simp"}, {0.95, "simp"}, {0.2, "simp"}, {0.2 + 5e-5, "simp"}, {0.5, "simp"},
                   {0.75, "simp"}}},
        CloseCase{"pair_inside_1e-3",
                  {{0, "simp"}, {1, "simp"}, {0.3, "simp"}, {0.6, "simp"}, {0.6 + 1e-3, "simp"}, {0.8, "simp"},
                   {0.45, "simp"}}},
        // A fixed end at 0: a pair inside or at the free end, or a simple
        // support just beside the fixed end.
        CloseCase{"fixed_with_pair_3e-6",
                  {{0, "cant"}, {0.7, "simp"}, {0.7 + 3e-6, "simp"}, {0.4, "simp"}, {1, "simp"}, {0.2, "simp"}}},
        CloseCase{"fixed_with_pair_at_free_end_2e-6", {{0, "cant"}, {0.5, "simp"}, {1 - 2e-6, "simp"}, {1, "simp"}}},
        CloseCase{"fixed_with_prop_beside_2e-6", {{0, "cant"}, {2e-6, "simp"}, {0.5, "simp"}, {1, "simp"}}},
        // Both ends fixed; a simple support beside the fixed end at L is
        // the hardest: the double factors alone cannot settle it.
        CloseCase{"fixed_ends_pair_4e-6",
                  {{0, "cant"}, {1, "cant"}, {0.45, "simp"}, {0.45 + 4e-6, "simp"}, {0.2, "simp"}, {0.7, "simp"}}},
        CloseCase{"fixed_ends_support_beside_right_3e-6",
                  {{0, "cant"}, {1, "cant"}, {1 - 3e-6, "simp"}, {0.5, "simp"}}}),
    [](const ::testing::TestParamInfo<CloseCase>& i) {
        std::string n = i.param.name;
        std::replace(n.begin(), n.end(), '-', 'm');
        return n;
    });

// Three supports at 0, a and L under a uniform load w, by the
// three-moment equation: the moment over the middle support is
// M_B = -w (a^3 + b^3) / (8 L), b = L - a, and each end support carries
// half its span's load plus M_B over its span. The closed form in long
// double holds some 18 digits; the solution must hold 12 of them, where
// substitution alone keeps about 10.
TEST(CloseSupports, ThreeSupportsUniformLoadClosedForm)
{
    const double w = 10;
    for (double a : {2e-6 * L, 1e-4 * L, L - 3e-6 * L}) {
        auto m = std::make_unique<Model>();
        set_beam(*m, L);
        add_support(*m, 0);
        add_support(*m, a);
        add_support(*m, L);
        add_dist(*m, 0, L, w, w);
        ScriptedMessages msgs;
        ASSERT_EQ(run_analysis(*m, msgs, AnalysisScope::reactions), AnalysisStatus::ok);
        const long double la = a, lb = static_cast<long double>(L) - la, lw = w, lL = L;
        const long double MB = -lw * (la * la * la + lb * lb * lb) / (8 * lL);
        const long double RA = lw * la / 2 + MB / la;
        const long double RC = lw * lb / 2 + MB / lb;
        const long double RB = lw * lL - RA - RC;
        const double scale = static_cast<double>(std::max({std::fabs(RA), std::fabs(RB), std::fabs(RC)}));
        EXPECT_NEAR(m->eq_rhs[1], static_cast<double>(RA), 1e-12 * scale) << "a = " << a;
        EXPECT_NEAR(m->eq_rhs[2], static_cast<double>(RB), 1e-12 * scale) << "a = " << a;
        EXPECT_NEAR(m->eq_rhs[3], static_cast<double>(RC), 1e-12 * scale) << "a = " << a;
    }
}

} // namespace
