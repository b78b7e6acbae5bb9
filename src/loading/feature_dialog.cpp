/*
 * Runs the add and edit cycles of a feature dialog, while the virtual hooks of the derived class
 * read, check and store the entry. Command1_Click is the one submit path: it either appends a new
 * feature or hands over to edit_feature in mode 2. An edit starts with edit_feature in mode 1,
 * which remembers the feature and slot that the later store uses. The change flags tie the widgets
 * to that store, so they are cleared once the boxes are filled. Storing and cancelling both call
 * settle_editing_flag, which works out the model's shared flag afresh.
 */
#include "loading/feature_dialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "loading/app_context.h"
#include "loading/beam.h"
#include "loading/calculation.h"
#include "loading/feature_labels.h"
#include "loading/layout.h"
#include "loading/units_text.h"
#include "model/model.h"
#include "model/sigfigs.h"
#include "platform/focus.h"
#include "platform/modal.h"
#include "platform/prompts.h"

FeatureDialog::FeatureDialog(AppContext& context, const char* name, const QString& add_caption,
                             const QString& add_button, int client_width, int client_height, QWidget* parent)
    : QDialog(parent), ctx_(context), add_caption_(add_caption), add_button_(add_button)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(add_caption);
    // Not modal, so several feature dialogs can be open at once, and settle_editing_flag has to
    // ask more than this one.
    setModal(false);
    setFixedSize(px_int(client_width), px_int(client_height));
    setFont(dialog_font());
    // Kept between uses: whatever box had the focus last must not take the
    // next entry.
    opens_in_first_box(this);
}

void FeatureDialog::make_buttons(double left1, double left2, double top, double width1, double width2,
                                 double height)
{
    Command1 = place(new QPushButton(add_button_, this), "Command1", left1, top, width1, height);
    Command2 = place(new QPushButton(QStringLiteral("Cancel"), this), "Command2", left2, top, width2, height);
    // Enter presses the button it is on; the boxes submit on their own.
    for (QPushButton* b : {Command1, Command2}) {
        // QDialog makes its push buttons auto-default, so without this Enter in a box could press
        // a button as well as run the box's own submit.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Command1, &QPushButton::clicked, this, &FeatureDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FeatureDialog::Command2_Click);
}

void FeatureDialog::raise_scale(OptDouble& max, OptDouble& prev, double magnitude, bool first_of_kind)
{
    // With a scale of 100, an entry of -250 gives prev 100 and max 250. Another entry of 100 gives
    // 100 in both, which tells the label code that the scale has not moved. The first of a kind
    // replaces even a larger leftover scale.
    if (std::fabs(magnitude) >= max || first_of_kind) {
        prev = max;
        max = std::fabs(magnitude);
    }
}

void FeatureDialog::fill_location_boxes(std::initializer_list<std::pair<QLineEdit*, double>> boxes,
                                        QRadioButton* feet, QRadioButton* inch, int feature)
{
    const Model& m = ctx_.model;
    // English locations are stored in inches, so 30 shows as 2.5 with feet selected. A metric
    // model skips the division and leaves both options as they are.
    const bool in_feet = m.feature_loc_unit[static_cast<size_t>(feature)] != "in" && !m.metric;
    for (const auto& [box, location] : boxes) box->setText(box_text(in_feet ? location / 12.0 : location));
    if (in_feet)
        feet->setChecked(true);
    else if (!m.metric)
        inch->setChecked(true);
}

FeatureDialog::UnitFrames FeatureDialog::make_unit_frames(const UnitFramesLayout& l, bool& length_flag,
                                                          bool& load_flag)
{
    auto at = [](auto* w, const char* name, const Rect& r) { return place(w, name, r.left, r.top, r.width, r.height); };
    UnitFrames f;
    // Radio buttons exclude each other within one parent, so the load and length options need
    // separate frames to be chosen independently.
    f.engframe1 = at(new QGroupBox(this), "engframe1", l.engframe1);
    f.pf = at(new QRadioButton(QString::fromLatin1(l.pf_text), f.engframe1), "pf", l.pf);
    f.pi = at(new QRadioButton(QString::fromLatin1(l.pi_text), f.engframe1), "pi", l.pi);
    f.pf->setChecked(true);
    f.engframe2 = at(new QGroupBox(this), "engframe2", l.engframe2);
    f.feet = at(new QRadioButton(QStringLiteral("feet"), f.engframe2), "feet", l.feet);
    f.inch = at(new QRadioButton(QStringLiteral("inches"), f.engframe2), "inch", l.inch);
    f.feet->setChecked(true);
    f.metframe = at(new QWidget(this), "metframe", l.metframe);
    f.N = at(new QRadioButton(QString::fromLatin1(l.N_text), f.metframe), "N", l.N);
    f.kg = at(new QRadioButton(QString::fromLatin1(l.kg_text), f.metframe), "kg", l.kg);
    f.N->setChecked(true);
    f.metre = at(new QLabel(QStringLiteral("m"), f.metframe), l.metre_name, l.metre);
    // Connected only after the defaults are checked above, so that those do not set the change
    // flags.
    for (QRadioButton* o : {f.feet, f.inch}) watch_option(o, length_flag);
    for (QRadioButton* o : {f.pf, f.pi, f.N, f.kg}) watch_option(o, load_flag);
    return f;
}

void FeatureDialog::show_unit_frames(const UnitFrames& f)
{
    const bool metric = ctx_.model.metric;
    f.engframe1->setVisible(!metric);
    f.engframe2->setVisible(!metric);
    f.metframe->setVisible(metric);
}

Conversion FeatureDialog::load_conversion(const UnitFrames& f, Conversion per_foot) const
{
    // The buttons of a hidden frame keep their checked state, so the unit system has to be tested
    // along with the button.
    const bool metric = ctx_.model.metric;
    if (!metric && f.pf->isChecked()) return per_foot;
    if (metric && f.kg->isChecked()) return Conversion::times(newtons_per_kg);
    return {};
}

std::string FeatureDialog::load_tag(const UnitFrames& f) const
{
    // Must follow the same choice as load_conversion, because value_caption uses the tag to turn
    // the stored value back into the typed unit.
    if (!ctx_.model.metric) return f.pf->isChecked() ? "pf" : "pi";
    return f.kg->isChecked() ? "kg" : "N";
}

Model& FeatureDialog::model() { return ctx_.model; }

beam& FeatureDialog::main_window() { return *ctx_.main_window; }

void FeatureDialog::watch_box(QLineEdit* box, bool& flag)
{
    // The flag is captured by reference, so it has to live as long as the connection does.
    connect(box, &QLineEdit::textChanged, this, [&flag] { flag = true; });
    on_enter(box, this, &FeatureDialog::Command1_Click);
}

void FeatureDialog::watch_option(QRadioButton* option, bool& flag)
{
    // Choosing an option toggles two buttons, the old one off and the new one on; the one switched
    // on is enough to note the change.
    connect(option, &QRadioButton::toggled, this, [&flag](bool on) {
        if (on) flag = true;
    });
}

bool FeatureDialog::read_box(QLineEdit* box, const char* what, Conversion convert, double& value)
{
    const QString name = QString::fromLatin1(what);
    const QString not_a_number = QStringLiteral("Enter a number for the %1.").arg(name);
    return read_box_number(ctx_.prompts, box, BoxField{name, convert}, not_a_number, value);
}

void FeatureDialog::say(const QString& text) { ctx_.prompts.message(text); }

QString FeatureDialog::box_text(double value) const
{
    return QString::fromStdString(display_text(ctx_.model, value));
}

void FeatureDialog::set_feature_label(int k, int j, double left, const QString* caption)
{
    QLabel* l = feature_label(*ctx_.main_window, k, j);
    if (!l) return;
    set_label_left(l, left);
    if (caption) set_label_text(l, *caption);
}

void FeatureDialog::showEvent(QShowEvent* event)
{
    // The frames follow the unit system in force at each opening; the
    // boxes keep what the user left in them.
    choose_frames();
    const Model& m = ctx_.model;
    // The work area is in twips and the dialog's size in pixels, so the half is converted before
    // subtracting. This centres the dialog again at each showing.
    move(px_int(m.work_area_width / 2.0) - width() / 2, px_int(m.work_area_height / 2.0) - height() / 2);
    enter_presses(this, Command1);
    QDialog::showEvent(event);
}

void FeatureDialog::Command1_Click()
{
    Model& m = model();
    beam& w = main_window();
    w.draw_beam(15);
    // The checks run only when the boxes could all be read, so they never judge a half-read entry.
    if (!read_entries() || !check_entries()) {
        w.draw_beam(13);
        return;
    }
    if (in_edit_mode_) {
        // Comes before the store, so that a recompute_maximum in edit_feature has the last word on
        // the scale.
        raise_maximum();
        edit_feature(0, 2);
        return;
    }
    if (!has_room(m, kind())) {
        // The overall limit is tested first and hides the kind's own limit when both are reached.
        if (m.feature_count >= max_features)
            say(QStringLiteral("A beam can hold at most %1 features.").arg(max_features));
        else
            say(QStringLiteral("A beam can hold at most %1 %2.").arg(capacity()).arg(kind_plural()));
        w.draw_beam(13);
        return;
    }
    if (!place_new()) {
        w.draw_beam(13);
        return;
    }
    // Done before append_feature, while the kind's count still leaves out the new entry;
    // raise_scale needs to know whether it is the first.
    raise_maximum();
    const int slot = append_feature(m, kind());
    // The new feature is counted by now, so feature_count is its number.
    append_entries(slot, m.feature_count);
    close_dialog();
    after_append();
    w.draw_beam(13);
    after_model_change(ctx_);
}

void FeatureDialog::edit_feature(int16_t feature_no, int16_t mode)
{
    Model& m = model();
    if (mode == 1) {
        edited_held_max = false;
        edited_feature = feature_no;
        const FeatureRef ref = feature_ref(m, feature_no);
        // A feature of another kind is refused with the same message as a number out of range.
        const bool exists = feature_no >= 1 && feature_no <= m.feature_count && ref.kind == kind() && ref.slot >= 1;
        if (!exists) {
            say(QStringLiteral("Invalid feature number."));
            settle_editing_flag();
            return;
        }
        edited_index = static_cast<int16_t>(ref.slot);
        if (!can_edit(edited_index)) {
            settle_editing_flag();
            return;
        }
        // If this opens the dialog, showEvent chooses the unit frames before the boxes are filled.
        show_in_front(this);
        in_edit_mode_ = true;
        setWindowTitle(QStringLiteral("Edit Feature ") + QString::number(feature_no));
        Command1->setText(QStringLiteral("Submit"));
        set_edit_controls(true);
        fill_boxes(edited_index, feature_no);
        // Must follow fill_boxes: setting text from code also fires textChanged, and store_edit
        // would take untouched boxes for changed ones.
        clear_flags();
        // Filling the boxes drops their selection, and a dialog already open
        // shows no second time.
        focus_first_box(this);
        return;
    }
    // Command1_Click passes 0 as the number here; the feature and slot are those remembered in
    // mode 1.
    if (mode != 2 || !in_edit_mode_) return;
    // Nothing is stored from a box that cannot be; the dialog stays in edit
    // mode for the user to put it right.
    if (!read_entries()) return;
    store_edit(edited_index, edited_feature);
    // Cleared before settle_editing_flag below, which would otherwise still count this dialog as
    // editing.
    in_edit_mode_ = false;
    close_dialog();
    Command1->setText(add_button_);
    setWindowTitle(add_caption_);
    set_edit_controls(false);
    // Has to fall between the store and reposition_labels, so the scale includes the new value and
    // the labels are placed by it.
    if (edited_held_max) recompute_maximum();
    beam& w = main_window();
    // The last feature moved is one below the argument: with 5 features, 6 covers them all.
    reposition_labels(w, static_cast<int16_t>(m.feature_count + 1));
    w.draw_beam(13);
    settle_editing_flag();
    after_model_change(ctx_);
}

void FeatureDialog::leave_edit_mode()
{
    // In add mode there is nothing to undo, so Cancel then merely hides the dialog.
    if (!in_edit_mode_) return;
    in_edit_mode_ = false;
    settle_editing_flag();
    Command1->setText(add_button_);
    setWindowTitle(add_caption_);
    set_edit_controls(false);
}

void FeatureDialog::settle_editing_flag()
{
    // One dialog leaving edit mode must not end another's.
    bool any = false;
    if (beam* w = ctx_.main_window)
        for (const char* kind : {"pt", "di", "mo", "su"})
            if (FeatureDialog* d = w->existing_dialog(kind); d && d->in_edit_mode()) any = true;
    model().editing = any;
}

void FeatureDialog::Command2_Click()
{
    leave_edit_mode();
    close_dialog();
}

void FeatureDialog::close_dialog()
{
    // Marks a hide asked for by the code itself, so that a close event during it does not run
    // leave_edit_mode.
    closing_ = true;
    hide();
    closing_ = false;
}

void FeatureDialog::closeEvent(QCloseEvent* event)
{
    // The close box ends edit mode as Cancel does.
    if (!closing_) leave_edit_mode();
    QDialog::closeEvent(event);
}

// QDialog answers Escape with reject, which by itself would hide the dialog and leave it in edit
// mode.
void FeatureDialog::reject() { Command2_Click(); }
