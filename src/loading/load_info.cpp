/*
 * Builds the dialog that adds a concentrated load to the beam or edits one, and supplies the steps
 * specific to this kind that FeatureDialog's add and edit sequences run. read_entries converts the
 * two boxes and keeps the numbers and unit tags in members. The checking, scaling and storing
 * steps work from those members, so a successful reading has to come before them. An edit also
 * depends on the change flags, which decide whether a value in the model is replaced.
 */
#include "loading/load_info.h"

#include <QGroupBox>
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

load_info::load_info(AppContext& context, QWidget* parent)
    : FeatureDialog(context, "load_info", QStringLiteral("Add Point Load"), QStringLiteral("Add Load"), 6300, 1515,
                    parent)
{
    Label1 = place(new QLabel(QStringLiteral("Load Magnitude"), this), "Label1", 120, 120, 1575, 255);
    loadmag = place(new QLineEdit(QStringLiteral("0"), this), "loadmag", 3120, 120, 1455, 285);
    poundlabel = place(new QLabel(QStringLiteral("lb."), this), "poundlabel", 4680, 200, 255, 255);
    Label2 = place(new QLabel(QStringLiteral("Load Location (from left edge of beam)"), this), "Label2", 120, 540,
                   2895, 255);
    loadloc = place(new QLineEdit(QStringLiteral("0"), this), "loadloc", 3120, 480, 1455, 285);
    engframe = place(new QGroupBox(this), "engframe", 4560, 360, 1695, 375);
    feet = place(new QRadioButton(QStringLiteral("feet"), engframe), "feet", 120, 120, 735, 315);
    inch = place(new QRadioButton(QStringLiteral("inches"), engframe), "inch", 840, 120, 855, 315);
    feet->setChecked(true);
    // Radio buttons exclude each other within one parent, so N and kg sit in their own frame and
    // choosing one leaves the choice of feet or inches alone.
    metframe = place(new QWidget(this), "metframe", 4560, 75, 1695, 735);
    N = place(new QRadioButton(QStringLiteral("N"), metframe), "N", 120, 80, 495, 255);
    kg = place(new QRadioButton(QStringLiteral("kg"), metframe), "kg", 720, 80, 570, 255);
    N->setChecked(true);
    Label5 = place(new QLabel(QStringLiteral("m"), metframe), "Label5", 180, 480, 255, 255);
    make_buttons(3600, 4920, 1080, 1335, 1335, 375);

    // Watched only after the options have their starting state, so the defaults set above do not
    // count as changes.
    watch_box(loadmag, mag_changed);
    watch_box(loadloc, loc_changed);
    watch_option(feet, length_unit_changed);
    watch_option(inch, length_unit_changed);
    watch_option(kg, load_unit_changed);
    watch_option(N, load_unit_changed);
}

int load_info::capacity() const { return max_point_loads; }

void load_info::choose_frames()
{
    const bool metric = ctx_.model.metric;
    poundlabel->setVisible(!metric);
    engframe->setVisible(!metric);
    metframe->setVisible(metric);
}

bool load_info::read_entries()
{
    const Model& m = ctx_.model;
    const Conversion to_inches = typed_length(m.metric, feet->isChecked());
    // Pounds and newtons are stored as typed; only kg is converted, and a kg option left on counts
    // for nothing in English units.
    const Conversion to_newtons = m.metric && kg->isChecked() ? Conversion::times(newtons_per_kg) : Conversion();
    if (!read_box(loadloc, "load location", to_inches, location_)
        || !read_box(loadmag, "load magnitude", to_newtons, magnitude_))
        return false;
    // The tags change only once both boxes have been read, so a refused entry leaves the earlier
    // ones.
    loc_tag_ = location_tag(m.metric, feet->isChecked());
    mag_tag_ = !m.metric ? "lb" : (kg->isChecked() ? "kg" : "N");
    return true;
}

bool load_info::check_entries()
{
    const Model& m = ctx_.model;
    // Both ends of the beam are allowed: 0 and exactly beam_length pass.
    if (location_ < 0 || location_ > m.beam_length) {
        say(QStringLiteral("Invalid load location."));
        return false;
    }
    // A load of 0 would look like a removed one, since removal marks a slot with magnitude 0.
    // Negative loads pass.
    if (magnitude_ == 0) {
        say(QStringLiteral("Enter a non-zero load."));
        return false;
    }
    return true;
}

void load_info::raise_maximum()
{
    Model& m = model();
    // The last argument is true for the first load of this kind, so the count must not have risen
    // yet.
    raise_scale(m.point_mag_max, m.point_mag_max_prev, magnitude_, m.point_count == 0);
}

void load_info::append_entries(int slot, int feature)
{
    // The two indexes differ: slot counts point loads only, feature counts all kinds. The second
    // point load may be feature 5, with its units at 5 and its numbers at 2.
    Model& m = model();
    m.feature_loc_unit[feature] = loc_tag_;
    m.feature_mag_unit[feature] = mag_tag_;
    m.point_mag[slot] = magnitude_;
    m.point_loc[slot] = location_;
}

bool load_info::can_edit(int slot)
{
    if (model().point_mag[slot] != 0.0) return true;
    say(QStringLiteral("Invalid feature number."));
    return false;
}

void load_info::fill_boxes(int slot, int feature)
{
    const Model& m = ctx_.model;
    fill_location_boxes({{loadloc, m.point_loc[slot]}}, feet, inch, feature);
    const double P = m.point_mag[slot];
    // The option is set along with the converted number, so reading the box again uses the unit it
    // was written in.
    if (m.feature_mag_unit[feature] == "kg" && m.metric) {
        loadmag->setText(box_text(P * kg_per_newton));
        kg->setChecked(true);
    } else {
        loadmag->setText(box_text(P));
        if (m.metric) N->setChecked(true);
    }
    // Compared by size, so a load of -500 holds a maximum of 500.
    edited_held_max = std::fabs(P) == m.point_mag_max;
}

void load_info::clear_flags() { mag_changed = loc_changed = length_unit_changed = load_unit_changed = false; }

void load_info::store_edit(int slot, int feature)
{
    Model& m = model();
    m.feature_loc_unit[feature] = loc_tag_;
    m.feature_mag_unit[feature] = mag_tag_;
    // An untouched value keeps the model's number instead of being read back from its displayed
    // text. A unit change counts as well, because the same digits then mean another value: 10 is
    // 120 inches in feet but 10 in inches.
    if (mag_changed || load_unit_changed) m.point_mag[slot] = magnitude_;
    if (loc_changed || length_unit_changed) m.point_loc[slot] = location_;
    // With the beam drawn from 1000 to 9000 twips and 120 long, a load at 30 gives x = 1000 + 8000
    // * 30 / 120 = 3000, and its labels start at 2500.
    const double x = beam_x(m.beam_left, m.beam_right, m.point_loc[slot], m.beam_length);
    // The captions are made from the model, so the new values must be stored first.
    const QString c2 = value_caption(m, feature, 2);
    const QString c3 = value_caption(m, feature, 3);
    set_feature_label(feature, 0, x - 500);
    set_feature_label(feature, 1, x - 500);
    set_feature_label(feature, 2, x - 500, &c2);
    set_feature_label(feature, 3, x - 500, &c3);
}

void load_info::recompute_maximum()
{
    Model& m = model();
    rescale_magnitudes(m.point_mag, m.point_count, m.point_mag_max, m.point_mag_max_prev);
}
