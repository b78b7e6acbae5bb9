// Textbook beams against their closed forms. Reactions come from exact
// equations, so they must agree to rounding; the moment is sampled on the
// grid, and the deflection is integrated exactly for it, piece by piece,
// so it too agrees to rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "model/analysis.h"
#include "model/model.h"
#include "support.h"

namespace {

constexpr double L = 240.0; // 20 ft in inches
constexpr double w = 10.0;  // lb/in
constexpr double P = 1000.0;
constexpr double Mo = 5000.0; // lb-in

struct Textbook {
    std::string name;
    int resolution;
    std::function<void(Model&)> build;
    std::vector<double> solution;       // eq_rhs(1..n) in its layout
    double max_moment;
    std::vector<double> max_moment_at;  // any of these (equal magnitudes)
    double deflection_at;
    double deflection_ei;
};

void PrintTo(const Textbook& t, std::ostream* os) { *os << t.name; }

std::vector<Textbook> cases()
{
    const double s3 = std::sqrt(3.0);
    const double a = 0.3 * L, b = L - a;
    const double l2 = L / 2, l3 = L / 3;
    return {
        {"simple_uniform", 10000,
         [](Model& m) { add_support(m, 0); add_support(m, L); add_dist(m, 0, L, w, w); },
         {w * L / 2, w * L / 2}, w * L * L / 8, {L / 2}, L / 2, 5 * w * std::pow(L, 4) / 384},
        {"simple_central_point", 10000,
         [](Model& m) { add_support(m, 0); add_support(m, L); add_point(m, P, L / 2); },
         {P / 2, P / 2}, P * L / 4, {L / 2}, L / 2, P * std::pow(L, 3) / 48},
        {"simple_offcentre_point", 10000,
         [a](Model& m) { add_support(m, 0); add_support(m, L); add_point(m, P, a); },
         {P * b / L, P * a / L}, P * a * b / L, {a}, a, P * a * a * b * b / (3 * L)},
        {"simple_triangular", 10000,
         [](Model& m) { add_support(m, 0); add_support(m, L); add_dist(m, 0, L, 0, w); },
         {w * L / 6, w * L / 3}, w * L * L / (9 * s3), {L / s3}, L / 2, 5 * w * std::pow(L, 4) / 768},
        {"simple_end_moment", 10000,
         [](Model& m) { add_support(m, 0); add_support(m, L); add_moment(m, Mo, 0); },
         {Mo / L, -Mo / L}, -Mo, {0.0}, L / 2, -Mo * L * L / 16},
        {"propped_cantilever_uniform", 10000,
         [](Model& m) { add_support(m, 0, "cant"); add_support(m, L); add_dist(m, 0, L, w, w); },
         {w * L * L / 8, 5 * w * L / 8, 3 * w * L / 8}, -w * L * L / 8, {0.0}, L / 2, w * std::pow(L, 4) / 192},
        {"fixed_fixed_uniform", 10000,
         [](Model& m) { add_support(m, 0, "cant"); add_support(m, L, "cant"); add_dist(m, 0, L, w, w); },
         {w * L * L / 12, -w * L * L / 12, w * L / 2, w * L / 2}, -w * L * L / 12, {0.0, L}, L / 2,
         w * std::pow(L, 4) / 384},
        {"cantilever_end_point", 10000,
         [](Model& m) { add_support(m, 0, "cant"); add_point(m, P, L); },
         {P * L, P}, -P * L, {0.0}, L, P * std::pow(L, 3) / 3},
        {"cantilever_uniform", 10000,
         [](Model& m) { add_support(m, 0, "cant"); add_dist(m, 0, L, w, w); },
         {w * L * L / 2, w * L}, -w * L * L / 2, {0.0}, L, w * std::pow(L, 4) / 8},
        {"two_equal_spans_uniform", 10000,
         [](Model& m) { add_support(m, 0); add_support(m, L / 2); add_support(m, L); add_dist(m, 0, L, w, w); },
         {3 * w * l2 / 8, 10 * w * l2 / 8, 3 * w * l2 / 8}, -w * l2 * l2 / 8, {l2}, l2 / 2,
         w * std::pow(l2, 4) / 192},
        {"three_equal_spans_uniform", 90000,
         [](Model& m) {
             add_support(m, 0); add_support(m, L / 3); add_support(m, 2 * L / 3); add_support(m, L);
             add_dist(m, 0, L, w, w);
         },
         {0.4 * w * l3, 1.1 * w * l3, 1.1 * w * l3, 0.4 * w * l3}, -0.1 * w * l3 * l3, {l3, 2 * l3}, 1.5 * l3,
         w * std::pow(l3, 4) / 1920},
    };
}

class TextbookBeam : public ::testing::TestWithParam<Textbook> {};

TEST_P(TextbookBeam, MatchesClosedForm)
{
    const Textbook& t = GetParam();
    auto m = std::make_unique<Model>();
    set_beam(*m, L, t.resolution);
    set_section(*m, 100.0f, 29e6f, 5.0f);
    t.build(*m);
    ScriptedMessages msgs;
    ASSERT_EQ(run_analysis(*m, msgs, AnalysisScope::full), AnalysisStatus::ok);
    EXPECT_TRUE(msgs.shown.empty());

    // Reactions, in the solution's layout. Sums of order wL, so compare
    // against the largest of them.
    double scale = 0;
    for (double r : t.solution) scale = std::max(scale, std::fabs(r));
    ASSERT_EQ(static_cast<size_t>(m->solver_support_count + m->cantilever_count), t.solution.size());
    for (size_t k = 0; k < t.solution.size(); ++k)
        EXPECT_NEAR(m->eq_rhs[k + 1], t.solution[k], 1e-9 * scale) << "eq_rhs(" << k + 1 << ")";

    // Largest moment with its sign and place (within one grid step).
    const double dx = L / t.resolution;
    EXPECT_NEAR(m->max_bending_moment, t.max_moment, 1e-6 * std::fabs(t.max_moment));
    bool placed = false;
    for (double x : t.max_moment_at) placed = placed || std::fabs(m->max_bending_moment_x - x) <= dx;
    EXPECT_TRUE(placed) << "max moment at " << m->max_bending_moment_x;

    // The deflection is integrated exactly for the sampled moment, so it
    // is the closed form's to rounding, at the point the closed form gives
    // and at every support. The trapezoid rule alone would miss by about
    // dx^2 L (sum of |R|) / 12, above this tolerance on every case.
    double force_sum = 0;
    for (size_t k = m->cantilever_count; k < t.solution.size(); ++k) force_sum += std::fabs(t.solution[k]);
    const double tol = 1e-10 * std::fabs(t.deflection_ei);
    ASSERT_LT(tol, dx * dx * L * force_sum / 12.0) << "tolerance too loose to tell exact from the trapezoid rule";
    const int k = grid_index(*m, t.deflection_at);
    EXPECT_NEAR(m->deflection_ei[k], t.deflection_ei, tol);
    for (int s = 1; s <= m->solver_support_count; ++s) {
        const int ks = grid_index(*m, m->solver_support_x[s]);
        EXPECT_NEAR(m->deflection_ei[ks], 0.0, tol) << "support " << s;
    }

    // The stress is c M / I at every point, its maximum the largest |M| so scaled.
    EXPECT_NEAR(m->max_bending_stress, 5.0 * std::fabs(m->max_bending_moment) / 100.0,
                1e-9 * m->max_bending_stress);
}

INSTANTIATE_TEST_SUITE_P(Beams, TextbookBeam, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Textbook>& i) { return i.param.name; });

} // namespace
