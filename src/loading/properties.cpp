/*
 * Runs the start-up dialog that settles the unit system and beam length in the shared model. The
 * constructor builds and connects the controls, then Form_Load reads the preferences and fills the
 * length box. Continue goes through accept_length, and only an accepted length leads to the main
 * window being created if needed, shown and drawn. Two change flags decide whether the number in
 * the box replaces the model's length.
 */
#include "loading/properties.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "files/getload.h"
#include "files/preferences.h"
#include "loading/app_context.h"
#include "loading/beam.h"
#include "loading/calculation.h"
#include "loading/box_number.h"
#include "loading/layout.h"
#include "loading/units_text.h"
#include "model/model.h"
#include "model/numtext.h"
#include "model/sigfigs.h"
#include "platform/focus.h"
#include "platform/modal.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/workarea.h"

namespace {

// In twips, and used twice: for the window's size and for centring it.
constexpr int dialog_width = 4560;
constexpr int dialog_height = 2400;

} // namespace

properties::properties(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    // Deletion waits for the event loop, so Command1_Click can go on using ctx_ after it has
    // called close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Initialize Beam"));
    setFixedSize(px_int(dialog_width), px_int(dialog_height));
    setFont(dialog_font());

    Frame2 = place(new QWidget(this), "Frame2", 120, 120, 2100, 900);
    met = place(new QRadioButton(QStringLiteral("Metric units"), Frame2), "met", 120, 90, 1900, 330);
    Eng = place(new QRadioButton(QStringLiteral("English units"), Frame2), "Eng", 120, 480, 1900, 330);
    Eng->setChecked(true);

    engframe = place(new QWidget(this), "engframe", 2340, 120, 2100, 900);
    inch = place(new QRadioButton(QStringLiteral("inches"), engframe), "inch", 120, 90, 1800, 330);
    feet = place(new QRadioButton(QStringLiteral("feet"), engframe), "feet", 120, 480, 1800, 330);
    feet->setChecked(true);

    Label1 = place(new QLabel(QStringLiteral("Beam Length"), this), "Label1", 120, 1170, 1300, 330);
    Length = place(new QLineEdit(QStringLiteral("100"), this), "Length", 1440, 1140, 1500, 360);
    meter = place(new QLabel(QStringLiteral("meters"), this), "meter", 3060, 1170, 1200, 330);
    meter->hide();

    Command1 = place(new QPushButton(QStringLiteral("Continue"), this), "Command1", 120, 1740, 2100, 480);
    Command2 = place(new QPushButton(QStringLiteral("Retrieve Load File"), this), "Command2", 2340, 1740, 2100, 480);
    // Enter presses the button it is on; the length box continues on its
    // own.
    for (QPushButton* b : {Command1, Command2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(Command1, &QPushButton::clicked, this, &properties::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &properties::Command2_Click);
    // A radio button also signals when it goes off. Acting only on the one going on runs a single
    // handler for each choice.
    connect(Eng, &QRadioButton::toggled, this, [this](bool on) { if (on) Eng_Click(); });
    connect(met, &QRadioButton::toggled, this, [this](bool on) { if (on) met_Click(); });
    connect(feet, &QRadioButton::toggled, this, [this](bool on) { if (on) feet_Click(); });
    connect(inch, &QRadioButton::toggled, this, [this](bool on) { if (on) inch_Click(); });
    connect(Length, &QLineEdit::textChanged, this, &properties::Length_Change);
    on_enter(Length, this, &properties::Length_KeyPress);
    enter_presses(this, Command1);
    // Typing a length and pressing Enter continues.
    opens_in_first_box(this);

    // Comes last because it needs every control, and because its own changes run the handlers
    // connected above; it clears the flags they raise.
    Form_Load();
}

void properties::showEvent(QShowEvent* event)
{
    // The notice of a missing preferences file may have taken the
    // activation before the dialog showed, so the dialog asks for it back.
    QDialog::showEvent(event);
    // Queued, so it runs once control is back in the event loop, after the show event is finished.
    // It is dropped if the dialog is gone by then.
    QMetaObject::invokeMethod(this, [this] {
        raise();
        activateWindow();
    }, Qt::QueuedConnection);
}

void properties::open_preferences() { read_preferences_file(ctx_); }

void properties::Form_Load()
{
    Model& m = ctx_.model;
    // Has to come first, as the unit system tested next is taken from the preferences.
    open_preferences();
    // Any other preference leaves the model's unit system as it is.
    if (m.pref_units == "metric") m.metric = true;
    m.file_dialog_dir = QDir::toNativeSeparators(QDir::homePath()).toStdString();
    if (m.metric) {
        meter->show();
        // Switching this on also runs met_Click, which raises length_changed_; the flag is lowered
        // again below.
        met->setChecked(true);
        engframe->hide();
    }
    const bool in_feet = !m.metric && feet->isChecked();
    // With significant figures already set, the model's length goes to the box: 1200 inches shows
    // as 100 feet. With 0, the box's starting 100 goes to the model instead, as 1200 inches or 100
    // metres.
    if (m.display_sig_figs != 0) {
        const double shown = in_feet ? m.beam_length / 12.0 : static_cast<double>(m.beam_length);
        Length->setText(QString::fromStdString(display_text(m, shown)));
    } else {
        double typed = 0;
        parse_number(Length->text().toStdString(), typed);
        m.beam_length = typed_length(m.metric, feet->isChecked())(typed);
    }
    m.calc_done = false;
    // Cleared after the box is filled, since setting its text counts as a change. Continuing
    // without typing then keeps the model's exact length, not its rounded display.
    length_changed_ = false;
    length_unit_changed_ = false;
    // Must follow the test for 0 above, which needs the earlier value.
    m.display_sig_figs = 3;
    const QSize area = ctx_.work_area.twips();
    m.work_area_height = area.height();
    m.work_area_width = area.width();
    // Half the work area less half the dialog: in an area 19200 twips wide the left edge is 9600 -
    // 2280 = 7320.
    move(px_int(m.work_area_width / 2.0 - dialog_width / 2.0), px_int(m.work_area_height / 2.0 - dialog_height / 2.0));
}

// Returns true once the model holds a positive length. A refused entry leaves the model's length
// alone.
bool properties::accept_length()
{
    Model& m = ctx_.model;
    double L = 0;
    const BoxField length{QStringLiteral("beam length"), typed_length(m.metric, feet->isChecked())};
    if (!read_box_number(ctx_.prompts, Length, length, QStringLiteral("Enter a number for beam length."), L))
        return false;
    if (L <= 0) {
        ctx_.prompts.message(QStringLiteral("Enter a positive non-zero value for beam length."));
        focus_box(Length);
        return false;
    }
    // A change of unit is enough, because the same digits then stand for another length.
    if (length_changed_ || length_unit_changed_) m.beam_length = L;
    // Exactly 48 does not count: 3 feet is 36 inches and sets the flag, 4 feet does not.
    m.inch_display = m.beam_length < 48.0;
    return true;
}

void properties::Command1_Click()
{
    if (!accept_length()) return;
    // The main window is shown before this dialog closes, so the program
    // never sees a moment without a window.
    if (!ctx_.main_window) ctx_.main_window = new beam(ctx_);
    beam* main = ctx_.main_window;
    main->showMaximized();
    close();
    main->draw_beam(13);
    after_model_change(ctx_);
    // A new model: nothing in it is unsaved yet.
    main->mark_saved();
}

void properties::Command2_Click()
{
    // Continues first, so an accepted length has already created the main window. The test below
    // asks whether that window exists, not whether the length was accepted: with a window from
    // earlier, the open dialog belongs to it even after a refusal.
    Command1_Click();
    // The open dialog comes also when the length was refused; the start-up
    // dialog then stays behind it.
    if (ctx_.main_window)
        ctx_.main_window->show_open_dialog();
    else
        show_one(open_dialog_, [this] { return new getload(ctx_, nullptr); });
}

void properties::Eng_Click()
{
    // Takes effect in the model at once, before Continue. The digits in the box are not converted,
    // so the raised flag makes accept_length read them in the new unit.
    ctx_.model.metric = false;
    meter->hide();
    engframe->show();
    length_changed_ = true;
}

void properties::met_Click()
{
    ctx_.model.metric = true;
    meter->show();
    engframe->hide();
    length_changed_ = true;
}

// The number stays as typed; 100 inches becomes 100 feet, so the length must be stored anew.
void properties::feet_Click() { length_unit_changed_ = true; }

void properties::inch_Click() { length_unit_changed_ = true; }

void properties::Length_Change() { length_changed_ = true; }

void properties::Length_KeyPress() { Command1_Click(); }
