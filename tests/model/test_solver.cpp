/*
 * Checks the beam solver stage by stage: the ordering of supports, the assembled terms, and the
 * reactions left in eq_rhs after factoring and back-substitution. Tests fill a Model with supports
 * and loads, then run build_support_list, assemble_equations, LU_decomp and LU_backsub in that
 * order, either through solve or by hand when an intermediate state matters. The Model carries the
 * state between stages, and LU_backsub replaces the right-hand side in eq_rhs with the solution.
 * That solution starts at index 1, with one moment per cantilever first and then the support
 * forces in list order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/analysis.h"
#include "model/model.h"
#include "model/solver.h"
#include "support.h"

namespace {

// The beam comes back without supports or loads, so a test adds both before solving.
std::unique_ptr<Model> beam(double length = 100.0)
{
    auto m = std::make_unique<Model>();
    set_beam(*m, length);
    return m;
}

// The fatal assertion leaves only this helper, so after a failed decomposition the calling test
// still runs on and reads an eq_rhs that was never back-substituted.
void solve(Model& m)
{
    ScriptedMessages msgs;
    build_support_list(m);
    assemble_equations(m);
    ASSERT_EQ(LU_decomp(m, msgs), SolveStatus::ok);
    LU_backsub(m);
    EXPECT_TRUE(msgs.shown.empty());
}

// --- Support list -----------------------------------------------------------

struct ListCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::pair<double, const char*>> supports; // in order of entry
    std::vector<int> removed;                             // support slots removed
    std::vector<double> listed_x;
    // Slot numbers count from 1 in order of entry, so they show which entered support landed in
    // each listed place.
    std::vector<int> listed_feature;
    int cantilevers;
};

class SupportList : public ::testing::TestWithParam<ListCase> {};

TEST_P(SupportList, OrderAndCount)
{
    const ListCase& c = GetParam();
    auto m = beam();
    for (auto [x, type] : c.supports) add_support(*m, x, type);
    // A position of -1 marks a slot as removed. The other slots keep their numbers: removing slot
    // 2 of three leaves features 1 and 3.
    for (int s : c.removed) m->support_loc[s] = -1.0;
    build_support_list(*m);
    // Fatal on mismatch, because the loop below indexes the solver's arrays by the expected
    // length.
    ASSERT_EQ(m->solver_support_count, static_cast<int>(c.listed_x.size()));
    EXPECT_EQ(m->cantilever_count, c.cantilevers);
    for (size_t k = 0; k < c.listed_x.size(); ++k) {
        EXPECT_EQ(m->solver_support_x[k + 1], c.listed_x[k]) << k;
        EXPECT_EQ(m->solver_support_feature[k + 1], c.listed_feature[k]) << k;
    }
}

// Simple supports keep their entry order, while a cantilever at the left end goes first and one at
// the right end last. Entering 30, 0 (cant), 100 (cant), 60 therefore lists 0, 30, 60, 100 from
// slots 2, 1, 4, 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SupportList,
    ::testing::Values(
        ListCase{"entry_order_not_position", {{100, "simp"}, {0, "simp"}, {50, "simp"}}, {}, {100, 0, 50}, {1, 2, 3}, 0},
        ListCase{"cantilever_moved_first", {{40, "simp"}, {0, "cant"}, {100, "simp"}}, {}, {0, 40, 100}, {2, 1, 3}, 1},
        ListCase{"second_cantilever_stays_last",
                 {{30, "simp"}, {0, "cant"}, {100, "cant"}, {60, "simp"}}, {}, {0, 30, 60, 100}, {2, 1, 4, 3}, 2},
        ListCase{"removed_never_listed", {{0, "simp"}, {50, "simp"}, {100, "simp"}}, {2}, {0, 100}, {1, 3}, 0},
        ListCase{"fixed_ends_entered_right_first", {{100, "cant"}, {50, "simp"}, {0, "cant"}}, {}, {0, 50, 100},
                 {3, 2, 1}, 2}),
    [](const ::testing::TestParamInfo<ListCase>& i) { return i.param.name; });

// --- Reactions ----------------------------------------------------------------

TEST(Reactions, SimplySupportedPointLoadEitherEntryOrder)
{
    // The reactions are 300 * 70 / 100 = 210 at the left and 90 at the right. They follow entry
    // order, so the second beam has them swapped.
    const double L = 100, P = 300, a = 30;
    auto m = beam(L);
    add_support(*m, 0);
    add_support(*m, L);
    add_point(*m, P, a);
    solve(*m);
    EXPECT_NEAR(m->eq_rhs[1], P * (L - a) / L, 1e-9);
    EXPECT_NEAR(m->eq_rhs[2], P * a / L, 1e-9);

    auto r = beam(L);
    add_support(*r, L);
    add_support(*r, 0);
    add_point(*r, P, a);
    solve(*r);
    EXPECT_NEAR(r->eq_rhs[1], P * a / L, 1e-9);
    EXPECT_NEAR(r->eq_rhs[2], P * (L - a) / L, 1e-9);
}

TEST(Reactions, CantileverPointLoad)
{
    const double P = 250, a = 40;
    auto m = beam();
    add_support(*m, 0, "cant");
    add_point(*m, P, a);
    solve(*m);
    EXPECT_EQ(m->cantilever_count, 1);
    EXPECT_NEAR(m->eq_rhs[2], P, 1e-9);
    EXPECT_NEAR(m->eq_rhs[1], P * a, 1e-9); // counterclockwise end moment
}

TEST(Reactions, RemovedDistributedLoadAddsNothing)
{
    auto m = beam();
    add_support(*m, 0);
    add_support(*m, 100);
    add_point(*m, 100, 50);
    const int d = add_dist(*m, 20, 20, 0, 0); // removed, and degenerate: must not poison the sums
    // Slot numbers start at 1, so this is the first distributed load.
    ASSERT_EQ(d, 1);
    solve(*m);
    EXPECT_DOUBLE_EQ(m->eq_rhs[1], 50);
    EXPECT_DOUBLE_EQ(m->eq_rhs[2], 50);
}

TEST(Reactions, MomentAtSupportAddsNothingToItsDeflectionTerm)
{
    auto m = beam();
    add_support(*m, 0);
    add_support(*m, 50);
    add_support(*m, 100);
    add_moment(*m, 1000, 50);
    build_support_list(*m);
    assemble_equations(*m);
    // The term grows with the square of the distance from the moment to the support: zero at x =
    // 50, and -1000 * 50^2 / 2 = -1250000 at x = 100.
    EXPECT_EQ(m->support_defl_term[2], 0.0);
    EXPECT_NEAR(m->support_defl_term[3], -1000 * 50 * 50 / 2.0, 1e-9);
}

TEST(Reactions, AntisymmetricDistributedLoadHasFiniteMoment)
{
    // w from +w to -w over the whole span: no resultant, a pure couple of
    // w L^2 / 6 (clockwise), carried by R1 = -R2 = w L / 6.
    const double L = 100, w = 3;
    auto m = beam(L);
    add_support(*m, 0);
    add_support(*m, L);
    add_dist(*m, 0, L, w, -w);
    solve(*m);
    // With no resultant, a centroid found by dividing by it would not be finite.
    ASSERT_TRUE(std::isfinite(m->eq_rhs[1]));
    EXPECT_NEAR(m->eq_rhs[1], w * L / 6, 1e-9);
    EXPECT_NEAR(m->eq_rhs[2], -w * L / 6, 1e-9);
}

TEST(Reactions, TwentySupportsWithTwoFixedEndsSolve)
{
    // 22 unknowns: the most the tables can hold. Uniform load: total
    // reaction wL, symmetric about mid-span.
    const double L = 190, w = 2;
    auto m = beam(L);
    add_support(*m, 0, "cant");
    add_support(*m, L, "cant");
    for (int k = 1; k <= 18; ++k) add_support(*m, 10.0 * k);
    add_dist(*m, 0, L, w, w);
    solve(*m);
    ASSERT_EQ(m->solver_support_count, 20);
    ASSERT_EQ(m->cantilever_count, 2);
    double total = 0;
    // Entries 1 and 2 are the end moments, so the forces start at 3.
    for (int k = 3; k <= 22; ++k) total += m->eq_rhs[k];
    EXPECT_NEAR(total, w * L, 1e-6);
    EXPECT_NEAR(m->eq_rhs[1], -m->eq_rhs[2], 1e-6 * std::fabs(m->eq_rhs[1]));
}

TEST(Reactions, SingularMatrixShowsMessageAndStops)
{
    // Two simple supports at one place: the moment equation is all zeros.
    auto m = beam();
    add_support(*m, 50);
    add_support(*m, 50);
    add_point(*m, 10, 20);
    // The stages are run by hand because solve insists on a successful decomposition.
    ScriptedMessages msgs;
    build_support_list(*m);
    assemble_equations(*m);
    EXPECT_EQ(LU_decomp(*m, msgs), SolveStatus::singular);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Singular matrix in routine LU_decomp.");
    EXPECT_EQ(msgs.shown[0].title, "Spanlox");
    EXPECT_EQ(msgs.shown[0].buttons, MessageButtons::ok);
}

TEST(Reactions, RightHandSideOfTheCallersOwnIsSolvedAsGiven)
{
    // The solution is refined against the equations as assembled; a
    // right-hand side put in after the decomposition has no such copy and
    // must come out as the factors solve it, not pulled towards the loads'.
    auto m = beam();
    add_support(*m, 0);
    add_support(*m, 40);
    add_support(*m, 100);
    add_point(*m, 500, 70);
    build_support_list(*m);
    assemble_equations(*m);
    // Taken before LU_decomp, since the residuals below need the assembled coefficients and not
    // the factors.
    const auto A = m->eq_matrix;
    ScriptedMessages msgs;
    ASSERT_EQ(LU_decomp(*m, msgs), SolveStatus::ok);
    const double b[4] = {0, 3.0, -250.0, 7.0e4};
    for (int i = 1; i <= 3; ++i) m->eq_rhs[i] = b[i];
    LU_backsub(*m);
    for (int i = 1; i <= 3; ++i) {
        // The rows differ widely in size, so each residual is judged against the sum of the
        // magnitudes that went into it.
        double r = b[i], scale = std::fabs(b[i]);
        for (int j = 1; j <= 3; ++j) {
            r -= A[i][j] * m->eq_rhs[j];
            scale += std::fabs(A[i][j] * m->eq_rhs[j]);
        }
        EXPECT_NEAR(r, 0.0, 1e-12 * scale) << "row " << i;
    }
}

TEST(Reactions, PivotingSurvivesZeroLeadingEntries)
{
    // Mode 1 has A(1,1) = 0: the decomposition must pivot past it.
    auto m = beam();
    add_support(*m, 0, "cant");
    add_support(*m, 60);
    add_support(*m, 100);
    add_point(*m, 500, 80);
    solve(*m);
    // Four unknowns exceed what statics alone can fix, so the test checks force and moment balance
    // instead of single values.
    EXPECT_NEAR(m->eq_rhs[2] + m->eq_rhs[3] + m->eq_rhs[4], 500, 1e-9);
    // Moments about x = 0: M0 + 60 R2 + 100 R3 = 500 * 80
    EXPECT_NEAR(m->eq_rhs[1] + 60 * m->eq_rhs[3] + 100 * m->eq_rhs[4], 500 * 80.0, 1e-6);
}

} // namespace
