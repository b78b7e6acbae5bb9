/*
 * Adds simple and cantilever supports and moves simple ones. A simple support stands where the box
 * says, while a cantilever's place is chosen by place_new from the ends still free. For a new
 * support, place_new must therefore run between reading the entries and append_entries, which
 * stores location_. A negative location marks a removed support, and the searches here pass over
 * it.
 */
#include "loading/support_info.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "loading/app_context.h"
#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "loading/layout.h"
#include "loading/units_text.h"
#include "model/model.h"
#include "model/numtext.h"

namespace {

// One place as a file's 15 digits tell places apart: two supports that
// differ only past the 15th digit would be saved as a file that cannot be
// read.
bool same_place(double x, double y) { return file_value(x) == file_value(y); }

// A live support other than slot `except` standing at x.
bool taken(const Model& m, double x, int except)
{
    // Slots start at 1, so passing 0 for `except` leaves none out, as a new support needs. An edit
    // passes its own slot, or a support would collide with itself.
    for (int i = 1; i <= m.support_count; ++i)
        if (i != except && m.support_loc[i] >= 0 && same_place(m.support_loc[i], x)) return true;
    return false;
}

} // namespace

support_info::support_info(AppContext& context, QWidget* parent)
    : FeatureDialog(context, "support_info", QStringLiteral("Add Support"), QStringLiteral("Add Support"), 3675,
                    2805, parent)
{
    Frame1 = place(new QGroupBox(QStringLiteral("Type of Support"), this), "Frame1", 120, 120, 2535, 855);
    // One above the other, so both captions show in full.
    simple = place(new QRadioButton(QStringLiteral("Simple support"), Frame1), "simple", 120, 240, 2295, 270);
    cantilever = place(new QRadioButton(QStringLiteral("Cantilever support"), Frame1), "cantilever", 120, 540, 2295,
                       270);
    simple->setChecked(true);
    // On one line across the dialog: wrapped into its narrow column it
    // would need a third line.
    Label1 = place(new QLabel(QStringLiteral("Location of support (from left edge of beam)"), this), "Label1", 120,
                   1080, 3435, 495);
    suploc = place(new QLineEdit(QStringLiteral("0"), this), "suploc", 120, 1560, 1695, 285);
    engframe1 = place(new QGroupBox(this), "engframe1", 1850, 1450, 1815, 495);
    feet = place(new QRadioButton(QStringLiteral("feet"), engframe1), "feet", 0, 0, 675, 495);
    inch = place(new QRadioButton(QStringLiteral("inches"), engframe1), "inch", 720, 0, 975, 495);
    feet->setChecked(true);
    met = place(new QLabel(QStringLiteral("m"), this), "met", 1920, 1620, 1575, 255);
    met->hide();
    make_buttons(1080, 2400, 2280, 1335, 1215, 495);

    watch_box(suploc, loc_changed);
    watch_option(feet, length_unit_changed);
    watch_option(inch, length_unit_changed);
    // Connected after the simple option is set, so neither handler runs while the dialog is being
    // built.
    connect(cantilever, &QRadioButton::toggled, this, [this](bool on) { if (on) cantilever_Click(); });
    connect(simple, &QRadioButton::toggled, this, [this](bool on) { if (on) simple_Click(); });
}

int support_info::capacity() const { return max_supports; }

void support_info::choose_frames()
{
    const bool metric = ctx_.model.metric;
    // The unit is shown only beside a usable box, so both units stay hidden while the cantilever
    // option is on.
    const bool typed = simple->isChecked();
    met->setVisible(metric && typed);
    engframe1->setVisible(!metric && typed);
}

void support_info::cantilever_Click()
{
    // A fixed support's place follows from the rules, not from the box.
    suploc->setEnabled(false);
    // The box takes the colour of a button, so it looks as unavailable as it is.
    QPalette p = suploc->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Button));
    suploc->setPalette(p);
    // The cast gives both choices one pointer type, since a label and a group box have no direct
    // conversion to each other. The other unit system's control is left alone.
    QWidget* unit = ctx_.model.metric ? static_cast<QWidget*>(met) : engframe1;
    unit->setEnabled(false);
    unit->hide();
}

void support_info::simple_Click()
{
    suploc->setEnabled(true);
    // An empty palette drops the colour set for the cantilever option, and the box takes its
    // inherited colours again.
    suploc->setPalette(QPalette());
    QWidget* unit = ctx_.model.metric ? static_cast<QWidget*>(met) : engframe1;
    unit->setEnabled(true);
    unit->show();
}

bool support_info::read_entries()
{
    const Model& m = ctx_.model;
    const Conversion to_inches = typed_length(m.metric, feet->isChecked());
    // For a cantilever the box is not read at all, so whatever was left in it cannot stop the
    // entry.
    if (simple->isChecked()) return read_box(suploc, "support location", to_inches, location_);
    // Unused: a fixed support's place follows from the rules, not from the box.
    location_ = 0;
    return true;
}

// Looks for an occupied place only when an edit has touched the location or its unit. New supports
// are compared in place_new, once a cantilever's end is known.
bool support_info::check_entries()
{
    const Model& m = ctx_.model;
    if (simple->isChecked() && (location_ < 0 || location_ > m.beam_length)) {
        say(QStringLiteral("Invalid support location."));
        return false;
    }
    // Moved onto another support, it would make a file that cannot be read.
    if (in_edit_mode() && (loc_changed || length_unit_changed) && taken(m, location_, edited_index)) {
        say(QStringLiteral("Support already exists at that location."));
        return false;
    }
    return true;
}

// Decides whether a new support may stand, and for a cantilever sets location_. On a beam of 120
// without supports, the first cantilever goes to 0 and the second to 120; a third is refused.
bool support_info::place_new()
{
    const Model& m = ctx_.model;
    // Removed cantilevers keep their type, so the location has to be tested too or they would use
    // up an end.
    int live_fixed = 0;
    for (int i = 1; i <= m.support_count; ++i)
        if (m.support_type[i] == "cant" && m.support_loc[i] >= 0) ++live_fixed;
    if (simple->isChecked() && taken(m, location_, 0)) {
        say(QStringLiteral("Support already exists at that location."));
        return false;
    }
    // A simple support needs no more than a free place; everything below concerns cantilevers.
    if (!cantilever->isChecked()) return true;
    const QString ends_only = QStringLiteral("Cantilever supports may only be placed at the ends of the beam.");
    if (live_fixed >= 2) {
        say(ends_only);
        return false;
    }
    // The last slot standing at each end counts; removed ones never do.
    std::string left, right;
    for (int i = 1; i <= m.support_count; ++i) {
        if (m.support_loc[i] < 0) continue;
        // An end counts as occupied even if the stored place differs past the digits a file keeps.
        if (same_place(m.support_loc[i], 0.0)) left = m.support_type[i];
        if (same_place(m.support_loc[i], m.beam_length)) right = m.support_type[i];
    }
    // An empty type means that no live support stands at this end. The left end is always filled
    // first.
    if (left.empty()) {
        location_ = 0.0;
        return true;
    }
    // Refused even when the right end is free, because a cantilever on the right is allowed only
    // with one already on the left.
    if (left == "simp") {
        say(QStringLiteral("First cantilever support must be placed at left end of beam."));
        return false;
    }
    // Here the left end holds a cantilever, so the right end is the only place left.
    if (right.empty()) {
        location_ = m.beam_length;
        return true;
    }
    // The right end is occupied as well, for instance by a simple support.
    say(ends_only);
    return false;
}

void support_info::append_entries(int slot, int feature)
{
    Model& m = model();
    const bool fixed = cantilever->isChecked();
    m.support_type[slot] = fixed ? "cant" : "simp";
    if (!m.metric) {
        // A cantilever gets no length tag, as its place was not typed in any unit. In metric units
        // neither tag is written.
        if (!fixed) m.feature_loc_unit[feature] = feet->isChecked() ? "ft" : "in";
        m.feature_mag_unit[feature] = "lb";
    }
    m.support_loc[slot] = location_;
}

bool support_info::can_edit(int slot)
{
    const Model& m = ctx_.model;
    // Tested before the type, so the number of a removed cantilever is reported as invalid, not as
    // a support that cannot move.
    if (m.support_loc[slot] < 0) {
        say(QStringLiteral("Invalid feature number."));
        return false;
    }
    if (m.support_type[slot] == "cant") {
        say(QStringLiteral("Can not move cantilever supports."));
        return false;
    }
    return true;
}

void support_info::set_edit_controls(bool editing)
{
    // Only a simple support is ever edited, so its option shows, and the
    // type cannot change while editing.
    if (editing) simple->setChecked(true);
    // If the cantilever option was on, the line above has just run simple_Click, so the location
    // box is usable again while the type is locked.
    Frame1->setEnabled(!editing);
    simple->setEnabled(!editing);
    cantilever->setEnabled(!editing);
}

void support_info::fill_boxes(int slot, int feature)
{
    fill_location_boxes({{suploc, ctx_.model.support_loc[slot]}}, feet, inch, feature);
}

// Supports have no magnitude, so these two flags are all there is to clear.
void support_info::clear_flags() { loc_changed = length_unit_changed = false; }

void support_info::store_edit(int slot, int feature)
{
    Model& m = model();
    // The unit is stored even when the number is not, so the caption made below follows the option
    // chosen.
    if (!m.metric) m.feature_loc_unit[feature] = feet->isChecked() ? "ft" : "in";
    // Without a change the stored location stays, and location_, read back from the displayed
    // text, is ignored.
    if (loc_changed || length_unit_changed) m.support_loc[slot] = location_;
    // Uses the location as it now stands in the model, so it must follow the store. On a beam of
    // 120 drawn from 1000 to 9000 twips, a support moved to 60 gives x = 5000.
    const double x = beam_x(m.beam_left, m.beam_right, m.support_loc[slot], m.beam_length);
    const QString c2 = value_caption(m, feature, 2);
    // The left edges differ from label to label: for x = 5000 they are 4500, 4300, 4500 and 4350.
    // Only label 2 is handed a new caption.
    set_feature_label(feature, 0, x - 500);
    set_feature_label(feature, 1, x - 700);
    set_feature_label(feature, 2, x - 500, &c2);
    set_feature_label(feature, 3, x - 650);
}
