/*
 * Turns a beam model into support reactions and, for a full run, into moment, stress, slope and
 * deflection at the grid points, then records which inputs those numbers belong to. Control runs
 * from run_analysis through dispatch, which checks the grid and the fixed ends, to solve_direct or
 * to solve_mirrored, which runs solve_direct on a reflected copy. The stages share one Model, so
 * their order matters: support list, equations, factoring, back substitution, response.
 */
#include "model/analysis.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "model/model.h"
#include "model/response.h"
#include "model/solver.h"

namespace {

// The tolerance scales with the beam: for L = 120 it is 1.2e-7.
bool near(double x, double target, double L) noexcept
{
    return std::fabs(x - target) <= 1e-9 * std::fabs(L);
}

// inside also covers three or more fixed supports, and two that do not stand one at each end.
enum class FixedEnds { ok, mirror, inside };

// Takes entry 1 as the lone fixed support, or entries 1 and ns as the pair, so build_support_list
// must have run first.
FixedEnds check_fixed_ends(const Model& m) noexcept
{
    const double L = m.beam_length;
    const int ns = m.solver_support_count;
    const auto& xs = m.solver_support_x;
    switch (m.cantilever_count) {
    case 0:
        return FixedEnds::ok;
    case 1:
        if (near(xs[1], 0.0, L)) return FixedEnds::ok;
        if (near(xs[1], L, L)) return FixedEnds::mirror;
        return FixedEnds::inside;
    case 2:
        return near(xs[1], 0.0, L) && near(xs[ns], L, L) ? FixedEnds::ok : FixedEnds::inside;
    default:
        return FixedEnds::inside;
    }
}

// Written to pass good values, so a NaN fails. The upper limit on resolution keeps points 1 to N +
// 1 inside the preallocated arrays.
bool grid_ok(const Model& m, AnalysisScope scope) noexcept
{
    const bool length_ok = m.beam_length > 0.0 && std::isfinite(static_cast<double>(m.beam_length));
    if (scope == AnalysisScope::reactions) return length_ok;
    return length_ok && m.resolution >= 1.0f && m.resolution <= static_cast<float>(max_resolution);
}

// Points closer than the smallest normal double lose their spacing (and
// at 0 all fall on the left end), so the response would be drawn from
// points that are not where the grid puts them.
bool grid_step_underflows(const Model& m) noexcept
{
    const double step = m.beam_length / static_cast<double>(m.resolution);
    // Negated so that a NaN step also counts. A length of 1e-304 at resolution 200000 gives
    // 5e-310, below the limit of about 2.2e-308.
    return !(step >= std::numeric_limits<double>::min());
}

bool all_finite(const std::vector<double>& v, int first, int last) noexcept
{
    for (int i = first; i <= last; ++i)
        if (!std::isfinite(v[static_cast<size_t>(i)])) return false;
    return true;
}

bool finite_reactions(const Model& m) noexcept
{
    // One force per support and one end moment per fixed end: 3 supports, 2 of them fixed, give 5.
    // LU_backsub leaves the solution in eq_rhs.
    const int unknowns = std::min<int>(m.solver_support_count + m.cantilever_count, max_unknowns);
    for (int k = 1; k <= unknowns; ++k)
        if (!std::isfinite(m.eq_rhs[static_cast<size_t>(k)])) return false;
    return true;
}

bool finite_moment_and_stress(const Model& m) noexcept
{
    const int points = grid_intervals(m) + 1;
    return all_finite(m.bending_moment, 1, points) && all_finite(m.bending_stress, 1, points);
}

// The slope and deflection, also as shown: divided by E I, in degrees and
// in mm or in; the largest of each bounds every other point's.
bool finite_slope_and_deflection(const Model& m) noexcept
{
    const int points = grid_intervals(m) + 1;
    if (!all_finite(m.slope_ei, 1, points) || !all_finite(m.deflection_ei, 1, points)) return false;
    const double ei = static_cast<double>(m.moment_of_inertia) * m.modulus_of_elasticity;
    const double deflection = std::fabs(m.max_deflection_ei) / std::fabs(ei) * (m.metric ? 1000.0 : 1.0);
    const double degrees = std::fabs(m.max_slope_ei) / std::fabs(ei) * 180.0 / 3.14159265;
    return std::isfinite(deflection) && std::isfinite(degrees);
}

// Needs a built support list with any lone fixed end at x = 0. An early return leaves the arrays
// of the later stages as they were.
AnalysisStatus solve_direct(Model& m, MessageSink& messages, AnalysisScope scope)
{
    const int ns = m.solver_support_count;
    if ((m.cantilever_count == 0 && ns < 2) || ns < 1) return AnalysisStatus::unstable;
    assemble_equations(m);
    if (LU_decomp(m, messages) != SolveStatus::ok) return AnalysisStatus::singular;
    LU_backsub(m);
    // Each stage is looked at before the next builds on it, so that no
    // iteration runs on numbers past a double.
    if (!finite_reactions(m)) return AnalysisStatus::not_finite;
    if (scope == AnalysisScope::reactions) return AnalysisStatus::ok;

    calc_moment(m);
    calc_stress(m);
    if (!finite_moment_and_stress(m)) return AnalysisStatus::not_finite;
    AnalysisStatus status = AnalysisStatus::ok;
    // A fixed end starts with a known zero slope; between simple supports the starting slope is
    // unknown, so that calculation iterates and may stop unconverged.
    if (m.cantilever_count > 0) {
        calc_deflection_fixed(m, m.solver_support_x[1]);
    } else if (calc_deflection_simple(m, m.solver_support_x[1], m.solver_support_x[2], messages)
               != DeflectionStatus::converged) {
        status = AnalysisStatus::not_converged;
    }
    return finite_slope_and_deflection(m) ? status : AnalysisStatus::not_finite;
}

// The beam seen from behind: x becomes L - x, so a distributed load's ends
// and intensities swap and a counterclockwise moment turns clockwise.
void mirror_model(const Model& m, Model& r)
{
    const double L = m.beam_length;
    r.beam_length = m.beam_length;
    r.resolution = m.resolution;
    r.moment_of_inertia = m.moment_of_inertia;
    r.modulus_of_elasticity = m.modulus_of_elasticity;
    r.fiber_distance = m.fiber_distance;
    r.metric = m.metric;
    r.feature_count = m.feature_count;
    r.feature_id = m.feature_id;
    r.point_count = m.point_count;
    for (int i = 1; i <= m.point_count; ++i) {
        r.point_mag[i] = m.point_mag[i];
        r.point_loc[i] = L - m.point_loc[i];
    }
    r.dist_count = m.dist_count;
    for (int i = 1; i <= m.dist_count; ++i) {
        // On a beam of 10, a load from 2 to 5 rising from 3 to 7 becomes one from 5 to 8 falling
        // from 7 to 3, so the start stays left of the end.
        r.dist_start_loc[i] = L - m.dist_end_loc[i];
        r.dist_end_loc[i] = L - m.dist_start_loc[i];
        r.dist_start_mag[i] = m.dist_end_mag[i];
        r.dist_end_mag[i] = m.dist_start_mag[i];
    }
    r.moment_count = m.moment_count;
    for (int i = 1; i <= m.moment_count; ++i) {
        r.moment_mag[i] = -m.moment_mag[i];
        r.moment_loc[i] = L - m.moment_loc[i];
    }
    r.support_count = m.support_count;
    for (int i = 1; i <= m.support_count; ++i) {
        r.support_type[i] = m.support_type[i];
        // A negative location keeps its value: reflected, -1 on a beam of 10 would become 11 and
        // no longer be negative.
        const double x = m.support_loc[i];
        if (x < 0.0)
            r.support_loc[i] = x;
        else if (r.support_type[i] == "cant")
            r.support_loc[i] = 0.0; // the fixed end, exactly at the mirrored left end
        else
            r.support_loc[i] = L - x;
    }
}

// Solves a scratch model, so a failed run leaves the solution and response in m untouched. The
// unknowns come back index for index, which needs both support lists to number the supports alike.
AnalysisStatus solve_mirrored(Model& m, MessageSink& messages, AnalysisScope scope)
{
    auto r = std::make_unique<Model>();
    mirror_model(m, *r);
    build_support_list(*r);
    const AnalysisStatus status = solve_direct(*r, messages, scope);
    if (!results_complete(status)) return status;

    const double L = m.beam_length;
    m.eq_matrix = r->eq_matrix;
    m.eq_matrix_lo = r->eq_matrix_lo;
    m.pivot_index = r->pivot_index;
    m.support_defl_term = r->support_defl_term;
    m.eq_rhs = r->eq_rhs;
    m.eq_rhs_lo = r->eq_rhs_lo;
    // Unknown 1 is the end moment, which turns the other way seen from behind. Both parts change
    // sign together, or hi + lo would be a different number.
    m.eq_rhs[1] = -r->eq_rhs[1];
    m.eq_rhs_lo[1] = -r->eq_rhs_lo[1];
    if (scope == AnalysisScope::reactions) return status;

    const int n = grid_intervals(m);
    const double N = m.resolution;
    auto real_position = [&](double mirrored_x) {
        // Rounding to a grid index first removes the rounding error in mirrored_x. With L = 10 and
        // N = 4, 2.5 gives j = 1 and a real position of 3 * 10 / 4 = 7.5.
        const double j = std::nearbyint(mirrored_x * N / L); // mirrored index - 1
        return (n - j) * L / N;
    };
    for (int i = 1; i <= n + 1; ++i) {
        // The points are read backwards: with n = 4, point 1 takes mirrored point 5. Slope changes
        // sign because x runs the other way.
        const size_t k = static_cast<size_t>(n + 2 - i);
        m.bending_moment[i] = r->bending_moment[k];
        m.bending_stress[i] = r->bending_stress[k];
        m.slope_ei[i] = -r->slope_ei[k];
        m.deflection_ei[i] = r->deflection_ei[k];
    }
    // A maximum that stayed 0 keeps the position of the previous run, as
    // in the direct calculation.
    auto take = [&](double value, double mirrored_x, double& to, double& to_x) {
        to = value;
        if (value != 0.0) to_x = real_position(mirrored_x);
    };
    take(r->max_bending_moment, r->max_bending_moment_x, m.max_bending_moment, m.max_bending_moment_x);
    take(r->max_bending_stress, r->max_bending_stress_x, m.max_bending_stress, m.max_bending_stress_x);
    take(-r->max_slope_ei, r->max_slope_x, m.max_slope_ei, m.max_slope_x);
    take(r->max_deflection_ei, r->max_deflection_x, m.max_deflection_ei, m.max_deflection_x);
    return status;
}

} // namespace

namespace {

void say(MessageSink& messages, const char* text)
{
    messages.show({text, MessageButtons::ok, MessageIcon::none, app_title});
}

AnalysisStatus dispatch(Model& m, MessageSink& messages, AnalysisScope scope)
{
    if (!grid_ok(m, scope)) {
        say(messages, bad_grid_text);
        return AnalysisStatus::bad_grid;
    }
    // No message here: run_analysis shows the one for not_finite, whichever stage returned it.
    if (scope == AnalysisScope::full && grid_step_underflows(m)) return AnalysisStatus::not_finite;
    build_support_list(m);
    switch (check_fixed_ends(m)) {
    case FixedEnds::ok:
        return solve_direct(m, messages, scope);
    case FixedEnds::mirror:
        return solve_mirrored(m, messages, scope);
    case FixedEnds::inside:
        break;
    }
    say(messages, fixed_end_place_text);
    return AnalysisStatus::fixed_end_inside;
}

} // namespace

std::string reaction_inputs_key(const Model& m)
{
    std::string key;
    auto add = [&key](double v) {
        char buf[40];
        // Hexadecimal text is exact, so two different loads cannot round to the same key; 10
        // becomes 1.4p+3. The commas keep neighbouring entries apart.
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::hex);
        key.append(buf, r.ptr);
        key += ',';
    };
    add(m.beam_length);
    add(m.metric ? 1 : 0);
    add(m.feature_count);
    for (int k = 1; k <= std::min<int>(m.feature_count, max_features); ++k) key += m.feature_id[k] + ',';
    for (int i = 1; i <= m.point_count; ++i) {
        add(m.point_mag[i]);
        add(m.point_loc[i]);
    }
    for (int i = 1; i <= m.dist_count; ++i) {
        add(m.dist_start_mag[i]);
        add(m.dist_end_mag[i]);
        add(m.dist_start_loc[i]);
        add(m.dist_end_loc[i]);
    }
    for (int i = 1; i <= m.moment_count; ++i) {
        add(m.moment_mag[i]);
        add(m.moment_loc[i]);
    }
    for (int i = 1; i <= m.support_count; ++i) {
        add(m.support_loc[i]);
        key += m.support_type[i] + ',';
    }
    return key;
}

std::string result_inputs_key(const Model& m)
{
    std::string key = reaction_inputs_key(m);
    for (float v : {m.moment_of_inertia, m.modulus_of_elasticity, m.fiber_distance, m.resolution}) {
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::hex);
        key.append(buf, r.ptr);
        key += ',';
    }
    return key;
}

// calc_done has to be set as well; run_analysis itself writes just the key. Because inputs are
// compared, undoing an edit makes the reactions current again.
bool reactions_current(const Model& m)
{
    return m.calc_done && !m.reactions_key.empty() && m.reactions_key == reaction_inputs_key(m);
}

bool results_current(const Model& m)
{
    return m.results_valid && !m.results_key.empty() && m.results_key == result_inputs_key(m);
}

AnalysisStatus run_analysis(Model& m, MessageSink& messages, AnalysisScope scope)
{
    const AnalysisStatus status = dispatch(m, messages, scope);
    if (status == AnalysisStatus::not_finite) say(messages, not_finite_text);
    // A singular or overflowing solve may have overwritten eq_rhs, so the old reactions cannot be
    // kept. A run the user stopped still gets its key, as its reactions were solved before the
    // iteration began.
    if (results_complete(status))
        m.reactions_key = reaction_inputs_key(m);
    else if (status == AnalysisStatus::singular || status == AnalysisStatus::not_finite)
        m.reactions_key.clear();
    if (status == AnalysisStatus::not_finite) {
        m.results_valid = false;
        m.results_key.clear();
    }
    // A finite run for the reactions alone leaves earlier full results valid: it writes none of
    // their arrays, and results_key still tells whether they fit the model.
    if (scope == AnalysisScope::full) {
        // The arrays were written only when the response was computed.
        if (status == AnalysisStatus::ok) {
            m.results_valid = true;
            m.results_key = result_inputs_key(m);
            m.result_resolution = m.resolution;
            m.result_beam_length = m.beam_length;
            m.result_moment_of_inertia = m.moment_of_inertia;
            m.result_modulus_of_elasticity = m.modulus_of_elasticity;
            m.result_metric = m.metric;
        } else if (status == AnalysisStatus::not_converged) {
            m.results_valid = false;
            m.results_key.clear();
        }
    }
    return status;
}
