/*
 * Adds a concentrated moment or edits one, through the steps that FeatureDialog calls. The boxes
 * are read into members first, then checked, and only then written to the model with the unit tags
 * that later tell fill_boxes how to show the number again. English moments are kept in lb-in
 * whichever unit was typed, so moments entered in different units share one scale.
 */
#include "loading/moment_info.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "loading/app_context.h"
#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "loading/layout.h"
#include "loading/removal.h"
#include "loading/units_text.h"
#include "model/model.h"

moment_info::moment_info(AppContext& context, QWidget* parent)
    : FeatureDialog(context, "moment_info", QStringLiteral("Add Moment"), QStringLiteral("Add Moment"), 6330, 1575,
                    parent)
{
    Label1 = place(new QLabel(QStringLiteral("Moment Magnitude"), this), "Label1", 0, 120, 1575, 255);
    loadmag = place(new QLineEdit(QStringLiteral("0"), this), "loadmag", 3120, 120, 1455, 285);
    Label2 = place(new QLabel(QStringLiteral("Moment Location (from left edge of beam)"), this), "Label2", 0, 540,
                   3120, 255);
    loadloc = place(new QLineEdit(QStringLiteral("0"), this), "loadloc", 3120, 480, 1455, 285);
    // The two unit flags are handed over with the frames, so only the text boxes are left to watch
    // below.
    units = make_unit_frames({{4560, 0, 1695, 375}, {120, 120, 735, 315}, {840, 120, 855, 315},
                              {4560, 480, 1695, 375}, {120, 0, 735, 315}, {840, 0, 855, 315},
                              {4680, 80, 1575, 855}, {0, 0, 705, 495}, {720, 0, 765, 495},
                              {40, 480, 375, 255}, "lb-ft", "lb-in", "N-m", "kg-m", "Label4"},
                             length_unit_changed, load_unit_changed);
    make_buttons(3600, 4920, 1080, 1335, 1335, 375);

    watch_box(loadmag, mag_changed);
    watch_box(loadloc, loc_changed);
}

int moment_info::capacity() const { return max_moments; }

void moment_info::choose_frames() { show_unit_frames(units); }

bool moment_info::read_entries()
{
    const Model& m = ctx_.model;
    const Conversion to_inches = typed_length(m.metric, units.feet->isChecked());
    // A moment typed as 5 lb-ft is kept as 60 lb-in; fill_boxes divides by the same 12 to show 5
    // again.
    const Conversion to_internal = load_conversion(units, Conversion::times(12.0)); // lb-ft to lb-in
    if (!read_box(loadloc, "moment location", to_inches, location_)
        || !read_box(loadmag, "moment magnitude", to_internal, moment_))
        return false;
    // A typed number that is not 0 never converts to 0: the reading refuses it.
    zero_typed_ = moment_ == 0;
    // Reached only when both boxes were read, so the tags describe the numbers just taken.
    loc_tag_ = location_tag(m.metric, units.feet->isChecked());
    mag_tag_ = load_tag(units);
    return true;
}

bool moment_info::check_entries()
{
    const Model& m = ctx_.model;
    // A moment may stand exactly on either end of the beam.
    if (location_ < 0 || location_ > m.beam_length) {
        say(QStringLiteral("Invalid moment location."));
        return false;
    }
    if (zero_typed_) {
        say(QStringLiteral("Enter a non-zero moment."));
        return false;
    }
    return true;
}

void moment_info::raise_maximum()
{
    Model& m = model();
    // Whether this is the first moment is judged from the count, which must still leave out the
    // new one.
    raise_scale(m.moment_mag_max, m.moment_mag_max_prev, moment_, m.moment_count == 0);
}

void moment_info::append_entries(int slot, int feature)
{
    Model& m = model();
    m.feature_loc_unit[feature] = loc_tag_;
    m.feature_mag_unit[feature] = mag_tag_;
    m.moment_mag[slot] = moment_;
    m.moment_loc[slot] = location_;
}

bool moment_info::can_edit(int slot)
{
    // Removal leaves the slot in place with magnitude 0, so 0 here means there is nothing to edit.
    if (model().moment_mag[slot] != 0.0) return true;
    say(QStringLiteral("Invalid feature number."));
    return false;
}

void moment_info::fill_boxes(int slot, int feature)
{
    const Model& m = ctx_.model;
    const std::string& tag = m.feature_mag_unit[feature];
    const double M = m.moment_mag[slot];
    // The tag chosen at entry decides the unit shown, and its option is set to match. A moment of
    // 60 tagged "pf" shows as 5, while one tagged "pi" shows as 60.
    if (tag == "pf") {
        loadmag->setText(box_text(M / 12.0));
        units.pf->setChecked(true);
    } else if (tag == "kg") {
        loadmag->setText(box_text(M * kg_per_newton));
        units.kg->setChecked(true);
    } else {
        loadmag->setText(box_text(M));
        // These two units are the ones moments are stored in, so the number needs no conversion.
        if (tag == "pi") units.pi->setChecked(true);
        if (tag == "N") units.N->setChecked(true);
    }
    fill_location_boxes({{loadloc, m.moment_loc[slot]}}, units.feet, units.inch, feature);
    // Taken from the stored moment before any edit; the sign does not matter.
    edited_held_max = std::fabs(M) == m.moment_mag_max;
}

void moment_info::clear_flags() { mag_changed = loc_changed = length_unit_changed = load_unit_changed = false; }

void moment_info::store_edit(int slot, int feature)
{
    Model& m = model();
    m.feature_mag_unit[feature] = mag_tag_;
    // Metric lengths have a single unit, so the location tag is left as it was.
    if (!m.metric) m.feature_loc_unit[feature] = loc_tag_;
    // Each number is replaced only if its box or its unit was touched; otherwise the stored one
    // stays, free of the rounding of its displayed text.
    if (mag_changed || load_unit_changed) m.moment_mag[slot] = moment_;
    if (loc_changed || length_unit_changed) m.moment_loc[slot] = location_;
    const double x = beam_x(m.beam_left, m.beam_right, m.moment_loc[slot], m.beam_length);
    // Must follow the two stores above, as the caption is built from the model's values.
    const QString c2 = value_caption(m, feature, 2);
    const QString c3 = value_caption(m, feature, 3);
    set_feature_label(feature, 0, x - 500);
    set_feature_label(feature, 1, x - 500);
    // This label starts 250 twips further left than the others: for x = 3000 it stands at 2250,
    // they at 2500.
    set_feature_label(feature, 2, x - 750, &c2);
    set_feature_label(feature, 3, x - 500, &c3);
}

void moment_info::recompute_maximum()
{
    Model& m = model();
    // Moments use the point loads' routine, which works because both arrays have the same size.
    rescale_magnitudes(m.moment_mag, m.moment_count, m.moment_mag_max, m.moment_mag_max_prev);
}
