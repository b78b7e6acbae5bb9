// The engine against an exact reference of its own kind of beam.
//
// The reference (reference_beam.h) is a stiffness-method solution with a
// node at every support, load point and load end, exact for these loads.
// It is first checked against closed forms and against itself (extra nodes
// change nothing; slope and deflection are continuous at every node; the
// reactions balance the loads). The engine then meets it on seeded batches
// of random beams of every kind: up to 50 point loads, 50 linearly varying
// loads, 50 moments and 20 supports, no, one (at either end) or two fixed
// ends, English and metric sizes, light and heavy loads, supports close
// together and moments between grid points.
//
// Three more batches hold the beams on which an integration bound to the
// grid goes wrong: the first two supports entered close together between
// grid points (the slope found between them is carried to the far end),
// every table full with everything between grid points (a kink inside an
// interval), and a fixed end with 15 to 20 spans (nothing holds the
// integration from the fixed end).
//
// Accuracy is relative to the largest magnitude of each quantity on the
// beam. Reactions, end moments and the moment are exact sums and must agree
// to 1e-9. Slope and deflection are integrated exactly for that moment, to
// rounding: 1e-4 at 10,000 intervals and 1e-5 at 200,000, wherever the
// supports stand. Supports closer than three grid intervals leave the grid
// nothing to resolve: those beams have no slope or deflection target.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/analysis.h"
#include "model/model.h"
#include "model/response.h"
#include "model/solver.h"
#include "reference_beam.h"
#include "support.h"

namespace {

using reference::Beam;
using reference::ReferenceBeam;
using reference::ReferenceStatus;
using reference::Side;

// ---------------------------------------------------------------------------
// The reference against closed forms (E I = 1, y upward).

struct Expected {
    double x;
    Side side;
    double moment, slope, deflection;
};

struct ClosedForm {
    std::string name;
    Beam beam;
    std::vector<double> reactions;   // per support, upward
    std::vector<double> end_moments; // per support, counterclockwise; 0 for simple
    std::vector<Expected> values;
};

void PrintTo(const ClosedForm& c, std::ostream* os) { *os << c.name; }

std::vector<ClosedForm> closed_forms()
{
    const double L = 10, P = 3, w = 2, C = 5, a = 3, b = L - a;
    std::vector<ClosedForm> cases;

    { // Simple beam, point load at a: left of the load y = -P b x (L^2 - b^2 - x^2) / 6L.
        auto left = [&](double x) {
            return Expected{x, Side::right, P * b * x / L, -P * b * (L * L - b * b - 3 * x * x) / (6 * L),
                            -P * b * x * (L * L - b * b - x * x) / (6 * L)};
        };
        cases.push_back({"simple_point_load", {L, {{P, a}}, {}, {}, {{0, false}, {L, false}}},
                         {P * b / L, P * a / L}, {0, 0}, {left(0), left(1), left(a)}});
    }
    { // Two equal spans l under w: each span a propped cantilever, fixed over the middle.
        const double l = L / 2;
        auto span = [&](double x) {
            return Expected{x, Side::right, 3 * w * l * x / 8 - w * x * x / 2,
                            -w * (l * l * l - 9 * l * x * x + 8 * x * x * x) / 48,
                            -w * x * (l * l * l - 3 * l * x * x + 2 * x * x * x) / 48};
        };
        cases.push_back({"two_spans_uniform", {L, {}, {{0, L, w, w}}, {}, {{0, false}, {l, false}, {L, false}}},
                         {3 * w * L / 16, 5 * w * L / 8, 3 * w * L / 16}, {0, 0, 0},
                         {span(l / 2), span(0.3 * l), span(l)}});
    }
    { // Propped cantilever, fixed at 0, prop at L, uniform w; xi = L - x from the prop.
        auto at = [&](double x) {
            const double xi = L - x;
            return Expected{x, Side::right, -w * L * L / 8 + 5 * w * L * x / 8 - w * x * x / 2,
                            w * (L * L * L - 9 * L * xi * xi + 8 * xi * xi * xi) / 48,
                            -w * xi * (L * L * L - 3 * L * xi * xi + 2 * xi * xi * xi) / 48};
        };
        cases.push_back({"propped_cantilever_uniform", {L, {}, {{0, L, w, w}}, {}, {{0, true}, {L, false}}},
                         {5 * w * L / 8, 3 * w * L / 8}, {w * L * L / 8, 0}, {at(0), at(L / 2), at(0.8 * L)}});
    }
    { // Fixed at both ends, uniform w: y = -w x^2 (L - x)^2 / 24.
        auto at = [&](double x) {
            return Expected{x, Side::right, -w * L * L / 12 + w * L * x / 2 - w * x * x / 2,
                            -w * x * (L - x) * (L - 2 * x) / 12, -w * x * x * (L - x) * (L - x) / 24};
        };
        cases.push_back({"fixed_fixed_uniform", {L, {}, {{0, L, w, w}}, {}, {{0, true}, {L, true}}},
                         {w * L / 2, w * L / 2}, {w * L * L / 12, -w * L * L / 12}, {at(0.3 * L), at(L / 2), at(L)}});
    }
    { // Simple beam, couple C at a: R1 = C / L; y = R1 x^3/6 - C <x - a>^2 / 2 + c1 x.
        const double R1 = C / L;
        const double c1 = (C * b * b / 2 - R1 * L * L * L / 6) / L;
        auto at = [&](double x, Side side) {
            const double beyond = x > a || (x == a && side == Side::right) ? 1.0 : 0.0;
            const double t = x > a ? x - a : 0.0;
            return Expected{x, side, R1 * x - beyond * C, R1 * x * x / 2 - C * t + c1,
                            R1 * x * x * x / 6 - C * t * t / 2 + c1 * x};
        };
        cases.push_back({"simple_couple", {L, {}, {}, {{C, a}}, {{0, false}, {L, false}}}, {R1, -R1}, {0, 0},
                         {at(1, Side::right), at(a, Side::left), at(a, Side::right), at(8, Side::right)}});
    }
    { // Cantilever fixed at 0, load falling from w at the wall to 0 at the tip.
        auto at = [&](double x) {
            const double r = L - x;
            return Expected{x, Side::right, -w * r * r * r / (6 * L),
                            -w * (L * L * L * L - r * r * r * r) / (24 * L),
                            -w * (r * r * r * r * r - 5 * L * L * L * L * r + 4 * L * L * L * L * L) / (120 * L)};
        };
        cases.push_back({"cantilever_falling_load", {L, {}, {{0, L, w, 0}}, {}, {{0, true}}}, {w * L / 2},
                         {w * L * L / 6}, {at(0.4 * L), at(L)}});
    }
    { // Cantilever fixed at L, point load at the free end x = 0.
        auto at = [&](double x) {
            return Expected{x, Side::right, -P * x, -P * (3 * x * x - 3 * L * L) / 6,
                            -P * (2 * L * L * L - 3 * L * L * x + x * x * x) / 6};
        };
        cases.push_back({"cantilever_fixed_right", {L, {{P, 0}}, {}, {}, {{L, true}}}, {P}, {-P * L},
                         {at(0), at(0.25 * L), at(L)}});
    }
    { // Simple beam, load rising from 0 at x = 0 to w at L.
        auto at = [&](double x) {
            return Expected{x, Side::right, w * L * x / 6 - w * x * x * x / (6 * L),
                            -w * (7 * L * L * L * L - 30 * L * L * x * x + 15 * x * x * x * x) / (360 * L),
                            -w * x * (7 * L * L * L * L - 10 * L * L * x * x + 3 * x * x * x * x) / (360 * L)};
        };
        cases.push_back({"simple_rising_load", {L, {}, {{0, L, 0, w}}, {}, {{0, false}, {L, false}}},
                         {w * L / 6, w * L / 3}, {0, 0}, {at(L / 2), at(0.7 * L), at(L)}});
    }
    return cases;
}

class ReferenceClosedForm : public ::testing::TestWithParam<ClosedForm> {};

TEST_P(ReferenceClosedForm, MatchesTextbook)
{
    const ClosedForm& c = GetParam();
    ReferenceBeam ref;
    ASSERT_EQ(ref.solve(c.beam), ReferenceStatus::ok);
    double force_scale = 0, moment_scale = 0, slope_scale = 0, deflection_scale = 0;
    for (double r : c.reactions) force_scale = std::max(force_scale, std::fabs(r));
    for (double r : c.end_moments) moment_scale = std::max(moment_scale, std::fabs(r));
    for (const Expected& e : c.values) {
        moment_scale = std::max(moment_scale, std::fabs(e.moment));
        slope_scale = std::max(slope_scale, std::fabs(e.slope));
        deflection_scale = std::max(deflection_scale, std::fabs(e.deflection));
    }
    const double tol = 1e-14;
    for (size_t k = 0; k < c.reactions.size(); ++k) {
        EXPECT_NEAR(static_cast<double>(ref.reaction(k)), c.reactions[k], tol * force_scale) << "support " << k;
        EXPECT_NEAR(static_cast<double>(ref.end_moment(k)), c.end_moments[k], tol * moment_scale) << "support " << k;
    }
    for (const Expected& e : c.values) {
        const reference::Response r = ref.at(e.x, e.side);
        EXPECT_NEAR(static_cast<double>(r.moment), e.moment, tol * moment_scale) << "x = " << e.x;
        EXPECT_NEAR(static_cast<double>(r.slope), e.slope, tol * slope_scale) << "x = " << e.x;
        EXPECT_NEAR(static_cast<double>(r.deflection), e.deflection, tol * deflection_scale) << "x = " << e.x;
    }
}

INSTANTIATE_TEST_SUITE_P(Beams, ReferenceClosedForm, ::testing::ValuesIn(closed_forms()),
                         [](const ::testing::TestParamInfo<ClosedForm>& i) { return i.param.name; });

TEST(ReferenceBeamInput, RefusesWhatIsNoBeam)
{
    ReferenceBeam ref;
    EXPECT_EQ(ref.solve({10, {{1, 11}}, {}, {}, {{0, false}, {10, false}}}), ReferenceStatus::bad_beam);
    EXPECT_EQ(ref.solve({10, {}, {{4, 4, 1, 1}}, {}, {{0, false}, {10, false}}}), ReferenceStatus::bad_beam);
    EXPECT_EQ(ref.solve({10, {{1, 5}}, {}, {}, {{3, false}, {3, false}}}), ReferenceStatus::bad_beam);
    EXPECT_EQ(ref.solve({10, {{1, 5}}, {}, {}, {{3, false}}}), ReferenceStatus::unstable);
    EXPECT_EQ(ref.solve({10, {{1, 5}}, {}, {}, {}}), ReferenceStatus::unstable);
}

// ---------------------------------------------------------------------------
// Random beams.

enum class Placement {
    on_grid,           // supports and moments on grid points
    moments_off_grid,  // supports on grid points, moments anywhere
    supports_off_grid, // supports anywhere (at least three intervals apart), moments on grid points
    all_off_grid,      // both anywhere
    close_supports,    // some supports a few millionths of the length to three intervals apart
    // Beams where a grid-bound integration goes wrong:
    close_first_pair,  // the first two supports entered, between grid points, 1/400 to 1/10 of the length apart
    many_kinks,        // every table full, supports, loads and moments between grid points
    long_fixed_end,    // a fixed end and 15 to 20 spans, supports on grid points
};

const char* placement_name(Placement p)
{
    switch (p) {
    case Placement::on_grid: return "OnGrid";
    case Placement::moments_off_grid: return "MomentsOffGrid";
    case Placement::supports_off_grid: return "SupportsOffGrid";
    case Placement::all_off_grid: return "AllOffGrid";
    case Placement::close_supports: return "CloseSupports";
    case Placement::close_first_pair: return "CloseFirstPair";
    case Placement::many_kinks: return "ManyKinks";
    case Placement::long_fixed_end: return "LongFixedEnd";
    }
    return "?";
}

void PrintTo(Placement p, std::ostream* os) { *os << placement_name(p); }

bool supports_on_grid(Placement p)
{
    return p == Placement::on_grid || p == Placement::moments_off_grid || p == Placement::long_fixed_end;
}
bool moments_on_grid(Placement p) { return p == Placement::on_grid || p == Placement::supports_off_grid; }

enum class Ends { none, left, right, both };
constexpr int end_kinds = 4;

const char* ends_name(Ends e)
{
    switch (e) {
    case Ends::none: return "no fixed end";
    case Ends::left: return "fixed at 0";
    case Ends::right: return "fixed at L";
    case Ends::both: return "fixed at both";
    }
    return "?";
}

struct RandomBeam {
    Beam beam; // supports in order of entry
    Ends ends = Ends::none;
    bool metric = false;
    bool heavy = false;
    std::vector<char> entry_order; // 'p', 'd', 'c', 's': the kinds in order of entry
    double min_support_gap = 0;    // over the length
};

// Distinct node positions stay this far apart (relative to L), or coincide,
// so the reference keeps its precision; the close supports go down to twice it.
constexpr double node_separation = 1e-6;
constexpr double closest_supports = 2e-6;

class Generator {
public:
    Generator(Placement placement, int resolution, unsigned seed) : placement_(placement), N_(resolution), rng_(seed) {}

    RandomBeam make(int index)
    {
        RandomBeam r;
        // Every 16 consecutive beams cover each end kind, unit system and
        // weight together; any 4 consecutive ones cover every end kind.
        const int combo = (index * 5) % 16;
        r.ends = static_cast<Ends>(combo % end_kinds);
        // The shooting routine alone; a fixed end at 0, at L or at both.
        if (placement_ == Placement::close_first_pair) r.ends = Ends::none;
        if (placement_ == Placement::long_fixed_end) r.ends = static_cast<Ends>(1 + combo % 3);
        r.metric = (combo / 4) % 2 == 1;
        r.heavy = combo / 8 == 1;
        L_ = r.metric ? uniform(1.0, 30.0) : uniform(60.0, 1200.0);
        dx_ = L_ / N_;
        r.beam.length = L_;
        nodes_ = {0.0, L_};

        const double P0 = (r.metric ? 4000.0 : 1000.0) * (r.heavy ? 1e3 : 1e-4);
        const double w0 = P0 * 10.0 / L_;
        const double C0 = P0 * L_ / 10.0;

        place_supports(r);
        const bool full = placement_ == Placement::many_kinks;
        const int np = full ? max_point_loads : count(max_point_loads);
        const int nd = full ? max_dist_loads : count(max_dist_loads);
        int nc = full ? max_moments : count(max_moments);
        if (np + nd + nc == 0) nc = 1;
        for (int i = 0; i < nc; ++i) r.beam.couples.push_back({magnitude(C0), couple_position(r)});
        for (int i = 0; i < np; ++i) r.beam.points.push_back({magnitude(P0), point_position(r)});
        for (int i = 0; i < nd; ++i) r.beam.linear.push_back(linear_load(w0));

        for (size_t i = 0; i < r.beam.points.size(); ++i) r.entry_order.push_back('p');
        for (size_t i = 0; i < r.beam.linear.size(); ++i) r.entry_order.push_back('d');
        for (size_t i = 0; i < r.beam.couples.size(); ++i) r.entry_order.push_back('c');
        for (size_t i = 0; i < r.beam.supports.size(); ++i) r.entry_order.push_back('s');
        std::shuffle(r.entry_order.begin(), r.entry_order.end(), rng_);

        std::vector<double> xs;
        for (const auto& s : r.beam.supports) xs.push_back(s.x);
        std::sort(xs.begin(), xs.end());
        r.min_support_gap = std::numeric_limits<double>::infinity();
        for (size_t i = 1; i < xs.size(); ++i) r.min_support_gap = std::min(r.min_support_gap, (xs[i] - xs[i - 1]) / L_);
        return r;
    }

private:
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return uniform(0.0, 1.0) < p; }

    // Up to the table's capacity, often the full table, sometimes none.
    int count(int capacity)
    {
        const double r = uniform(0.0, 1.0);
        if (r < 0.15) return capacity;
        if (r < 0.25) return 0;
        return integer(1, capacity);
    }

    double magnitude(double scale) { return (chance(0.3) ? -1.0 : 1.0) * scale * uniform(0.05, 1.0); }

    double grid(int k) const { return k * dx_; }

    // Clear of every grid point by at least a twentieth of a step.
    bool between_grid_points(double x) const
    {
        const double steps = x / dx_;
        return std::fabs(steps - std::nearbyint(steps)) > 0.05;
    }

    bool spaced(double x) const
    {
        for (double n : nodes_)
            if (n != x && std::fabs(n - x) < node_separation * L_) return false;
        return true;
    }

    double take(double x)
    {
        nodes_.push_back(x);
        return x;
    }

    double free_position()
    {
        for (;;) {
            const double x = uniform(0.0, L_);
            if (spaced(x)) return take(x);
        }
    }

    double grid_position()
    {
        for (;;) {
            const double x = grid(integer(0, N_));
            if (spaced(x)) return take(x);
        }
    }

    const reference::Support& any_support(const RandomBeam& r)
    {
        return r.beam.supports[static_cast<size_t>(integer(0, static_cast<int>(r.beam.supports.size()) - 1))];
    }

    bool support_fits(const RandomBeam& r, double x, double min_gap) const
    {
        if (!(x >= 0.0 && x <= L_) || !spaced(x)) return false;
        for (const auto& s : r.beam.supports)
            if (std::fabs(s.x - x) < min_gap) return false;
        return true;
    }

    void place_supports(RandomBeam& r)
    {
        auto& sup = r.beam.supports;
        if (r.ends == Ends::left || r.ends == Ends::both) sup.push_back({0.0, true});
        if (r.ends == Ends::right || r.ends == Ends::both) sup.push_back({L_, true});
        const int fixed = static_cast<int>(sup.size());
        const int least = fixed == 0 ? 2 : 0;
        int simple = chance(0.2) ? max_supports - fixed : integer(least, max_supports - fixed);
        if (placement_ == Placement::many_kinks) simple = max_supports - fixed;
        if (placement_ == Placement::long_fixed_end) simple = integer(r.ends == Ends::both ? 14 : 15, max_supports - fixed);
        const double three = 3.0 * dx_;

        int placed = 0;
        // Supports entered first, before the shuffle of the others: the two
        // the shooting routine starts from.
        int leading = 0;
        if (placement_ == Placement::close_first_pair) {
            for (;;) {
                const double gap = L_ * std::exp(uniform(std::log(1.0 / 400.0), std::log(0.1)));
                const double first = uniform(0.0, L_);
                const double second = first + (chance(0.5) ? gap : -gap);
                if (!between_grid_points(first) || !between_grid_points(second)) continue;
                if (!support_fits(r, first, three) || !support_fits(r, second, three)) continue;
                sup.push_back({take(first), false});
                sup.push_back({take(second), false});
                break;
            }
            placed = leading = 2;
        } else if (placement_ == Placement::many_kinks && fixed == 0) {
            while (placed < 2) {
                const double x = grid(integer(0, N_));
                if (!support_fits(r, x, three)) continue;
                sup.push_back({take(x), false});
                ++placed;
            }
            leading = 2;
        }
        if (placement_ == Placement::close_supports) {
            // A few close pairs: next to a fixed end, next to another support
            // or on their own.
            const int pairs = std::min(integer(1, 3), (simple + 1) / 2 + fixed);
            for (int p = 0; p < pairs && placed < simple; ++p) {
                for (;;) {
                    double anchor = 0;
                    bool new_anchor = true;
                    if (!sup.empty() && chance(0.4)) {
                        anchor = any_support(r).x;
                        new_anchor = false;
                    } else {
                        anchor = uniform(0.0, L_);
                        if (!support_fits(r, anchor, closest_supports * L_)) continue;
                    }
                    if (new_anchor && placed + 2 > simple) continue;
                    const double gap = L_ * std::exp(uniform(std::log(closest_supports), std::log(0.999 * three / L_)));
                    const double partner = anchor + (chance(0.5) ? gap : -gap);
                    if (!support_fits(r, partner, closest_supports * L_)) continue;
                    if (new_anchor) {
                        sup.push_back({take(anchor), false});
                        ++placed;
                    }
                    sup.push_back({take(partner), false});
                    ++placed;
                    break;
                }
            }
        }
        while (placed < simple) {
            double x = 0;
            double min_gap = three;
            if (supports_on_grid(placement_)) {
                x = grid(integer(0, N_));
            } else {
                x = chance(0.05) ? (chance(0.5) ? 0.0 : L_) : uniform(0.0, L_);
                if (placement_ == Placement::close_supports) min_gap = closest_supports * L_;
            }
            if (!support_fits(r, x, min_gap)) continue;
            sup.push_back({take(x), false});
            ++placed;
        }
        // Any order of entry, except that the fixed end at 0 comes before the
        // one at L, as the support dialog requires.
        std::shuffle(sup.begin() + leading, sup.end(), rng_);
        if (r.ends == Ends::both) {
            auto left = std::find_if(sup.begin(), sup.end(), [](const auto& s) { return s.fixed && s.x == 0.0; });
            auto right = std::find_if(sup.begin(), sup.end(), [&](const auto& s) { return s.fixed && s.x == L_; });
            if (right < left) std::iter_swap(left, right);
        }
    }

    double couple_position(const RandomBeam& r)
    {
        if (moments_on_grid(placement_)) return grid_position();
        const double u = uniform(0.0, 1.0);
        if (u < 0.05) return take(chance(0.5) ? 0.0 : L_);
        if (u < 0.15) return take(any_support(r).x);
        return free_position();
    }

    double point_position(const RandomBeam& r)
    {
        const double u = uniform(0.0, 1.0);
        if (u < 0.04) return take(chance(0.5) ? 0.0 : L_);
        if (u < 0.12) return take(any_support(r).x);
        return free_position();
    }

    reference::LinearLoad linear_load(double w0)
    {
        double a = 0, b = L_;
        if (!chance(0.1)) {
            a = free_position();
            do b = free_position();
            while (b == a);
            if (b < a) std::swap(a, b);
        }
        double w1 = magnitude(w0), w2 = magnitude(w0);
        const double u = uniform(0.0, 1.0);
        if (u < 0.2)
            w2 = w1;
        else if (u < 0.35)
            w1 = 0;
        else if (u < 0.5)
            w2 = 0;
        else if (u < 0.6)
            w2 = -w1;
        return {a, b, w1, w2};
    }

    Placement placement_;
    int N_;
    std::mt19937 rng_;
    double L_ = 0, dx_ = 0;
    std::vector<double> nodes_;
};

// The model the windows would build for this beam, features in their order
// of entry. Support slot k is beam.supports[k - 1].
std::unique_ptr<Model> engine_model(const RandomBeam& r, int resolution)
{
    auto m = std::make_unique<Model>();
    set_beam(*m, r.beam.length, resolution);
    set_section(*m, 1.0f, 1.0f, 1.0f);
    m->metric = r.metric;
    size_t p = 0, d = 0, c = 0, s = 0;
    for (char kind : r.entry_order) {
        switch (kind) {
        case 'p': add_point(*m, r.beam.points[p].P, r.beam.points[p].a); ++p; break;
        case 'd': {
            const auto& l = r.beam.linear[d++];
            add_dist(*m, l.a, l.b, l.w1, l.w2);
            break;
        }
        case 'c': add_moment(*m, r.beam.couples[c].M, r.beam.couples[c].a); ++c; break;
        case 's': add_support(*m, r.beam.supports[s].x, r.beam.supports[s].fixed ? "cant" : "simp"); ++s; break;
        }
    }
    return m;
}

// ---------------------------------------------------------------------------
// Comparison of one beam.

enum Quantity { reactions, end_moments, moment, slope, deflection, quantity_count };
const char* quantity_names[quantity_count] = {"reactions", "end moments", "moment", "slope", "deflection"};

constexpr double not_applicable = -1.0;

struct BeamErrors {
    std::array<double, quantity_count> error{not_applicable, not_applicable, not_applicable, not_applicable,
                                             not_applicable};
    std::array<double, quantity_count> where{}; // x/L of the worst point, or the support's
    std::string fault;                          // anything but a number: status, layout, bits
};

double relative(double err, double scale)
{
    if (scale > 0) return err / scale;
    return err == 0 ? 0.0 : std::numeric_limits<double>::infinity();
}

// The engine's solution for support k of beam.supports: its force and end
// moment, read through the support list and the layout of eq_rhs.
struct EngineReactions {
    std::vector<double> force, end_moment;
    std::string fault;
};

EngineReactions engine_reactions(const Model& m, const Beam& beam, const double* solution)
{
    EngineReactions e;
    const size_t ns = beam.supports.size();
    e.force.assign(ns, std::numeric_limits<double>::quiet_NaN());
    e.end_moment.assign(ns, 0.0);
    int fixed = 0;
    for (const auto& s : beam.supports) fixed += s.fixed ? 1 : 0;
    if (m.solver_support_count != static_cast<int>(ns) || m.cantilever_count != fixed) {
        e.fault = "support list has " + std::to_string(m.solver_support_count) + " supports, " +
                  std::to_string(m.cantilever_count) + " fixed";
        return e;
    }
    const int cc = m.cantilever_count;
    for (int k = 1; k <= m.solver_support_count; ++k) {
        const int slot = feature_ref(m, m.solver_support_feature[static_cast<size_t>(k)]).slot;
        if (slot < 1 || slot > static_cast<int>(ns)) {
            e.fault = "support list names no support";
            return e;
        }
        const size_t j = static_cast<size_t>(slot - 1);
        e.force[j] = solution[cc + k];
        if (beam.supports[j].fixed) {
            // Mode 1: eq_rhs(1); mode 2: eq_rhs(1) for the first listed, eq_rhs(2) for the last.
            e.end_moment[j] = (cc == 2 && k == m.solver_support_count) ? solution[2] : solution[1];
        }
    }
    return e;
}

// force_floor: couples alone need no reaction, and then the beam's largest
// moment over its length stands in for the size of its forces.
void compare_reactions(const EngineReactions& e, const Beam& beam, const ReferenceBeam& ref, double force_floor,
                       BeamErrors& out)
{
    if (!e.fault.empty()) {
        out.fault = e.fault;
        return;
    }
    double rmax = force_floor, cmax = 0, rerr = 0, cerr = 0;
    bool any_fixed = false;
    for (size_t k = 0; k < beam.supports.size(); ++k) {
        rmax = std::max(rmax, static_cast<double>(std::fabs(ref.reaction(k))));
        cmax = std::max(cmax, static_cast<double>(std::fabs(ref.end_moment(k))));
    }
    for (size_t k = 0; k < beam.supports.size(); ++k) {
        const double fe = static_cast<double>(std::fabs(e.force[k] - ref.reaction(k)));
        if (!(fe <= rerr)) {
            rerr = std::isnan(fe) ? std::numeric_limits<double>::infinity() : fe;
            out.where[reactions] = beam.supports[k].x / beam.length;
        }
        if (beam.supports[k].fixed) {
            any_fixed = true;
            const double ce = static_cast<double>(std::fabs(e.end_moment[k] - ref.end_moment(k)));
            if (!(ce <= cerr)) {
                cerr = std::isnan(ce) ? std::numeric_limits<double>::infinity() : ce;
                out.where[end_moments] = beam.supports[k].x / beam.length;
            }
        }
    }
    out.error[reactions] = relative(rerr, rmax);
    if (any_fixed) out.error[end_moments] = relative(cerr, cmax);
}

BeamErrors compare_beam(const RandomBeam& r, int N, bool check_bits)
{
    BeamErrors out;
    ReferenceBeam ref;
    if (ref.solve(r.beam) != ReferenceStatus::ok) {
        out.fault = "reference refused the beam";
        return out;
    }
    auto m = engine_model(r, N);
    ScriptedMessages msgs;
    const AnalysisStatus status = run_analysis(*m, msgs, AnalysisScope::full);
    if (status != AnalysisStatus::ok || !msgs.shown.empty()) {
        out.fault = "run_analysis status " + std::to_string(static_cast<int>(status)) + ", " +
                    std::to_string(msgs.shown.size()) + " messages" +
                    (msgs.shown.empty() ? "" : ": " + msgs.shown.front().text);
        return out;
    }
    const double L = r.beam.length;
    const double dx = L / N;
    // Grid points that hold a concentrated moment: the moment jumps there,
    // and either one-sided value is right.
    struct Jump {
        int i;
        long double left, right;
    };
    std::vector<Jump> jumps; // sorted by grid index
    for (const auto& c : r.beam.couples) {
        const double k = std::nearbyint(c.a / dx);
        if (std::fabs(k * dx - c.a) > 1e-9 * dx) continue;
        long double jump = 0;
        for (const auto& o : r.beam.couples)
            if (o.a == c.a) jump += o.M;
        // At x = L there is no beam to the right: the value past the couple
        // is the one before it less the couple.
        const long double right = c.a < L ? ref.at(c.a, Side::right).moment : ref.at(c.a, Side::left).moment - jump;
        jumps.push_back({static_cast<int>(k), right + jump, right});
    }
    std::sort(jumps.begin(), jumps.end(), [](const Jump& p, const Jump& q) { return p.i < q.i; });
    auto next_jump = jumps.begin();

    double scale[quantity_count] = {};
    for (double x : ref.nodes())
        for (Side side : {Side::left, Side::right}) {
            const reference::Response v = ref.at(x, side);
            scale[moment] = std::max(scale[moment], static_cast<double>(std::fabs(v.moment)));
            scale[slope] = std::max(scale[slope], static_cast<double>(std::fabs(v.slope)));
            scale[deflection] = std::max(scale[deflection], static_cast<double>(std::fabs(v.deflection)));
        }
    double worst[quantity_count] = {};
    for (int i = 0; i <= N; ++i) {
        const double x = i * dx;
        const reference::Response v = ref.at(x);
        scale[moment] = std::max(scale[moment], static_cast<double>(std::fabs(v.moment)));
        scale[slope] = std::max(scale[slope], static_cast<double>(std::fabs(v.slope)));
        scale[deflection] = std::max(scale[deflection], static_cast<double>(std::fabs(v.deflection)));
        const size_t j = static_cast<size_t>(i) + 1;
        double em = static_cast<double>(std::fabs(m->bending_moment[j] - v.moment));
        for (; next_jump != jumps.end() && next_jump->i == i; ++next_jump)
            em = static_cast<double>(std::min(std::fabs(m->bending_moment[j] - next_jump->left),
                                              std::fabs(m->bending_moment[j] - next_jump->right)));
        const double es = static_cast<double>(std::fabs(m->slope_ei[j] - v.slope));
        const double ed = static_cast<double>(std::fabs(m->deflection_ei[j] + v.deflection));
        const double e[quantity_count] = {0, 0, em, es, ed};
        for (int q : {moment, slope, deflection})
            if (!(e[q] <= worst[q])) {
                worst[q] = std::isnan(e[q]) ? std::numeric_limits<double>::infinity() : e[q];
                out.where[q] = x / L;
            }
    }
    for (int q : {moment, slope, deflection}) out.error[q] = relative(worst[q], scale[q]);
    compare_reactions(engine_reactions(*m, r.beam, m->eq_rhs.data()), r.beam, ref, scale[moment] / L, out);
    if (!out.fault.empty()) return out;

    if (check_bits && !(m->cantilever_count == 1 && m->solver_support_x[1] != 0.0)) {
        // The spread moment against a serial run of the same model (direct
        // solves only: a mirrored one keeps its own model).
        auto serial = std::make_unique<Model>(*m);
        calc_moment(*m);
        calc_moment(*serial, {MomentPath::scalar, 1});
        if (std::memcmp(m->bending_moment.data(), serial->bending_moment.data(), sizeof(double) * (N + 2)) != 0 ||
            m->max_bending_moment != serial->max_bending_moment ||
            m->max_bending_moment_x != serial->max_bending_moment_x)
            out.fault = "spread moment differs from the serial one";
    }
    return out;
}

// ---------------------------------------------------------------------------
// The batches.

struct Batch {
    Placement placement;
    int resolution;
    int beams;
};

void PrintTo(const Batch& b, std::ostream* os)
{
    *os << placement_name(b.placement) << ", N = " << b.resolution << ", " << b.beams << " beams";
}

unsigned batch_seed(const Batch& b) { return 1000u * (static_cast<unsigned>(b.placement) + 1) + static_cast<unsigned>(b.resolution); }
unsigned beam_seed(const Batch& b, int index) { return batch_seed(b) * 7919u + static_cast<unsigned>(index); }

// The targets, relative to the largest magnitude of each quantity on the beam.
double target(const Batch& b, Quantity q)
{
    switch (q) {
    case reactions:
    case end_moments:
    case moment:
        return 1e-9;
    case slope:
    case deflection:
        if (b.placement == Placement::close_supports) return not_applicable;
        return b.resolution >= 200000 ? 1e-5 : 1e-4;
    default:
        return not_applicable;
    }
}

std::string describe(const RandomBeam& r, const Batch& b, int index)
{
    std::ostringstream s;
    s << "beam #" << index << " (seed " << beam_seed(b, index) << ", " << (r.metric ? "metric" : "English") << ", "
      << (r.heavy ? "heavy" : "light") << ", " << r.beam.supports.size() << " supports, " << r.beam.points.size()
      << " point loads, " << r.beam.linear.size() << " distributed, " << r.beam.couples.size()
      << " moments";
    if (std::isfinite(r.min_support_gap)) s << ", closest supports " << r.min_support_gap << " L";
    s << ")";
    return s.str();
}

class EngineAgainstReference : public ::testing::TestWithParam<Batch> {};

TEST_P(EngineAgainstReference, RandomBeams)
{
    const Batch& b = GetParam();
    struct Worst {
        double error = not_applicable;
        double where = 0;
        std::string beam;
    };
    Worst worst[end_kinds][quantity_count];
    int beams_of_kind[end_kinds] = {};

    for (int index = 0; index < b.beams; ++index) {
        Generator gen(b.placement, b.resolution, beam_seed(b, index));
        const RandomBeam r = gen.make(index);
        const BeamErrors e = compare_beam(r, b.resolution, b.resolution >= 200000);
        const int kind = static_cast<int>(r.ends);
        ++beams_of_kind[kind];
        if (!e.fault.empty()) {
            ADD_FAILURE() << placement_name(b.placement) << ", " << ends_name(r.ends) << ": " << e.fault << " at "
                          << describe(r, b, index);
            continue;
        }
        for (int q = 0; q < quantity_count; ++q)
            if (e.error[q] != not_applicable && !(e.error[q] <= worst[kind][q].error)) {
                worst[kind][q] = {e.error[q], e.where[q], describe(r, b, index)};
            }
    }

    std::ostringstream table;
    table << "Worst relative errors, " << placement_name(b.placement) << ", N = " << b.resolution << ", " << b.beams
          << " beams:\n";
    char line[160];
    for (int k = 0; k < end_kinds; ++k) {
        table << "  " << ends_name(static_cast<Ends>(k)) << " (" << beams_of_kind[k] << " beams)\n";
        for (int q = 0; q < quantity_count; ++q) {
            const Worst& w = worst[k][q];
            if (w.error == not_applicable) continue;
            const double t = target(b, static_cast<Quantity>(q));
            char goal[16] = "none";
            if (t != not_applicable) std::snprintf(goal, sizeof goal, "%g", t);
            std::snprintf(line, sizeof line, "    %-12s %10.3g  target %-7s at x = %.6g L, ", quantity_names[q], w.error,
                          goal, w.where);
            table << line << w.beam << "\n";
        }
    }
    std::cout << table.str();

    for (int k = 0; k < end_kinds; ++k)
        for (int q = 0; q < quantity_count; ++q) {
            const Worst& w = worst[k][q];
            const double t = target(b, static_cast<Quantity>(q));
            if (t == not_applicable || w.error == not_applicable) continue;
            EXPECT_LE(w.error, t) << placement_name(b.placement) << ", N = " << b.resolution << ", "
                                  << ends_name(static_cast<Ends>(k)) << ", " << quantity_names[q] << ": worst "
                                  << w.error << " at x = " << w.where << " L, " << w.beam;
        }
}

std::vector<Batch> batches()
{
    std::vector<Batch> all;
    for (Placement p : {Placement::on_grid, Placement::moments_off_grid, Placement::supports_off_grid,
                        Placement::all_off_grid, Placement::close_supports, Placement::close_first_pair,
                        Placement::many_kinks, Placement::long_fixed_end}) {
        all.push_back({p, 10000, 64});
        all.push_back({p, 200000, 4});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Batches, EngineAgainstReference, ::testing::ValuesIn(batches()),
                         [](const ::testing::TestParamInfo<Batch>& i) {
                             return std::string(placement_name(i.param.placement)) + "_N" +
                                    std::to_string(i.param.resolution);
                         });

// ---------------------------------------------------------------------------
// The reference checks itself on the same random beams.

class ReferenceSelfCheck : public ::testing::TestWithParam<Placement> {};

TEST_P(ReferenceSelfCheck, ExtraNodesContinuityAndEquilibrium)
{
    const Batch b{GetParam(), 10000, 24};
    for (int index = 0; index < b.beams; ++index) {
        Generator gen(b.placement, b.resolution, beam_seed(b, index));
        const RandomBeam r = gen.make(index);
        const Beam& beam = r.beam;
        const double L = beam.length;
        ReferenceBeam ref;
        ASSERT_EQ(ref.solve(beam), ReferenceStatus::ok) << describe(r, b, index);

        // Extra nodes between the others, each well clear of them.
        std::mt19937 rng(beam_seed(b, index) + 1);
        std::vector<double> extra;
        const std::vector<double>& nodes = ref.nodes();
        for (size_t i = 0; i + 1 < nodes.size(); ++i)
            if (nodes[i + 1] - nodes[i] > 4 * node_separation * L && rng() % 3 == 0)
                extra.push_back(nodes[i] + (nodes[i + 1] - nodes[i]) * std::uniform_real_distribution<double>(0.25, 0.75)(rng));
        ReferenceBeam refined;
        ASSERT_EQ(refined.solve(beam, extra), ReferenceStatus::ok);
        ASSERT_GT(refined.nodes().size(), nodes.size());

        // Scales: the largest magnitude of each quantity at the nodes.
        long double mmax = 0, smax = 0, dmax = 0, rmax = 0;
        for (double x : nodes) {
            for (Side side : {Side::left, Side::right}) {
                const reference::Response v = ref.at(x, side);
                mmax = std::max(mmax, std::fabs(v.moment));
                smax = std::max(smax, std::fabs(v.slope));
                dmax = std::max(dmax, std::fabs(v.deflection));
            }
        }
        for (size_t k = 0; k < beam.supports.size(); ++k) rmax = std::max(rmax, std::fabs(ref.reaction(k)));
        // Couples alone need no reaction: their size over the length stands in.
        rmax = std::max(rmax, mmax / L);
        const long double tol = 1e-13L;

        for (size_t k = 0; k < beam.supports.size(); ++k) {
            EXPECT_LE(std::fabs(ref.reaction(k) - refined.reaction(k)), tol * rmax) << describe(r, b, index);
            EXPECT_LE(std::fabs(ref.end_moment(k) - refined.end_moment(k)), tol * mmax) << describe(r, b, index);
            const reference::Response v = ref.at(beam.supports[k].x);
            EXPECT_LE(std::fabs(v.deflection), tol * dmax) << "support " << k << ", " << describe(r, b, index);
            if (beam.supports[k].fixed) {
                EXPECT_LE(std::fabs(v.slope), tol * smax) << "support " << k << ", " << describe(r, b, index);
            }
        }
        for (int i = 0; i <= 1000; ++i) {
            const double x = i * (L / 1000);
            const reference::Response v = ref.at(x), w = refined.at(x);
            EXPECT_LE(std::fabs(v.moment - w.moment), tol * mmax) << "x = " << x << ", " << describe(r, b, index);
            EXPECT_LE(std::fabs(v.slope - w.slope), tol * smax) << "x = " << x << ", " << describe(r, b, index);
            EXPECT_LE(std::fabs(v.deflection - w.deflection), tol * dmax) << "x = " << x << ", " << describe(r, b, index);
        }
        // Slope and deflection are continuous at every node; the moment
        // jumps only where a couple acts, by minus the couple.
        for (double x : nodes) {
            const reference::Response left = ref.at(x, Side::left), right = ref.at(x, Side::right);
            long double couples = 0;
            for (const auto& c : beam.couples)
                if (c.a == x) couples += c.M;
            if (x > 0 && x < L) {
                EXPECT_LE(std::fabs(left.moment - right.moment - couples), tol * mmax)
                    << "x = " << x << ", " << describe(r, b, index);
            }
            EXPECT_LE(std::fabs(left.slope - right.slope), tol * smax) << "x = " << x << ", " << describe(r, b, index);
            EXPECT_LE(std::fabs(left.deflection - right.deflection), tol * dmax)
                << "x = " << x << ", " << describe(r, b, index);
        }
        // The reactions balance the loads: forces, and moments about x = 0.
        long double force = 0, turning = 0, load_scale = 0;
        for (const auto& p : beam.points) {
            force -= p.P;
            turning -= static_cast<long double>(p.P) * p.a;
            load_scale += std::fabs(p.P);
        }
        for (const auto& d : beam.linear) {
            const long double F = (static_cast<long double>(d.w1) + d.w2) / 2 * (static_cast<long double>(d.b) - d.a);
            const long double first = (static_cast<long double>(d.b) - d.a) *
                                      ((2.0L * d.w1 + d.w2) * d.a + (d.w1 + 2.0L * d.w2) * d.b) / 6;
            force -= F;
            turning -= first;
            load_scale += std::fabs(F);
        }
        for (const auto& c : beam.couples) {
            turning += c.M;
            load_scale += std::fabs(c.M) / L;
        }
        for (size_t k = 0; k < beam.supports.size(); ++k) {
            force += ref.reaction(k);
            turning += ref.reaction(k) * beam.supports[k].x + ref.end_moment(k);
            load_scale += std::fabs(ref.reaction(k));
        }
        EXPECT_LE(std::fabs(force), 1e-15L * load_scale) << describe(r, b, index);
        EXPECT_LE(std::fabs(turning), 1e-15L * load_scale * L) << describe(r, b, index);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, ReferenceSelfCheck,
                         ::testing::Values(Placement::on_grid, Placement::all_off_grid, Placement::close_supports),
                         [](const ::testing::TestParamInfo<Placement>& i) { return placement_name(i.param); });

// ---------------------------------------------------------------------------
// How far the reactions can go with equations assembled in double
// precision: the condition of the engine's own matrix, and the solution of
// exactly that system (the limit of any iterative refinement), against the
// exact reactions.

using reference::wide;

struct WideLU {
    int n = 0;
    std::vector<std::vector<wide>> a;
    std::vector<int> perm;

    // Partial pivoting; false when a pivot is exactly zero.
    bool factor(const std::vector<std::vector<wide>>& m)
    {
        n = static_cast<int>(m.size());
        a = m;
        perm.resize(n);
        for (int i = 0; i < n; ++i) perm[i] = i;
        for (int j = 0; j < n; ++j) {
            int p = j;
            for (int i = j + 1; i < n; ++i)
                if ((a[i][j] < 0 ? -a[i][j] : a[i][j]) > (a[p][j] < 0 ? -a[p][j] : a[p][j])) p = i;
            std::swap(a[p], a[j]);
            std::swap(perm[p], perm[j]);
            if (a[j][j] == 0) return false;
            for (int i = j + 1; i < n; ++i) {
                a[i][j] /= a[j][j];
                for (int k = j + 1; k < n; ++k) a[i][k] -= a[i][j] * a[j][k];
            }
        }
        return true;
    }
    std::vector<wide> solve(const std::vector<wide>& b) const
    {
        std::vector<wide> x(n);
        for (int i = 0; i < n; ++i) {
            x[i] = b[perm[i]];
            for (int k = 0; k < i; ++k) x[i] -= a[i][k] * x[k];
        }
        for (int i = n - 1; i >= 0; --i) {
            for (int k = i + 1; k < n; ++k) x[i] -= a[i][k] * x[k];
            x[i] /= a[i][i];
        }
        return x;
    }
};

double abs_d(wide v) { return static_cast<double>(v < 0 ? -v : v); }

double infinity_norm(const std::vector<std::vector<wide>>& m)
{
    double best = 0;
    for (const auto& row : m) {
        double s = 0;
        for (wide v : row) s += abs_d(v);
        best = std::max(best, s);
    }
    return best;
}

double condition(const std::vector<std::vector<wide>>& m)
{
    WideLU lu;
    if (!lu.factor(m)) return std::numeric_limits<double>::infinity();
    const int n = static_cast<int>(m.size());
    std::vector<std::vector<wide>> inverse(n, std::vector<wide>(n));
    for (int c = 0; c < n; ++c) {
        std::vector<wide> e(n, wide(0));
        e[c] = 1;
        const std::vector<wide> x = lu.solve(e);
        for (int r = 0; r < n; ++r) inverse[r][c] = x[r];
    }
    return infinity_norm(m) * infinity_norm(inverse);
}

// The beam seen from behind, as the engine solves a lone fixed end at L.
RandomBeam mirrored(const RandomBeam& r)
{
    RandomBeam m = r;
    const double L = r.beam.length;
    for (auto& p : m.beam.points) p.a = L - p.a;
    for (auto& c : m.beam.couples) {
        c.a = L - c.a;
        c.M = -c.M;
    }
    for (auto& d : m.beam.linear) {
        d = {L - d.b, L - d.a, d.w2, d.w1};
    }
    for (auto& s : m.beam.supports) s.x = L - s.x;
    return m;
}

double moment_scale(const ReferenceBeam& ref)
{
    double s = 0;
    for (double x : ref.nodes())
        for (Side side : {Side::left, Side::right}) s = std::max(s, static_cast<double>(std::fabs(ref.at(x, side).moment)));
    return s;
}

// Relative errors are the worse of reactions and end moments.
struct SystemStudy {
    int unknowns = 0;
    double kappa = 0;      // infinity-norm condition of the assembled matrix
    double kappa_rows = 0; // the same with every row scaled to a largest entry of 1
    double exact = 0;      // the assembled double system solved exactly
    double engine = 0;     // what run_analysis gives
};

double reaction_error(const Model& m, const RandomBeam& solved, bool flipped, const std::vector<double>& x,
                      const ReferenceBeam& ref, double force_floor)
{
    std::vector<double> one_based(x.size() + 1, 0.0);
    std::copy(x.begin(), x.end(), one_based.begin() + 1);
    EngineReactions e = engine_reactions(m, solved.beam, one_based.data());
    if (flipped)
        for (double& c : e.end_moment) c = -c;
    BeamErrors out;
    compare_reactions(e, solved.beam, ref, force_floor, out);
    if (!out.fault.empty()) return std::numeric_limits<double>::infinity();
    return std::max(out.error[reactions], out.error[end_moments]);
}

SystemStudy study(const RandomBeam& r, int N)
{
    SystemStudy s;
    ReferenceBeam ref;
    if (ref.solve(r.beam) != ReferenceStatus::ok) return s;
    const double floor = moment_scale(ref) / r.beam.length;
    const bool flip = r.ends == Ends::right;
    const RandomBeam solved = flip ? mirrored(r) : r;

    auto m = engine_model(solved, N);
    build_support_list(*m);
    assemble_equations(*m);
    const int n = unknown_count(*m);
    s.unknowns = n;
    std::vector<std::vector<wide>> A(n, std::vector<wide>(n)), scaled = A;
    std::vector<wide> b(n);
    for (int i = 0; i < n; ++i) {
        double big = 0;
        for (int j = 0; j < n; ++j) {
            A[i][j] = m->eq_matrix[i + 1][j + 1];
            big = std::max(big, std::fabs(m->eq_matrix[i + 1][j + 1]));
        }
        for (int j = 0; j < n; ++j) scaled[i][j] = A[i][j] / big;
        b[i] = m->eq_rhs[i + 1];
    }
    s.kappa = condition(A);
    s.kappa_rows = condition(scaled);

    // Exactly the double-precision system, solved in binary128.
    WideLU lu;
    if (!lu.factor(A)) return s;
    std::vector<double> x(n);
    const std::vector<wide> xw = lu.solve(b);
    for (int i = 0; i < n; ++i) x[i] = static_cast<double>(xw[i]);
    s.exact = reaction_error(*m, solved, flip, x, ref, floor);

    auto e = engine_model(r, N);
    ScriptedMessages msgs;
    run_analysis(*e, msgs, AnalysisScope::reactions);
    std::vector<double> sol(e->eq_rhs.begin() + 1, e->eq_rhs.begin() + 1 + unknown_count(*e));
    s.engine = reaction_error(*e, r, false, sol, ref, floor);
    return s;
}

// Supports a few millionths of the length apart: the double-precision
// equations are so ill-conditioned that even their exact solution misses
// the target for some beams of every kind of ends; the engine must at
// least get all that they hold, and meet the target on every beam.
TEST(DoubleAssembledEquations, EngineGetsAllTheyHold)
{
    const Batch b{Placement::close_supports, 10000, 64};
    struct Summary {
        int beams = 0, exact_misses = 0;
        double kappa = 0, kappa_rows = 0, exact = 0, engine = 0;
    } summary[end_kinds];
    for (int index = 0; index < b.beams; ++index) {
        Generator gen(b.placement, b.resolution, beam_seed(b, index));
        const RandomBeam r = gen.make(index);
        const SystemStudy s = study(r, b.resolution);
        Summary& k = summary[static_cast<int>(r.ends)];
        ++k.beams;
        k.exact_misses += s.exact > 1e-9 ? 1 : 0;
        k.kappa = std::max(k.kappa, s.kappa);
        k.kappa_rows = std::max(k.kappa_rows, s.kappa_rows);
        k.exact = std::max(k.exact, s.exact);
        k.engine = std::max(k.engine, s.engine);
        EXPECT_LE(s.engine, std::max(2 * s.exact, 1e-12))
            << "the solution loses digits the equations hold: condition " << s.kappa_rows << ", " << describe(r, b, index);
        EXPECT_LE(s.engine, 1e-9) << "condition " << s.kappa_rows << ", " << describe(r, b, index);
    }
    for (int k = 0; k < end_kinds; ++k) {
        const Summary& s = summary[k];
        SCOPED_TRACE(::testing::Message()
                     << ends_name(static_cast<Ends>(k)) << ", " << s.beams << " beams: condition " << s.kappa
                     << " (rows scaled " << s.kappa_rows << "); reactions from the exact solution " << s.exact << " ("
                     << s.exact_misses << " beams above 1e-9), from the engine " << s.engine);
        // The batch strains double precision as it is meant to: each kind
        // of ends has systems near the limit of its digits, and some whose
        // exact solution is not good enough.
        EXPECT_GT(s.beams, 0);
        EXPECT_GE(s.kappa_rows, 1e14);
        EXPECT_GT(s.exact_misses, 0);
    }
}

} // namespace
