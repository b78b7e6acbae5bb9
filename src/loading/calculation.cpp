/*
 * Runs the calculation for the beam on screen and keeps what the user sees in step with it. The
 * checks come first, then run_analysis fills the model, and the reaction captions and diagrams are
 * written from it. The model's calc_done, results_valid and the two input keys record which
 * results still count. A run that fails clears them through forget_reactions and forget_results,
 * and after_model_change compares the keys with the present inputs to choose between a new run and
 * the same clearing.
 */
#include "loading/calculation.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <cmath>

#include "loading/app_context.h"
#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "model/analysis.h"
#include "model/model.h"
#include "model/numtext.h"
#include "model/sigfigs.h"
#include "model/units.h"
#include "platform/prompts.h"
#include "results/momdisplay.h"
#include "results/plots.h"

bool section_entered(const Model& m)
{
    return m.moment_of_inertia != 0 && m.modulus_of_elasticity != 0 && m.fiber_distance != 0;
}

bool section_check(AppContext& ctx)
{
    if (section_entered(ctx.model)) return true;
    ctx.prompts.message(QStringLiteral("Enter beam properties before calculating deflection."));
    return false;
}

const char* support_refusal(const Model& m)
{
    int fixed = 0, simple = 0;
    for (int i = 1; i <= m.support_count; ++i) {
        // A support with a negative location does not count towards holding the beam, though its
        // slot is still within support_count.
        if (!(m.support_loc[i] >= 0)) continue;
        if (m.support_type[i] == "cant") ++fixed;
        else if (m.support_type[i] == "simp") ++simple;
    }
    // One fixed end stops both movement and rotation, so it is enough alone. A simple support
    // stops movement only, so two are needed: one "simp" and no "cant" gives the unstable message,
    // and none of either gives the request to add support.
    if (fixed >= 1 || simple >= 2) return nullptr;
    if (simple == 1) return "Beam is unstable.  Add more support.";
    return "Add support to beam before calculating reactions.";
}

bool support_check(AppContext& ctx)
{
    const char* refusal = support_refusal(ctx.model);
    if (!refusal) return true;
    ctx.prompts.message(QString::fromLatin1(refusal));
    return false;
}

namespace {

QString S(const Model& m, double v) { return QString::fromStdString(display_text(m, v)); }

QString force_unit(const Model& m) { return m.metric ? QStringLiteral(" N") : QStringLiteral(" lb."); }
QString moment_unit(const Model& m) { return m.metric ? QStringLiteral(" N-m") : QStringLiteral(" lb.-in."); }

void write_reaction(beam& w, int listed, const QString& caption)
{
    const Model& m = w.model();
    // The solver numbers the supports in its own list, while labels go by feature number, so the
    // index is translated here. A support without that label is skipped.
    QLabel* l = feature_label(w, m.solver_support_feature[static_cast<size_t>(listed)], 3);
    if (!l) return;
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(185, 0, 0));
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    set_label_text(l, caption);
    l->setVisible(true);
}

// After a run eq_rhs holds the solved unknowns, and the index picks one. Where the forces and end
// moments sit depends on the number of fixed ends, which is why there are three routines below.
QString force(const Model& m, int index) { return S(m, m.eq_rhs[static_cast<size_t>(index)]) + force_unit(m); }

QString force_and_moment(const Model& m, int force_index, int moment_index)
{
    return force(m, force_index) + QStringLiteral(", ") + S(m, m.eq_rhs[static_cast<size_t>(moment_index)])
        + moment_unit(m);
}

} // namespace

// With no fixed end there are no moment unknowns, so the force of listed support k is simply entry
// k.
void show_reactions_simple(beam& w)
{
    const Model& m = w.model();
    for (int k = 1; k <= m.solver_support_count; ++k) write_reaction(w, k, force(m, k));
}

// The one end moment takes entry 1 and moves the forces up by one. With three supports, the first
// shows force 2 and moment 1, the second force 3 and the third force 4. The fixed end must
// therefore be the first in the solver's list.
void show_reactions_one_cantilever(beam& w)
{
    const Model& m = w.model();
    for (int k = 1; k <= m.solver_support_count; ++k)
        write_reaction(w, k, k == 1 ? force_and_moment(m, 2, 1) : force(m, k + 1));
}

// The two end moments take entries 1 and 2, so the forces start at entry 3. With three supports,
// the first shows force 3 and moment 1, the middle one force 4, and the one at the right end force
// 5 (ns + 2) and moment 2.
void show_reactions_two_cantilevers(beam& w)
{
    const Model& m = w.model();
    const int ns = m.solver_support_count;
    for (int k = 1; k <= ns; ++k) {
        // The left end is known by being first in the list, the right end by a location exactly
        // equal to the beam length. A location that differs in the last bit would be captioned as
        // a plain support, without its moment.
        if (k == 1)
            write_reaction(w, k, force_and_moment(m, 3, 1));
        else if (m.solver_support_x[static_cast<size_t>(k)] == m.beam_length)
            write_reaction(w, k, force_and_moment(m, ns + 2, 2));
        else
            write_reaction(w, k, force(m, k + 2));
    }
}

void show_reactions(beam& w)
{
    switch (w.model().cantilever_count) {
    case 0: show_reactions_simple(w); break;
    case 1: show_reactions_one_cantilever(w); break;
    case 2: show_reactions_two_cantilevers(w); break;
    default: break;
    }
}

namespace {

// Goes through the model's features and not the solver's list, because that list belongs to the
// last run and may no longer match the supports on screen.
void empty_reaction_captions(AppContext& ctx)
{
    beam* w = ctx.main_window;
    if (!w) return;
    const Model& m = w->model();
    for (int k = 1; k <= m.feature_count; ++k)
        if (feature_ref(m, k).kind == "su")
            if (QLabel* l = feature_label(*w, k, 3)) set_label_text(l, QString());
}

// The reactions no longer count: their captions go, and the report offers
// them again only after the next run.
void forget_reactions(AppContext& ctx)
{
    Model& m = ctx.model;
    m.calc_done = false;
    m.reactions_key.clear();
    empty_reaction_captions(ctx);
}

// The full results no longer count, and the Calculations Screen, which
// shows nothing else, closes.
void forget_results(AppContext& ctx)
{
    Model& m = ctx.model;
    m.results_valid = false;
    m.results_key.clear();
    if (ctx.calc_window) ctx.calc_window->close();
}

} // namespace

bool calculate_and_plot(AppContext& ctx)
{
    const AnalysisStatus status = run_analysis(ctx.model, ctx.prompts, AnalysisScope::full);
    if (status != AnalysisStatus::ok) {
        // Whatever the arrays and the solution now hold belongs to no
        // complete run of this beam.
        forget_reactions(ctx);
        forget_results(ctx);
        return false;
    }
    // The captions and diagrams read the solution just stored in the model, so they follow the
    // status check. An open screen is cleared and matched to the model before the three plots draw
    // on it.
    if (ctx.main_window) show_reactions(*ctx.main_window);
    if (ctx.calc_window) {
        ctx.calc_window->clear_screen();
        ctx.calc_window->follow_model();
    }
    plot_moment(ctx);
    plot_stress(ctx);
    plot_deflection(ctx);
    // Set last, so calc_done is true only once the captions and all three diagrams have been
    // handled.
    ctx.model.calc_done = true;
    return true;
}

void calculate_full(AppContext& ctx)
{
    // The second check is not made when the first refuses, so the user gets one message at a time.
    if (!section_check(ctx) || !support_check(ctx)) return;
    if (!calculate_and_plot(ctx)) return;
    // The window pointer is read only after the run, since the run itself opens the screen when it
    // was not open.
    momdisplay* screen = ctx.calc_window;
    screen->raise();
    screen->activateWindow();
}

void calculate_reactions(AppContext& ctx)
{
    // There is no section check here: a reactions run goes ahead even while I, E or c is 0.
    if (!support_check(ctx)) return;
    if (run_analysis(ctx.model, ctx.prompts, AnalysisScope::reactions) != AnalysisStatus::ok) {
        // A failed run may have overwritten what an earlier full run left in the model, so the
        // full results are dropped along with the reactions.
        forget_reactions(ctx);
        forget_results(ctx);
        return;
    }
    show_reactions(*ctx.main_window);
    ctx.model.calc_done = true;
}

void after_model_change(AppContext& ctx)
{
    const Model& m = ctx.model;
    // An empty key means no run counts at present, so there is nothing to go stale. Otherwise the
    // key kept from the run is compared with one made from the model as it is now, which is why
    // the change must be complete before this call.
    const bool reactions_stale = !m.reactions_key.empty() && m.reactions_key != reaction_inputs_key(m);
    const bool results_stale = !m.results_key.empty() && m.results_key != result_inputs_key(m);
    if (!results_stale && !reactions_stale) return;
    // An open Calculations Screen follows the beam at once when it still
    // passes the calculation's checks; their messages wait for the user's
    // own Calculate, so each edit does not raise one.
    if (ctx.calc_window && results_stale && section_entered(m) && !support_refusal(m)) {
        calculate_and_plot(ctx);
        return;
    }
    // The two are judged separately: a change that alters only the full results' inputs leaves the
    // reaction captions in place.
    if (reactions_stale) forget_reactions(ctx);
    if (results_stale) forget_results(ctx);
}

bool convert_model_units(AppContext& ctx, const char* direction)
{
    if (convert_units(ctx.model, direction, ctx.main_window)) return true;
    ctx.prompts.message(QString::fromLatin1(unconvertible_text));
    return false;
}

std::optional<int16_t> ask_sig_figs(AppContext& ctx)
{
    const Model& m = ctx.model;
    const QString prompt = QStringLiteral("Current number of display significant figures is ")
        + QString::number(m.display_sig_figs) + QStringLiteral(".  Enter desired number of significant figures.")
        + QStringLiteral("\r") + QStringLiteral("This control is for display only and ")
        + QStringLiteral("does not affect internal calculations.");
    const QString reply = ctx.prompts.input(prompt, QStringLiteral("Display Significant Figures"));
    if (reply.isEmpty()) return std::nullopt;
    double v = 0;
    if (parse_number(reply.toStdString(), v)) {
        // The reply is rounded before the range test. In the default rounding mode 15.4 becomes 15
        // and is accepted, 15.5 becomes 16 and is refused, and 2.5 goes to the even neighbour, 2.
        const double n = std::nearbyint(v);
        if (n >= 1 && n <= 15) return static_cast<int16_t>(n);
    }
    ctx.prompts.message(QStringLiteral("Enter a whole number of significant figures from 1 to 15."));
    return std::nullopt;
}
