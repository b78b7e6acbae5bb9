/*
 * Turns the model and its results into the text lines of the printed report, one function for each
 * section, without changing the model. The beam and load sections read the beam as it stands and
 * convert from its stored units: metres, newtons and pascals, or inches and pounds. The sections
 * for maximum and point values read the solved results in the units and with the section they were
 * computed with. report_location is the check that has to succeed before point_values_lines is
 * called, and the point values dialog uses it too.
 */
#include "results/report.h"

#include <algorithm>
#include <cmath>

#include "loading/units_text.h"
#include "model/model.h"
#include "model/numtext.h"
#include "model/sigfigs.h"
#include "results/display_units.h"

namespace {

QString R(const Model& m, double v) { return QString::fromStdString(display_text(m, v)); }
// Single-precision values round from their own 7-digit text.
QString R(const Model& m, float v) { return QString::fromStdString(display_text(m, v)); }
// Takes no model, so the display setting that R follows has no effect here; used for the metric
// beam length.
QString full(double v) { return QString::fromStdString(number_text(v)); }
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
QString dashes(int n) { return QString(n, QLatin1Char('-')); }

// The common start of a section: two blank lines, the heading, a line of dashes as long as rule,
// and a blank line.
QStringList opening(const QString& heading, int rule)
{
    return {QString(), QString(), heading, blanks(4) + dashes(rule), QString()};
}

// The unit tags of slot i of a kind, found through the feature list.
struct Tags {
    // "in" in loc selects inches. In mag, "N" selects newtons, and "pi" selects lb./in. for
    // distributed loads or lb.-in. for moments. Other text, including none, gives feet, kilograms,
    // lb./ft. or lb.-ft.
    std::string loc, mag;
};

// Feature ids are the kind followed by the slot number, so slot 3 of "pt" is looked up as "pt3".
// The list counts from 1, and the search stops at max_features even if the count is larger.
Tags tags_of(const Model& m, const char* kind, int i)
{
    const std::string id = kind + std::to_string(i);
    for (int k = 1; k <= std::min<int>(m.feature_count, max_features); ++k)
        if (m.feature_id[static_cast<size_t>(k)] == id)
            return {m.feature_loc_unit[static_cast<size_t>(k)], m.feature_mag_unit[static_cast<size_t>(k)]};
    // Without a match both tags are empty, and callers then use their fallback units.
    return {};
}

// The feature number of support slot i.
int feature_of_support(const Model& m, int i)
{
    const std::string id = "su" + std::to_string(i);
    for (int k = 1; k <= std::min<int>(m.feature_count, max_features); ++k)
        if (m.feature_id[static_cast<size_t>(k)] == id) return k;
    // Feature numbers start at 1, so 0 can stand for none.
    return 0;
}

// Finds a support's reaction by going from its slot to its feature number, and from there to its
// place k in the solver's order. In eq_rhs the fixing moments come first, one for each cantilever,
// and the forces follow in support order. The caller must know that the reactions are current, as
// eq_rhs is read unchecked.
QString reaction_text(const Model& m, int support_slot)
{
    const int feature = feature_of_support(m, support_slot);
    int k = 0;
    for (int s = 1; s <= m.solver_support_count; ++s)
        if (m.solver_support_feature[static_cast<size_t>(s)] == feature) k = s;
    // A support the solver did not use gets no reaction text. The test of feature keeps a missing
    // feature from matching a solver entry that holds 0.
    if (k == 0 || feature == 0) return {};
    const QString F = m.metric ? QStringLiteral(" N") : QStringLiteral(" lb.");
    const QString U = m.metric ? QStringLiteral(" N-m") : QStringLiteral(" lb.-in.");
    const auto& q = m.eq_rhs;
    const QString head = QStringLiteral(", Reaction=");
    switch (m.cantilever_count) {
    case 0: return head + R(m, q[static_cast<size_t>(k)]) + F;
    // With one cantilever, q[1] is its moment and the forces start at q[2]. The cantilever is the
    // first support in the solver's order.
    case 1:
        if (k == 1) return head + R(m, q[2]) + F + QStringLiteral(", ") + R(m, q[1]) + U;
        return head + R(m, q[static_cast<size_t>(k + 1)]) + F;
    case 2:
        // With two cantilevers, q[1] and q[2] are the moments at the first and last support, and
        // the forces start at q[3]. With three supports, the last one has its force in q[5] and
        // its moment in q[2].
        if (k == 1) return head + R(m, q[3]) + F + QStringLiteral(", ") + R(m, q[1]) + U;
        if (k == m.solver_support_count)
            return head + R(m, q[static_cast<size_t>(k + 2)]) + F + QStringLiteral(", ") + R(m, q[2]) + U;
        return head + R(m, q[static_cast<size_t>(k + 2)]) + F;
    default: return {};
    }
}

// A position in the unit its tag asks for: in metric "m"; in English
// inches for "in", else feet.
QString position(const Model& m, double x, const std::string& loc_tag, const QString& metric_unit = QStringLiteral(" m"))
{
    // The stored position is already in metres or inches, so only feet need a conversion: 30 is
    // printed as 2.5 ft.
    if (m.metric) return R(m, x) + metric_unit;
    if (loc_tag == "in") return R(m, x) + QStringLiteral(" in.");
    return R(m, x / 12.0) + QStringLiteral(" ft.");
}

// Deflection and slope results are stored multiplied by this product and have to be divided by it.
// It uses the section of the solved beam, so later edits to the beam do not alter the values.
double results_ei(const Model& m)
{
    return static_cast<double>(m.result_moment_of_inertia) * m.result_modulus_of_elasticity;
}

} // namespace

QString report_rule() { return blanks(4) + dashes(114); }

QStringList report_header(const QString& title)
{
    // The title keeps its line even when empty, so the header is always nine lines long.
    return {QString(), QString(), report_rule(), blanks(43) + QStringLiteral("SPANLOX V2.2 REPORT"), report_rule(),
            QString(), blanks(4) + title, QString(), report_rule()};
}

QStringList report_footer(const QString& date) { return {QString(), QString(), date}; }

QStringList beam_properties_lines(const Model& m)
{
    QStringList out = opening(QStringLiteral("    BEAM PROPERTIES"), 31);
    const double I = m.moment_of_inertia;
    const double E = m.modulus_of_elasticity;
    const double c = m.fiber_distance;
    if (m.metric) {
        // Scales metres to the customary millimetre units: 8e-6 m^4 becomes 8,000,000 mm^4, 2e11
        // Pa becomes 200,000 MPa and 0.1 m becomes 100 mm.
        out << QStringLiteral("        Beam Length = ") + full(m.beam_length) + QStringLiteral(" m")
            << QStringLiteral("        Moment of Inertia = ") + R(m, 1e12 * I) + QStringLiteral(" mm^4")
            << QStringLiteral("        Modulus of Elasticity = ") + R(m, E / 1e6) + QStringLiteral(" MPa")
            << QStringLiteral("        Distance From Neutral Axis to Furthest Fiber = ") + R(m, 1000 * c)
                   + QStringLiteral(" mm");
    } else {
        // Only the length is converted, 240 in. to 20 ft. The other values go to R as the fields
        // themselves, so a single-precision field selects the float version of R, which the double
        // copies above would not.
        out << QStringLiteral("        Beam Length = ") + R(m, m.beam_length / 12.0) + QStringLiteral(" ft.")
            << QStringLiteral("        Moment of Inertia = ") + R(m, m.moment_of_inertia) + QStringLiteral(" in^4")
            << QStringLiteral("        Modulus of Elasticity = ") + R(m, m.modulus_of_elasticity)
                   + QStringLiteral(" psi")
            << QStringLiteral("        Distance From Neutral Axis to Furthest Fiber = ") + R(m, m.fiber_distance)
                   + QStringLiteral(" in.");
    }
    return out;
}

// Writes the four lists, each under its heading even when it is empty. Unused slots are skipped
// but not renumbered, because the slot number is also what tags_of and reaction_text search by.
QStringList load_configuration_lines(const Model& m, bool reactions)
{
    QStringList out = opening(QStringLiteral("    LOAD CONFIGURATION"), 36);
    const QString indent = blanks(8);

    out << QStringLiteral("        Point Loads") << indent + dashes(18);
    for (int i = 1; i <= m.point_count; ++i) {
        const double P = m.point_mag[i];
        if (P == 0) continue;
        const Tags t = tags_of(m, "pt", i);
        const double x = m.point_loc[i];
        QString line = indent;
        if (!m.metric) {
            line += R(m, P) + QStringLiteral(" lb., x=")
                + (t.loc == "in" ? R(m, x) + QStringLiteral(" in.") : R(m, x / 12.0) + QStringLiteral(" ft."));
        } else if (t.mag == "N") {
            line += R(m, P) + QStringLiteral(" N, x=") + R(m, x) + QStringLiteral(" m");
        } else {
            // Metric loads are stored in newtons, so those entered in kilograms are converted back
            // for printing.
            line += R(m, P * kg_per_newton) + QStringLiteral(" kg, x=") + R(m, x) + QStringLiteral(" m");
        }
        out << line;
    }

    out << QString() << QStringLiteral("        Distributed Loads") << indent + dashes(27);
    for (int i = 1; i <= m.dist_count; ++i) {
        const double w1 = m.dist_start_mag[i], w2 = m.dist_end_mag[i];
        // A load with one end at 0 is still a load, a triangular one, so both ends must be 0 for
        // the slot to be skipped.
        if (w1 == 0 && w2 == 0) continue;
        const Tags t = tags_of(m, "di", i);
        double factor = 1.0;
        QString intensity;
        if (!m.metric) {
            // English intensities are stored per inch, so a load of 5 to 10 lb./in. is printed as
            // 60 to 120 lb./ft.
            if (t.mag == "pi") intensity = QStringLiteral(" lb./in., x=");
            else { factor = 12.0; intensity = QStringLiteral(" lb./ft., x="); }
        } else if (t.mag == "N") {
            intensity = QStringLiteral(" N/m, x=");
        } else {
            factor = kg_per_newton;
            intensity = QStringLiteral(" kg/m, x=");
        }
        const double a = m.dist_start_loc[i], b = m.dist_end_loc[i];
        QString sa, sb, middle, end;
        if (m.metric) {
            sa = R(m, a); sb = R(m, b); middle = QStringLiteral(" m; End="); end = QStringLiteral(" m");
        } else if (t.loc == "in") {
            sa = R(m, a); sb = R(m, b); middle = QStringLiteral(" in.; End="); end = QStringLiteral(" in.");
        } else {
            sa = R(m, a / 12.0); sb = R(m, b / 12.0); middle = QStringLiteral(" ft.; End="); end = QStringLiteral(" ft.");
        }
        const double s1 = factor == 12.0 ? 12.0 * w1 : w1 * factor;
        const double s2 = factor == 12.0 ? 12.0 * w2 : w2 * factor;
        out << QStringLiteral("        Start=") + R(m, s1) + intensity + sa + middle + R(m, s2) + intensity + sb + end;
    }

    out << QString() << QStringLiteral("        Moments") << indent + dashes(15);
    for (int i = 1; i <= m.moment_count; ++i) {
        const double M = m.moment_mag[i];
        if (M == 0) continue;
        const Tags t = tags_of(m, "mo", i);
        QString line = indent;
        // Moments are stored in lb.-in. or N-m; 1200 lb.-in. is printed as 100 lb.-ft. unless the
        // tag asks for inches.
        if (!m.metric)
            line += t.mag == "pi" ? R(m, M) + QStringLiteral(" lb.-in., x=") : R(m, M / 12.0) + QStringLiteral(" lb.-ft., x=");
        else
            line += t.mag == "N" ? R(m, M) + QStringLiteral(" N-m, x=") : R(m, M * kg_per_newton) + QStringLiteral(" kg-m, x=");
        line += position(m, m.moment_loc[i], t.loc);
        out << line;
    }

    out << QString() << QStringLiteral("        Supports") << indent + dashes(16);
    for (int i = 1; i <= m.support_count; ++i) {
        const double x = m.support_loc[i];
        // -1 marks an unused slot. 0 could not serve, since it is a valid position at the left end
        // of the beam.
        if (x == -1.0) continue;
        const Tags t = tags_of(m, "su", i);
        // Every type other than "simp" is printed as a cantilever.
        QString line = indent + (m.support_type[i] == "simp" ? QStringLiteral("Simple support; ")
                                                             : QStringLiteral("Cantilever support; "));
        line += position(m, x, t.loc);
        if (reactions) line += reaction_text(m, i);
        out << line;
    }
    return out;
}

// Needs current results and a results_ei other than 0, by which the deflection is divided. The
// deflection changes sign as in the point values, so one below the zero line reads as negative.
// The slope here is converted with pi_for_maxima, while the point values use pi_for_points.
QStringList maximum_values_lines(const Model& m)
{
    QStringList out = opening(QStringLiteral("    MAXIMUM VALUES"), 29);
    const bool metric = m.result_metric;
    const double ei = results_ei(m);
    const QString at = QStringLiteral(" at x=");
    out << QStringLiteral("        Maximum Bending Moment = ") + moment_text(m, metric, m.max_bending_moment) + at
               + location_text(m, metric, m.max_bending_moment_x)
        << QStringLiteral("        Maximum Bending Stress = ") + stress_text(m, metric, m.max_bending_stress) + at
               + location_text(m, metric, m.max_bending_stress_x)
        << QStringLiteral("        Maximum Deflection = ") + deflection_text(m, metric, -m.max_deflection_ei / ei) + at
               + location_text(m, metric, m.max_deflection_x)
        << QStringLiteral("        Maximum Slope = ") + slope_text(m, m.max_slope_ei, ei, pi_for_maxima) + at
               + location_text(m, metric, m.max_slope_x);
    return out;
}

// Reads the typed text into x, converts feet to inches for English units, and tells whether x lies
// on the beam, both ends included. For a beam of 240 in., 10 ft. gives x = 120 and true, while 21
// ft. gives 252 and false. x keeps the converted value even when it is out of range.
bool report_location(const Model& m, const QString& typed, bool feet, double& x)
{
    if (!parse_number(typed.toStdString(), x)) return false;
    const bool metric = m.results_valid ? m.result_metric : m.metric;
    if (!metric && feet) x = x * 12.0;
    // Valid results bring their own beam length, which may differ from that of a beam edited
    // since.
    const double L = m.results_valid ? m.result_beam_length : static_cast<double>(m.beam_length);
    return x >= 0 && x <= L;
}

// The heading repeats the location exactly as typed, while the values are those of the nearest
// grid point.
QStringList point_values_lines(const Model& m, const QString& typed, bool feet)
{
    const bool metric = m.result_metric;
    QString close;
    if (metric) close = QStringLiteral(" m)");
    else if (feet) close = QStringLiteral(" ft.)");
    else close = QStringLiteral(" in.)");
    QStringList out = {QString(), QString(), QStringLiteral("    VALUES AT A POINT (X=") + typed + close,
                       blanks(4) + dashes(46)};
    double x = 0;
    // The outcome is not looked at, so the caller must have had true from the same call before.
    report_location(m, typed, feet, x);
    const double N = m.result_resolution;
    const double L = m.result_beam_length;
    const double last = std::min(std::floor(N), static_cast<double>(max_resolution));
    // Element 1 holds grid point 0. With N = 500, L = 6 and x = 2 the quotient 166.67 rounds to
    // 167, so element 168 is read. The clamp matters when N is not whole: with N = 10.8, x = L
    // rounds to 11 and is brought back to 10, the last grid point.
    const size_t i = static_cast<size_t>(std::clamp(std::nearbyint(N * x / L), 0.0, last)) + 1;
    const double ei = results_ei(m);
    out << QString() << QStringLiteral("        Bending Moment=") + moment_text(m, metric, m.bending_moment[i])
        << QStringLiteral("        Bending Stress=") + stress_text(m, metric, m.bending_stress[i])
        << QStringLiteral("        Deflection=") + deflection_text(m, metric, -m.deflection_ei[i] / ei)
        << QStringLiteral("        Slope=") + slope_text(m, m.slope_ei[i], ei, pi_for_points);
    return out;
}
