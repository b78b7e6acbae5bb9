/*
 * Reads, checks and stores a load that varies linearly between two points of the beam.
 * read_entries converts the four boxes to internal units and keeps them in a_, b_, w1_ and w2_
 * with the unit tags; check_entries, raise_maximum, append_entries and store_edit then work from
 * those members, so they need a successful read first. For an edit, fill_boxes shows the stored
 * load in the units it was entered in, and the changed flags decide which values replace the
 * stored ones.
 */
#include "loading/distload_info.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "loading/app_context.h"
#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "loading/layout.h"
#include "loading/units_text.h"
#include "model/model.h"
#include "model/numtext.h"
#include "platform/modal.h"

namespace {

// The first refusal for a load from a to b with end intensities w1 and w2
// on a beam of length L, or an empty text. The order of the ends is taken
// as a file's 15 digits keep them: a load whose ends differ only past the
// 15th digit would be saved as a file that cannot be read.
QString refusal(double a, double b, double w1, double w2, double L)
{
    // On a beam of length 120, a start at 120 is refused but an end at 120 is allowed. A start and
    // an end both at 50 give the ending message, because the load must cover some length. One end
    // intensity may be 0, which makes a triangular load.
    if (a < 0 || file_value(a) >= file_value(L)) return QStringLiteral("Invalid starting location.");
    if (b > L || file_value(b) <= file_value(a)) return QStringLiteral("Invalid ending location.");
    if (w1 == 0 && w2 == 0) return QStringLiteral("Enter a non-zero load.");
    return {};
}

} // namespace

distload_info::distload_info(AppContext& context, QWidget* parent)
    : FeatureDialog(context, "distload_info", QStringLiteral("Add Distributed Load"), QStringLiteral("Add Load"), 6720,
                    1575, parent)
{
    Label3 = place(new QLabel(QStringLiteral("Start"), this), "Label3", 3000, 0, 855, 255);
    Label4 = place(new QLabel(QStringLiteral("End"), this), "Label4", 3960, 0, 855, 255);
    Label1 = place(new QLabel(QStringLiteral("Load Magnitude"), this), "Label1", 120, 240, 1575, 255);
    loadmag0 = place(new QLineEdit(QStringLiteral("0"), this), "loadmag0", 3000, 240, 855, 285);
    loadmag1 = place(new QLineEdit(QStringLiteral("0"), this), "loadmag1", 3960, 240, 855, 285);
    Label2 = place(new QLabel(QStringLiteral("Load Location (from left edge of beam)"), this), "Label2", 120, 660,
                   2895, 255);
    loadstart = place(new QLineEdit(QStringLiteral("0"), this), "loadstart", 3000, 600, 855, 285);
    loadend = place(new QLineEdit(QStringLiteral("0"), this), "loadend", 3960, 600, 855, 285);
    units = make_unit_frames({{4920, 120, 1695, 375}, {120, 120, 735, 315}, {840, 120, 855, 315},
                              {4920, 600, 1695, 375}, {120, 0, 735, 315}, {840, 0, 855, 315},
                              {4920, 180, 1695, 735}, {120, 120, 735, 255}, {840, 120, 735, 255},
                              {120, 480, 375, 255}, "lb/ft", "lb/in", "N/m", "kg/m", "Label5"},
                             length_unit_changed, load_unit_changed);
    make_buttons(3960, 5280, 1080, 1335, 1335, 375);

    // Each box has a flag of its own, so check_entries and store_edit can tell a changed value
    // from one left alone. The unit frames above share one flag for lengths and one for loads.
    watch_box(loadmag0, start_mag_changed);
    watch_box(loadmag1, end_mag_changed);
    watch_box(loadstart, start_loc_changed);
    watch_box(loadend, end_loc_changed);
}

int distload_info::capacity() const { return max_dist_loads; }

void distload_info::choose_frames() { show_unit_frames(units); }

bool distload_info::read_entries()
{
    const Model& m = ctx_.model;
    const Conversion to_inches = typed_length(m.metric, units.feet->isChecked());
    // The divisor is for the per-foot choice: 24 lb/ft is stored as 2 lb/in. fill_boxes multiplies
    // by 12 to show it as 24 again, so the two must stay inverse to each other.
    const Conversion to_internal = load_conversion(units, Conversion::over(12.0)); // lb/ft to lb/in
    // Reading stops at the first box refused. The members read before it already hold new values
    // by then, so after a false return none of them may be stored.
    if (!read_box(loadstart, "start location", to_inches, a_) || !read_box(loadend, "end location", to_inches, b_)
        || !read_box(loadmag0, "start intensity", to_internal, w1_)
        || !read_box(loadmag1, "end intensity", to_internal, w2_))
        return false;
    loc_tag_ = location_tag(m.metric, units.feet->isChecked());
    mag_tag_ = load_tag(units);
    return true;
}

bool distload_info::check_entries()
{
    const Model& m = ctx_.model;
    QString why = refusal(a_, b_, w1_, w2_, m.beam_length);
    // The first test covers the load as typed; the second covers the mix that store_edit would
    // leave. Its conditions must match those in store_edit, or a load could be stored that was
    // never checked.
    if (why.isEmpty() && in_edit_mode()) {
        // An edit stores only the changed fields: the load it leaves, an
        // untouched end at its full precision beside a typed one, must pass
        // as well.
        const int k = edited_index;
        why = refusal(start_loc_changed || length_unit_changed ? a_ : static_cast<double>(m.dist_start_loc[k]),
                      end_loc_changed || length_unit_changed ? b_ : static_cast<double>(m.dist_end_loc[k]),
                      start_mag_changed || load_unit_changed ? w1_ : m.dist_start_mag[k],
                      end_mag_changed || load_unit_changed ? w2_ : m.dist_end_mag[k], m.beam_length);
    }
    if (why.isEmpty()) return true;
    say(why);
    return false;
}

void distload_info::raise_maximum()
{
    Model& m = model();
    // The end with the larger magnitude is passed on with its sign: -30 and 20 give -30. When the
    // magnitudes are equal, the start intensity is taken.
    const double w = std::fabs(w1_) >= std::fabs(w2_) ? w1_ : w2_;
    // The last argument tells raise_scale whether this is the first distributed load, so this has
    // to run while dist_count does not yet include the new one.
    raise_scale(m.dist_mag_max, m.dist_mag_max_prev, w, m.dist_count == 0);
}

void distload_info::append_entries(int slot, int feature)
{
    Model& m = model();
    m.feature_loc_unit[feature] = loc_tag_;
    m.feature_mag_unit[feature] = mag_tag_;
    m.dist_start_mag[slot] = w1_;
    m.dist_end_mag[slot] = w2_;
    m.dist_start_loc[slot] = a_;
    m.dist_end_loc[slot] = b_;
}

void distload_info::after_append()
{
    // Bring the Loading Screen to the front.
    show_in_front(&main_window());
}

bool distload_info::can_edit(int slot)
{
    const Model& m = ctx_.model;
    // check_entries refuses a load with both intensities 0, so a slot in that state holds no load
    // that could be edited. One intensity other than 0 is enough.
    if (m.dist_start_mag[slot] != 0.0 || m.dist_end_mag[slot] != 0.0) return true;
    say(QStringLiteral("Invalid feature number."));
    return false;
}

void distload_info::fill_boxes(int slot, int feature)
{
    const Model& m = ctx_.model;
    const std::string& tag = m.feature_mag_unit[feature];
    const double w1 = m.dist_start_mag[slot];
    const double w2 = m.dist_end_mag[slot];
    // The factor turns the internal intensity back into the unit named by the tag. The tags "pi"
    // and "N" are internal units already and keep 1.0, and an unknown tag also shows the internal
    // value and leaves the option buttons as they are.
    double factor = 1.0;
    QRadioButton* option = nullptr;
    if (tag == "pi") option = units.pi;
    else if (tag == "pf") { factor = 12.0; option = units.pf; }
    else if (tag == "kg") { factor = kg_per_newton; option = units.kg; }
    else if (tag == "N") option = units.N;
    loadmag0->setText(box_text(w1 * factor));
    loadmag1->setText(box_text(w2 * factor));
    if (option) option->setChecked(true);
    fill_location_boxes({{loadstart, m.dist_start_loc[slot]}, {loadend, m.dist_end_loc[slot]}}, units.feet,
                        units.inch, feature);
    // Notes whether this load has the largest magnitude, since changing it may then lower the
    // scale of the picture. Exact comparison suits this, as recompute_maximum stores one of these
    // very magnitudes.
    edited_held_max = std::fabs(w1) == m.dist_mag_max || std::fabs(w2) == m.dist_mag_max;
}

void distload_info::clear_flags()
{
    start_mag_changed = end_mag_changed = start_loc_changed = end_loc_changed = false;
    length_unit_changed = load_unit_changed = false;
}

void distload_info::store_edit(int slot, int feature)
{
    Model& m = model();
    // The load tag is stored even when no intensity changed; the location tag is replaced only in
    // a model that is not metric.
    m.feature_mag_unit[feature] = mag_tag_;
    if (!m.metric) m.feature_loc_unit[feature] = loc_tag_;
    // An untouched box may show fewer digits than the model holds, so writing it back could alter
    // the stored value. A changed unit gives the same text a new meaning, and then both values of
    // that kind are stored.
    if (start_mag_changed || load_unit_changed) m.dist_start_mag[slot] = w1_;
    if (end_mag_changed || load_unit_changed) m.dist_end_mag[slot] = w2_;
    if (start_loc_changed || length_unit_changed) m.dist_start_loc[slot] = a_;
    if (end_loc_changed || length_unit_changed) m.dist_end_loc[slot] = b_;
    // The middle is taken from the locations just stored, so the labels move with the load. The
    // captions also wait until the new values and tags are in the model.
    const double x
        = beam_x_middle(m.beam_left, m.beam_right, m.dist_start_loc[slot], m.dist_end_loc[slot], m.beam_length);
    const QString c2 = value_caption(m, feature, 2);
    const QString c3 = value_caption(m, feature, 3);
    set_feature_label(feature, 0, x - 500);
    set_feature_label(feature, 1, x - 500);
    set_feature_label(feature, 2, x - 2000, &c2);
    set_feature_label(feature, 3, x - 2000, &c3);
}

void distload_info::recompute_maximum()
{
    // The maximum is built again from 0 because the loop can only raise it, and a reduced load
    // must be able to lower it. Ends of -30 and 20 count as 30, and with no loads left the maximum
    // stays 0.
    Model& m = model();
    m.dist_mag_max = 0.0;
    m.dist_mag_max_prev = 0.0;
    for (int i = 1; i <= m.dist_count; ++i) {
        const double w = std::max(std::fabs(m.dist_start_mag[i]), std::fabs(m.dist_end_mag[i]));
        if (w > m.dist_mag_max) m.dist_mag_max = w;
    }
}
