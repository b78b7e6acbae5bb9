/*
 * Creates the four text labels that stand at each feature of the beam drawing, and keeps their
 * places and captions in step with the model. The label functions for loads, moments and supports
 * make them once per slot, guided by a running mark that the caller holds. When a new load or
 * moment changes its kind's scale, they call reposition_labels to move the labels of the features
 * before it. Labels are found again by number, four in a row per feature, so the numbering must
 * have no gaps. value_caption supplies the value lines, turning stored values back into the unit
 * they were typed in.
 */
#include "loading/feature_labels.h"
#include "loading/layout.h"

#include <QFont>
#include <QLabel>
#include <QVariant>
#include <cmath>

#include "loading/beam.h"
#include "loading/units_text.h"
#include "model/model.h"
#include "model/sigfigs.h"
#include "platform/twips.h"

namespace {

QString S(const Model& m, double v) { return QString::fromStdString(display_text(m, v)); }

// Geometry in twips, kept on the label so it reads back exactly.
void set_left(QLabel* l, double left)
{
    // The pixel position is worked out from the stored twips, so rounding to whole pixels does not
    // build up over repeated moves.
    l->setProperty("left_twips", static_cast<double>(static_cast<float>(left)));
    l->move(px_int(label_left(l)), l->y());
}

void set_top(QLabel* l, double top)
{
    l->setProperty("top_twips", static_cast<double>(static_cast<float>(top)));
    l->move(l->x(), px_int(label_top(l)));
}

void set_size(QLabel* l, double width, double height)
{
    l->setProperty("width_twips", width);
    l->setProperty("height_twips", height);
    l->resize(px_int(width), px_int(height));
}

// The widest of the value captions of a feature decides nothing here: the
// widths are fixed per kind and role.
struct Layout {
    // Indexed by the label's role, as in create_labels: 0 is the "Feature n" line, 1 the title, 2
    // and 3 the value lines.
    double width[4];
};

constexpr Layout point_layout{{1000, 1000, 1000, 1000}};
// Each value line of a distributed load holds an intensity and a location, such as "start=10
// lb./ft., 2.5 ft.", and so needs more width.
constexpr Layout dist_layout{{1000, 1000, 4000, 4000}};
constexpr Layout moment_layout{{1000, 1000, 1500, 1000}};
constexpr Layout support_layout{{1000, 2000, 1000, 1300}};

struct Stems {
    const char* title;
    const char* value;
    const char* value2;
};

// "loadlab" with 21 would read the same as "loadlab2" with 1, so the
// second value label's number follows an underscore.
constexpr Stems point_stems{"loadtitle", "loadlab", "loadlab2_"};
constexpr Stems dist_stems{"dloadtitle", "dloadlab", "dloadlab2_"};
constexpr Stems moment_stems{"mloadtitle", "mloadlab", "mloadlab2_"};
constexpr Stems support_stems{"sloadtitle", "sloadlab", "sloadlab2_"};

// Creates the four labels of feature feat (slot n) at anchor x with the
// tops top[j].
void create_labels(beam& w, int n, int feat, const Stems& stems, const Layout& layout, double x,
                   const double top[4], const QString& title)
{
    const Model& m = w.model();
    // The first name carries the feature number and the others the slot within the kind: a third
    // point load that is feature 7 gets featlabel7 and loadtitle3. The order must match the roles
    // that feature_label counts by.
    const QString names[4] = {QStringLiteral("featlabel") + QString::number(feat),
                              QString::fromLatin1(stems.title) + QString::number(n),
                              QString::fromLatin1(stems.value) + QString::number(n),
                              QString::fromLatin1(stems.value2) + QString::number(n)};
    for (int j = 0; j < 4; ++j) {
        QLabel* l = w.add_label(names[j]);
        set_size(l, layout.width[j], 200);
        // Centres the label on the anchor: x 3000 with width 4000 gives a left edge of 1000.
        set_left(l, x - layout.width[j] / 2);
        set_top(l, top[j]);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        if (j == 0)
            l->setText(QStringLiteral("Feature ") + QString::number(feat));
        else if (j == 1)
            l->setText(title);
        else
            l->setText(value_caption(m, feat, j));
        if (j == 0) {
            QFont f = l->font();
            f.setBold(true);
            f.setUnderline(true);
            l->setFont(f);
        }
        // Keeps the background clear, so the drawing shows through around the text.
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setAutoFillBackground(false);
        l->setVisible(true);
    }
}

double anchor(const Model& m, double p)
{
    return beam_x(m.beam_left, m.beam_right, p, m.beam_length);
}

void tops_above(double T, double len, double top[4])
{
    // Rows are 200 apart and the last one ends at the arrow's tail. With T 3000 and len 500 the
    // tops are 1700, 1900, 2100 and 2300, and the last row ends at 2500.
    for (int j = 0; j < 4; ++j) top[j] = T - len - 800 + 200 * j;
}

void tops_below(double B, double len, double top[4])
{
    // Here len is zero or negative, so subtracting it moves the labels down: B 3200 and len -500
    // put the first top at 3725.
    for (int j = 0; j < 4; ++j) top[j] = B - len + 25 + 200 * j;
}

// The intensity of the end with the larger magnitude; the end on a tie.
double governing_intensity(const Model& m, int n)
{
    const double w1 = m.dist_start_mag[n];
    const double w2 = m.dist_end_mag[n];
    // The sign is kept, as it decides the side of the beam: ends of 5 and -8 give -8.
    return std::fabs(w2) < std::fabs(w1) ? w1 : w2;
}

// Slots count from 1; a slot of 0 means the feature has none.
bool slot_ok(int n, int capacity) { return n >= 1 && n <= capacity; }

QString english_feet_or_inches(const Model& m, double p, const std::string& tag, bool feet_unless_inches)
{
    // The two tests differ only for a tag that is neither "ft" nor "in": it reads as feet when
    // feet_unless_inches is set, else as inches. The location is in inches, so 30 becomes 2.5 ft.
    const bool feet = feet_unless_inches ? tag != "in" : tag == "ft";
    return feet ? S(m, p / 12.0) + QStringLiteral(" ft.") : S(m, p) + QStringLiteral(" in.");
}

} // namespace

void set_label_text(QLabel* l, const QString& text)
{
    l->setText(text);
    // label_support sets this property on the reaction label; where it is not set it reads as
    // false. The twips are rewritten after adjustSize so that label_width and label_height report
    // the new size.
    if (l->property("auto_size").toBool()) {
        l->adjustSize();
        l->setProperty("width_twips", static_cast<double>(twips_from_px(l->width())));
        l->setProperty("height_twips", static_cast<double>(twips_from_px(l->height())));
    }
}

void set_label_left(QLabel* l, double left) { set_left(l, left); }

// A property that was never set reads as 0 in these four.
double label_left(const QLabel* l) { return l->property("left_twips").toDouble(); }
double label_top(const QLabel* l) { return l->property("top_twips").toDouble(); }
double label_width(const QLabel* l) { return l->property("width_twips").toDouble(); }
double label_height(const QLabel* l) { return l->property("height_twips").toDouble(); }

QLabel* feature_label(const beam& w, int k, int j)
{
    // Each feature takes four numbers from label_base on, with k from 1 and j from 0: feature 3,
    // role 2 is label_base + 10.
    return w.label(w.model().label_base + 4 * (k - 1) + j);
}

QString value_caption(const Model& m, int k, int j)
{
    // k indexes the unit tags below, so a number out of range must leave here with an empty
    // caption.
    if (k < 1 || k > max_features) return {};
    const FeatureRef ref = feature_ref(m, k);
    const int n = ref.slot;
    if (n == 0) return {};
    const std::string& mag = m.feature_mag_unit[static_cast<size_t>(k)];
    const std::string& loc = m.feature_loc_unit[static_cast<size_t>(k)];

    if (ref.kind == "pt") {
        // The caption drops the sign; the side of the beam on which the labels stand shows the
        // direction.
        const double P = std::fabs(m.point_mag[n]);
        const double a = m.point_loc[n];
        if (j == 2) {
            if (!m.metric) return S(m, P) + QStringLiteral(" lb.");
            if (mag == "kg") return S(m, P * kg_per_newton) + QStringLiteral(" kg");
            return S(m, P) + QStringLiteral(" N");
        }
        if (m.metric) return QStringLiteral("x=") + S(m, a) + QStringLiteral(" m");
        return QStringLiteral("x=") + english_feet_or_inches(m, a, loc, false);
    }
    if (ref.kind == "di") {
        const double w = std::fabs(j == 2 ? m.dist_start_mag[n] : m.dist_end_mag[n]);
        const double p = j == 2 ? m.dist_start_loc[n] : m.dist_end_loc[n];
        QString text = j == 2 ? QStringLiteral("start=") : QStringLiteral("end=");
        if (!m.metric) {
            // English intensities are stored per inch, so a stored 10 reads 120 lb./ft. under the
            // "pf" tag.
            if (mag == "pf")
                text += S(m, w * 12.0) + QStringLiteral(" lb./ft., ");
            else
                text += S(m, w) + QStringLiteral(" lb./in., ");
            return text + english_feet_or_inches(m, p, loc, false);
        }
        if (mag == "kg")
            text += S(m, w * kg_per_newton) + QStringLiteral(" kg/m, ");
        else
            text += S(m, w) + QStringLiteral(" N/m, ");
        return text + S(m, p) + QStringLiteral(" m");
    }
    if (ref.kind == "mo") {
        const double M = std::fabs(m.moment_mag[n]);
        const double a = m.moment_loc[n];
        if (j == 2) {
            if (!m.metric) {
                // English moments are stored in lb.-in., so a stored 600 reads 50 lb.-ft.
                if (mag == "pf") return S(m, M / 12.0) + QStringLiteral(" lb.-ft.");
                return S(m, M) + QStringLiteral(" lb.-in.");
            }
            if (mag == "kg") return S(m, M * kg_per_newton) + QStringLiteral(" kg-m");
            return S(m, M) + QStringLiteral(" N-m");
        }
        if (m.metric) return QStringLiteral("x=") + S(m, a) + QStringLiteral(" m");
        return QStringLiteral("x=") + english_feet_or_inches(m, a, loc, true);
    }
    if (ref.kind == "su") {
        // A support has only its location to show here; its other value line is left empty for the
        // reaction.
        if (j != 2) return {};
        const double a = m.support_loc[n];
        if (m.metric) return QStringLiteral("x=") + S(m, a) + QStringLiteral(" m");
        return QStringLiteral("x=") + english_feet_or_inches(m, a, loc, true);
    }
    return {};
}

void label_point_load(beam& w, int16_t n, int16_t& labelled, int16_t feat)
{
    // labelled is the highest slot handled so far, so a repeated drawing pass makes no second set
    // of labels. It moves on even when the slot is then skipped, so a skipped slot is not tried
    // again while the mark stands.
    if (n <= labelled) return;
    labelled = n;
    const Model& m = w.model();
    if (!slot_ok(n, max_point_loads) || m.point_mag[n] == 0.0) return;
    const double x = anchor(m, m.point_loc[n]);
    const double len = scaled_length(m.arrow_length, m.point_mag[n], m.point_mag_max);
    double top[4];
    // The sign of the length picks the side: a positive load is labelled above the beam, any other
    // below it.
    if (len > 0)
        tops_above(m.beam_top, len, top);
    else
        tops_below(m.beam_bottom, len, top);
    create_labels(w, n, feat, point_stems, point_layout, x, top, QStringLiteral("Point Load"));
    // True when this load has just changed the scale, which makes the arrows drawn before it a
    // different length. Going from 100 to 200 halves the arrow of an earlier load of 100, so its
    // labels must move. A second load of 200 leaves both scales equal and moves nothing.
    if (std::fabs(m.point_mag[n]) == m.point_mag_max && m.point_mag_max_prev != m.point_mag_max)
        reposition_labels(w, feat);
}

void label_dist_load(beam& w, int16_t n, int16_t& labelled, int16_t feat)
{
    if (n <= labelled) return;
    labelled = n;
    const Model& m = w.model();
    if (!slot_ok(n, max_dist_loads)) return;
    const double wg = governing_intensity(m, n);
    // Zero only when both ends are zero, so a triangular load with one zero end still gets its
    // labels.
    if (wg == 0.0) return;
    const double x = beam_x_middle(m.beam_left, m.beam_right, m.dist_start_loc[n], m.dist_end_loc[n], m.beam_length);
    // Distributed loads use half the arrow length; reposition_labels has to apply the same half.
    const double len = scaled_length(m.arrow_length / 2.0, wg, m.dist_mag_max);
    double top[4];
    if (len > 0)
        tops_above(m.beam_top, len, top);
    else
        tops_below(m.beam_bottom, len, top);
    create_labels(w, n, feat, dist_stems, dist_layout, x, top, QStringLiteral("Dist. Load"));
    if (std::fabs(wg) == m.dist_mag_max && m.dist_mag_max_prev != m.dist_mag_max) reposition_labels(w, feat);
}

void label_moment(beam& w, int16_t n, int16_t& labelled, int16_t feat)
{
    if (n <= labelled) return;
    labelled = n;
    const Model& m = w.model();
    if (!slot_ok(n, max_moments) || m.moment_mag[n] == 0.0) return;
    const double x = anchor(m, m.moment_loc[n]);
    const double r = scaled_length(m.arc_radius, m.moment_mag[n], m.moment_mag_max);
    double top[4];
    // The absolute radius puts the labels above the beam for either sense of the moment.
    tops_above(m.beam_top, std::fabs(r), top);
    create_labels(w, n, feat, moment_stems, moment_layout, x, top, QStringLiteral("Moment"));
    if (std::fabs(m.moment_mag[n]) == m.moment_mag_max && m.moment_mag_max_prev != m.moment_mag_max)
        reposition_labels(w, feat);
}

void label_support(beam& w, int16_t n, int16_t& labelled, int16_t feat)
{
    if (n <= labelled) return;
    labelled = n;
    const Model& m = w.model();
    // A removed support has the location -1, which this test catches; 0 is a valid place at the
    // beam's end.
    if (!slot_ok(n, max_supports) || m.support_loc[n] < 0.0) return;
    const double x = anchor(m, m.support_loc[n]);
    const double h = m.arrow_length / 2.0;
    double top[4];
    // Depends on no load scale, so supports never need reposition_labels. With an arrow length of
    // 1000, the first top is about 379 below the beam's bottom.
    for (int j = 0; j < 4; ++j) top[j] = m.beam_bottom + h / std::sqrt(2.0) + 25 + 200 * j;
    const QString title = m.support_type[n] == "simp" ? QStringLiteral("Simple Support")
                                                       : QStringLiteral("Cantilever Support");
    create_labels(w, n, feat, support_stems, support_layout, x, top, title);
    // The reaction label takes the size of the text written into it later,
    // its left edge staying put.
    QLabel* reaction = feature_label(w, feat, 3);
    if (reaction) {
        set_size(reaction, 1300, 400);
        reaction->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        reaction->setProperty("auto_size", true);
    }
}

void add_blank_labels(beam& w, int16_t feat)
{
    // Hidden labels that use up the four numbers of one feature, so that feature_label still finds
    // those of later features.
    for (int j = 1; j <= 4; ++j) {
        QLabel* l = w.add_label(QStringLiteral("blank%1%2").arg(feat).arg(j));
        l->setVisible(false);
    }
}

namespace {

// A magnitude in single precision, as the label places are worked out; one
// beyond that range keeps its double value instead of becoming infinite.
double single_magnitude(double v)
{
    const float f = static_cast<float>(v);
    return std::isinf(f) ? v : static_cast<double>(f);
}

} // namespace

void reposition_labels(beam& w, int16_t feat)
{
    const Model& m = w.model();
    const double T = m.beam_top;
    const double B = m.beam_bottom;
    // Stops before feat, because a label function calls this right after placing that feature's
    // own labels at the new scale.
    for (int k = 1; k <= feat - 1; ++k) {
        const FeatureRef ref = feature_ref(m, k);
        const int n = ref.slot;
        if (n == 0 || ref.kind == "su") continue;
        double mag = 0;
        double len = 0;
        if (ref.kind == "pt") {
            mag = single_magnitude(m.point_mag[n]);
            len = scaled_length(m.arrow_length, mag, m.point_mag_max);
        } else if (ref.kind == "di") {
            mag = single_magnitude(governing_intensity(m, n));
            // Signed, like the lengths of the other loads: 50 of a maximum 100 with an arrow
            // length of 1000 gives 250, and -50 gives -250.
            len = mag / m.dist_mag_max * m.arrow_length / 2.0;
        } else if (ref.kind == "mo") {
            // The absolute value keeps moments on the upper side, as label_moment placed them.
            mag = single_magnitude(std::fabs(m.moment_mag[n]));
            len = scaled_length(m.arc_radius, mag, m.moment_mag_max);
        } else {
            continue;
        }
        if (mag == 0.0) continue;
        QLabel* l[4];
        bool present = true;
        // The assignment comes before the test of present, so all four pointers are filled even
        // after one was found null.
        for (int j = 0; j < 4; ++j) present = (l[j] = feature_label(w, k, j)) != nullptr && present;
        if (!present) continue;
        if (mag < 0) {
            for (int j = 0; j < 4; ++j) set_top(l[j], B - len + 50 + 200 * j);
        } else {
            // The same rows as tops_above, counted upwards from the last: role 3 is at T - len -
            // 200 and role 0 at T - len - 800.
            for (int j = 3; j >= 0; --j) set_top(l[j], T - len - 200 - 200 * (3 - j));
        }
    }
}

void relabel_features(beam& w)
{
    const Model& m = w.model();
    for (int k = 1; k <= m.feature_count; ++k) {
        const FeatureRef ref = feature_ref(m, k);
        const int n = ref.slot;
        if (n == 0) continue;
        bool removed = false;
        // Each kind marks a removed feature in its own way: zero magnitudes for loads and moments,
        // location -1 for a support. Their captions are left alone.
        if (ref.kind == "pt") removed = m.point_mag[n] == 0.0;
        else if (ref.kind == "di") removed = m.dist_start_mag[n] == 0.0 && m.dist_end_mag[n] == 0.0;
        else if (ref.kind == "mo") removed = m.moment_mag[n] == 0.0;
        else if (ref.kind == "su") removed = m.support_loc[n] == -1.0;
        else continue;
        if (removed) continue;
        QLabel* v1 = feature_label(w, k, 2);
        QLabel* v2 = feature_label(w, k, 3);
        if (!v1 || !v2) continue;
        set_label_text(v1, value_caption(m, k, 2));
        // Empties a support's reaction label, so that no figure from before the relabelling stays
        // on show.
        set_label_text(v2, ref.kind == "su" ? QString() : value_caption(m, k, 3));
    }
}
