/*
 * Runs the analysis on small beams and compares the results with closed-form beam formulas. The
 * tests build a model, pass it to run_analysis with a message recorder, and read reactions and
 * grid arrays back from that same model. Those arrays are 1-based: at resolution 10000, index 1 is
 * x = 0, 5001 is midspan and 10001 is x = L. Refused and reactions-only runs are checked by marker
 * values that must survive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/analysis.h"
#include "model/model.h"
#include "support.h"

namespace {

constexpr double L = 100.0;

std::unique_ptr<Model> beam(int resolution = 10000)
{
    auto m = std::make_unique<Model>();
    set_beam(*m, L, resolution);
    // The expected slopes and deflections are multiplied by EI, so these section values do not
    // appear in them.
    set_section(*m, 10.0f, 1e6f, 2.0f);
    return m;
}

// A lone fixed end at x = L, reached by removing the one at x = 0.
TEST(Analysis, LoneFixedEndAtRightIsSolvedAsItsMirror)
{
    const double P = 30;
    auto m = beam();
    add_support(*m, 0, "cant");
    add_support(*m, L, "cant");
    add_point(*m, P, 0);
    // A negative location takes slot 1 out of the analysis, so the solver's first support becomes
    // feature 2, the fixed end at L.
    m->support_loc[1] = -1.0;
    ScriptedMessages msgs;
    ASSERT_EQ(run_analysis(*m, msgs, AnalysisScope::full), AnalysisStatus::ok);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(m->cantilever_count, 1);
    EXPECT_EQ(m->solver_support_x[1], L);
    EXPECT_EQ(m->solver_support_feature[1], 2);
    EXPECT_NEAR(m->eq_rhs[1], -P * L, 1e-9); // clockwise wall moment
    // The force follows the end moment in eq_rhs: -3000 first, then 30.
    EXPECT_NEAR(m->eq_rhs[2], P, 1e-9);
    EXPECT_NEAR(m->bending_moment[10001], -P * L, 1e-9);
    EXPECT_NEAR(m->bending_moment[5001], -P * L / 2, 1e-9);
    EXPECT_NEAR(m->deflection_ei[1], P * L * L * L / 3, 1e-6 * P * L * L * L / 3);
    EXPECT_NEAR(m->slope_ei[1], P * L * L / 2, 1e-6 * P * L * L / 2);
    // Compared exactly, unlike the free end: no integration error may show at the wall.
    EXPECT_EQ(m->deflection_ei[10001], 0.0);
    EXPECT_NEAR(m->max_bending_moment, -P * L, 1e-9);
    EXPECT_NEAR(m->max_bending_moment_x, L, 1e-9);
    EXPECT_NEAR(m->max_deflection_x, 0.0, 1e-9);
    EXPECT_NEAR(m->max_slope_ei, P * L * L / 2, 1e-6 * P * L * L / 2);
}

TEST(Analysis, ProppedFromTheRight)
{
    const double w = 2;
    auto m = beam();
    add_support(*m, L, "cant");
    add_support(*m, 0);
    add_dist(*m, 0, L, w, w);
    ScriptedMessages msgs;
    ASSERT_EQ(run_analysis(*m, msgs, AnalysisScope::reactions), AnalysisStatus::ok);
    // With w = 2 the three values are -2500, 125 and 75, and the two forces add up to the whole
    // load of 200.
    EXPECT_NEAR(m->eq_rhs[1], -w * L * L / 8, 1e-9 * w * L * L);
    EXPECT_NEAR(m->eq_rhs[2], 5 * w * L / 8, 1e-9 * w * L); // the fixed end, listed first
    EXPECT_NEAR(m->eq_rhs[3], 3 * w * L / 8, 1e-9 * w * L);
    ASSERT_EQ(run_analysis(*m, msgs, AnalysisScope::full), AnalysisStatus::ok);
    EXPECT_NEAR(m->bending_moment[10001], -w * L * L / 8, 1e-6 * w * L * L);
    // Midspan deflects by w L^4 / 192; the tolerance is scaled by the largest deflection, about w
    // L^4 / 185.
    EXPECT_NEAR(m->deflection_ei[5001], w * std::pow(L, 4) / 192, 1e-6 * w * std::pow(L, 4) / 185);
    EXPECT_NEAR(m->deflection_ei[1], 0.0, 1e-6 * std::fabs(m->max_deflection_ei)); // integration error only
}

TEST(Analysis, FixedEndsEnteredRightFirst)
{
    const double w = 3;
    auto m = beam();
    add_support(*m, L, "cant");
    add_support(*m, 0, "cant");
    add_dist(*m, 0, L, w, w);
    ScriptedMessages msgs;
    ASSERT_EQ(run_analysis(*m, msgs, AnalysisScope::full), AnalysisStatus::ok);
    // The left end was entered second but must be listed first, so its moment, 2500, precedes the
    // right end's -2500.
    EXPECT_EQ(m->solver_support_feature[1], 2);
    EXPECT_NEAR(m->eq_rhs[1], w * L * L / 12, 1e-9 * w * L * L);
    EXPECT_NEAR(m->eq_rhs[2], -w * L * L / 12, 1e-9 * w * L * L);
    EXPECT_NEAR(m->deflection_ei[5001], w * std::pow(L, 4) / 384, 1e-6 * w * std::pow(L, 4) / 384);
}

TEST(Analysis, RefusalsComputeNothing)
{
    struct Case {
        const char* name;
        void (*build)(Model&);
        AnalysisStatus status;
        const char* message; // nullptr: none
    };
    // Two supports at one place cannot share a load in a unique way, and a single simple one
    // leaves the beam free to turn.
    const Case cases[] = {
        {"fixed_end_inside", [](Model& m) { add_support(m, 40, "cant"); },
         AnalysisStatus::fixed_end_inside, fixed_end_place_text},
        {"singular", [](Model& m) { add_support(m, 40); add_support(m, 40); },
         AnalysisStatus::singular, "Singular matrix in routine LU_decomp."},
        {"one_simple_support", [](Model& m) { add_support(m, 40); }, AnalysisStatus::unstable, nullptr},
        {"no_resolution", [](Model& m) { add_support(m, 0); add_support(m, L); m.resolution = 0; },
         AnalysisStatus::bad_grid, bad_grid_text},
        {"resolution_too_high", [](Model& m) { add_support(m, 0); add_support(m, L); m.resolution = 200001; },
         AnalysisStatus::bad_grid, bad_grid_text},
    };
    for (const Case& c : cases) {
        auto m = beam();
        add_point(*m, 10, 50);
        c.build(*m);
        // Markers: a run that is refused must leave the earlier results as they were.
        m->bending_moment[2] = 77;
        m->deflection_ei[2] = 77;
        ScriptedMessages msgs;
        EXPECT_EQ(run_analysis(*m, msgs, AnalysisScope::full), c.status) << c.name;
        if (c.message) {
            ASSERT_EQ(msgs.shown.size(), 1u) << c.name;
            EXPECT_EQ(msgs.shown[0].text, c.message) << c.name;
        } else {
            EXPECT_TRUE(msgs.shown.empty()) << c.name;
        }
        EXPECT_EQ(m->bending_moment[2], 77) << c.name;
        EXPECT_EQ(m->deflection_ei[2], 77) << c.name;
        EXPECT_FALSE(results_complete(c.status));
    }
}

TEST(Analysis, ReactionsOnlyComputeNoResponse)
{
    auto m = beam();
    add_support(*m, 0);
    add_support(*m, L);
    add_point(*m, 10, 50);
    m->resolution = 0; // not needed for the reactions
    m->bending_moment[3] = 5;
    ScriptedMessages msgs;
    ASSERT_EQ(run_analysis(*m, msgs, AnalysisScope::reactions), AnalysisStatus::ok);
    // The central load of 10 splits evenly, and the marker shows that no moments were written.
    EXPECT_NEAR(m->eq_rhs[1], 5, 1e-12);
    EXPECT_EQ(m->bending_moment[3], 5);
}

} // namespace
