// The start-up dialog "Initialize Beam": its first and later openings, the
// unit choice, the length it stores and what Continue opens.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "loading/beam.h"
#include "loading/properties.h"
#include "support.h"

namespace {

// Drives the start-up dialog through its own controls and checks what reaches the model, the
// prompts and the main window. Helpers find the controls by name, type into the length box and
// read the drawn length line from a recorded redraw. Tests of a first opening begin with
// Harness::open_start(); tests of a later one go through Reinitialize in a window that already
// exists. Lengths are stored in inches, or in metres when metric, while the box shows a rounded
// number. Much of the checking is about keeping the two apart.
QLineEdit* length_box(properties* p) { return child<QLineEdit>(p, "Length"); }
QRadioButton* radio(properties* p, const char* name) { return child<QRadioButton>(p, name); }
// Looks the control up by its common base class, so the same helper serves push buttons and option
// buttons.
void click(properties* p, const char* name) { child<QAbstractButton>(p, name)->click(); }

// Replaces the text by key presses, as a user would, so the box goes through its normal editing
// path. An empty text leaves the box blank, which one of the refused rows needs.
void type_length(properties* p, const QString& text)
{
    QLineEdit* box = length_box(p);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// The start-up dialog on the screen now, if any.
properties* shown_start_dialog()
{
    // The list also holds hidden windows and the main window, so both the type and the visibility
    // are checked. A start-up dialog that was closed but not yet destroyed is passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<properties*>(w); p && p->isVisible()) return p;
    return nullptr;
}

// The length line as the main window draws it now.
QString drawn_length_text(beam* w)
{
    Canvas& c = w->canvas();
    c.set_recording(true);
    // Drops what was recorded before, so the text found below comes from this redraw.
    c.clear_ops();
    w->menu_item(QStringLiteral("redrawscreen"))->trigger();
    c.set_recording(false);
    // Answers the first text of the redraw, or a null string if none was drawn. It is meant for a
    // beam whose first text is the length line.
    for (const DrawOp& op : c.ops())
        if (op.kind == DrawOp::Kind::text) return op.text;
    return {};
}

// Reinitialize answered Yes: the start-up dialog of a later opening.
properties* reopen(Harness& h)
{
    // Unsaved changes are let go first.
    if (h.ctx.main_window->model_changed()) h.prompts.replies.push_back(MessageReply::no);
    // The order of the replies matters: if there are unsaved changes, their question comes first
    // and takes the No, and the Yes then answers the question about reinitializing. The main
    // window must exist, and the result is null if no dialog came up.
    h.prompts.replies.push_back(MessageReply::yes);
    h.ctx.main_window->menu_item(QStringLiteral("reinitialize"))->trigger();
    return shown_start_dialog();
}

} // namespace

// First openings and later openings follow different rules, and the slots are grouped that way. A
// first opening takes the length from the box at once; a later one shows the stored length and
// leaves it alone until something is edited.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void first_opening_is_english_feet_with_100();
    void first_opening_records_work_area_and_centres();
    void continue_untouched_stores_1200_inches();
    void metric_by_clicking_met_stores_metres();
    void typed_length_and_unit_data();
    void typed_length_and_unit();
    void refused_length_data();
    void refused_length();
    void enter_in_length_continues_data();
    void enter_in_length_continues();
    void retrieve_load_file_continues_first();
    void later_opening_shows_rounded_length_and_keeps_full_value_data();
    void later_opening_shows_rounded_length_and_keeps_full_value();
    void later_opening_uses_sig_figs_in_force_then_resets_them();
    void later_opening_in_metric_after_a_conversion();
    void later_opening_never_converts_the_number();
    void later_opening_continue_redraws_the_existing_window();
    void later_opening_reads_preferences_and_resets_state();
    void close_box_before_main_window_ends_program();
};

void StartupTest::first_opening_is_english_feet_with_100()
{
    Harness h;
    properties* p = h.open_start();
    QCOMPARE(p->windowTitle(), QStringLiteral("Initialize Beam"));
    QVERIFY(radio(p, "Eng")->isChecked());
    QVERIFY(!radio(p, "met")->isChecked());
    QVERIFY(radio(p, "feet")->isChecked());
    QVERIFY(!radio(p, "inch")->isChecked());
    QVERIFY(child<QWidget>(p, "engframe")->isVisible());
    QVERIFY(!child<QLabel>(p, "meter")->isVisible());
    QCOMPARE(length_box(p)->text(), QStringLiteral("100"));
    QCOMPARE(child<QPushButton>(p, "Command1")->text(), QStringLiteral("Continue"));
    QCOMPARE(child<QPushButton>(p, "Command2")->text(), QStringLiteral("Retrieve Load File"));

    const Model& m = *h.model;
    // The first opening takes the length from the box: 100 ft.
    QCOMPARE(static_cast<double>(m.beam_length), 1200.0);
    QVERIFY(!m.metric);
    QCOMPARE(m.display_sig_figs, int16_t(3));
    QVERIFY(!m.calc_done);
    QCOMPARE(QString::fromStdString(m.file_dialog_dir), QDir::toNativeSeparators(QDir::homePath()));
    // No preferences file yet: the defaults.
    QCOMPARE(QString::fromStdString(m.pref_beam_def_file),
             QDir::toNativeSeparators(QDir::current().filePath(QStringLiteral("beams.lst"))));
    QCOMPARE(QString::fromStdString(m.pref_work_path), QDir::toNativeSeparators(QDir::current().absolutePath()));
    QCOMPARE(QString::fromStdString(m.pref_units), QStringLiteral("english"));
    QVERIFY(!m.pref_outline);
    // Setting the controls while loading raises no change flags.
    QVERIFY(!p->length_changed());
    QVERIFY(!p->length_unit_changed());
    QVERIFY(h.prompts.messages.empty());
    // The main window is not made until Continue is accepted. The tests of refused lengths rely on
    // this.
    QVERIFY(!h.ctx.main_window);
}

void StartupTest::first_opening_records_work_area_and_centres()
{
    Harness h;
    properties* p = h.open_start();
    const Model& m = *h.model;
    QCOMPARE(m.work_area_width, 15360);
    QCOMPARE(m.work_area_height, 11070);
    // Centred on the work area: 15360 x 11070 twips are 1024 x 738 pixels.
    QVERIFY(qAbs(p->x() - (512 - p->width() / 2)) <= 1);
    QVERIFY(qAbs(p->y() - (369 - p->height() / 2)) <= 1);
}

void StartupTest::continue_untouched_stores_1200_inches()
{
    Harness h;
    // The dialog may be destroyed once it has continued. A QPointer turns null then, so the check
    // further down accepts either a destroyed or a hidden dialog.
    QPointer<properties> p = h.open_start();
    click(p, "Command1");
    const Model& m = *h.model;
    QCOMPARE(static_cast<double>(m.beam_length), 1200.0);
    QVERIFY(!m.inch_display);
    QVERIFY(!m.metric);
    beam* w = h.ctx.main_window;
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->isMaximized());
    QVERIFY(!p || !p->isVisible());
    QVERIFY(h.prompts.messages.empty());
    // Continue drew the beam: its rectangle's outline crosses column 200
    // (its top edge at 5535 twips, pixel 369).
    const QImage& img = w->canvas().image();
    bool outline = false;
    // Looks at nine pixel rows around the expected edge, so a small difference in rounding or line
    // width does not matter. One black pixel in the column is enough.
    for (int y = 365; y <= 373; ++y) outline = outline || img.pixelColor(200, y) == QColor(Qt::black);
    QVERIFY(outline);
    QCOMPARE(drawn_length_text(w), QStringLiteral("Beam Length is 100 ft."));
}

// Choosing a unit system reinterprets the number in the box and does not convert it: 100 ft
// becomes 100 m.
void StartupTest::metric_by_clicking_met_stores_metres()
{
    Harness h;
    properties* p = h.open_start();
    click(p, "met");
    // The unit system changes at the click, before Continue.
    QVERIFY(h.model->metric);
    QVERIFY(child<QLabel>(p, "meter")->isVisible());
    QVERIFY(!child<QWidget>(p, "engframe")->isVisible());
    // Nothing was typed, but the choice of unit system counts as a change of the length. The 100
    // now means metres and has to be stored anew.
    QVERIFY(p->length_changed());
    click(p, "Command1");
    const Model& m = *h.model;
    // Metres are stored as typed, without the factor of 12 used for feet.
    QCOMPARE(static_cast<double>(m.beam_length), 100.0);
    QVERIFY(m.metric);
    QVERIFY(!m.inch_display);
    QCOMPARE(drawn_length_text(h.ctx.main_window), QStringLiteral("Beam Length is 100 m."));
    // Back to English before Continue: feet again.
    Harness h2;
    properties* p2 = h2.open_start();
    click(p2, "met");
    click(p2, "Eng");
    QVERIFY(!h2.model->metric);
    QVERIFY(child<QWidget>(p2, "engframe")->isVisible());
    QVERIFY(!child<QLabel>(p2, "meter")->isVisible());
    click(p2, "Command1");
    // After the round trip the 100 means feet again and is stored as 1200. Had the metric value
    // stuck, this would be 100.
    QCOMPARE(static_cast<double>(h2.model->beam_length), 1200.0);
}

void StartupTest::typed_length_and_unit_data()
{
    QTest::addColumn<QString>("unit");   // the option clicked before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("inch_display");
    QTest::addColumn<QString>("drawn");

    // 3 ft is stored as 3 * 12 = 36 inches. Lengths of 36 and 47 inches are shown in inches and 48
    // in feet, so the switch lies between 47 and 48.
    QTest::newRow("3 ft is 36 in, shown in inches") << "feet" << "3" << 36.0 << true << "Beam Length is 36 in.";
    QTest::newRow("4 ft is 48 in, shown in feet") << "feet" << "4" << 48.0 << false << "Beam Length is 4 ft.";
    // The unit clicked does not decide how the length is drawn. 100 inches is long enough for
    // feet, and 100 / 12 is rounded to three figures, 8.33.
    QTest::newRow("100 in shown as 8.33 ft") << "inch" << "100" << 100.0 << false << "Beam Length is 8.33 ft.";
    QTest::newRow("47 in shown in inches") << "inch" << "47" << 47.0 << true << "Beam Length is 47 in.";
    QTest::newRow("12.5 ft") << "feet" << "12.5" << 150.0 << false << "Beam Length is 12.5 ft.";
    // The inch flag is also set for a small number in metric, 7.5 here, but the text is still
    // drawn in metres.
    QTest::newRow("metric 7.5 m") << "met" << "7.5" << 7.5 << true << "Beam Length is 7.5 m.";
    QTest::newRow("metric 250 m") << "met" << "250" << 250.0 << false << "Beam Length is 250 m.";
    // Huge, and still finite in internal units.
    QTest::newRow("1E+308 in") << "inch" << "1E+308" << 1e308 << false << "Beam Length is 8.33E+306 ft.";
    // 1E+307 * 12 is 1.2E+308, still below the largest double of about 1.8E+308, so the length is
    // accepted.
    QTest::newRow("1E+307 ft") << "feet" << "1E+307" << 1.2e308 << false << "Beam Length is 1E+307 ft.";
    QTest::newRow("metric 1E+308 m") << "met" << "1E+308" << 1e308 << false << "Beam Length is 1E+308 m.";
}

// Clicks the unit, types the length, presses Continue and compares the stored number, the inch
// flag and the drawn line. Rows with feet click nothing, because feet is already selected in a
// first opening.
void StartupTest::typed_length_and_unit()
{
    QFETCH(QString, unit);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(bool, inch_display);
    QFETCH(QString, drawn);

    Harness h;
    properties* p = h.open_start();
    if (unit == QLatin1String("inch")) {
        click(p, "inch");
        QVERIFY(p->length_unit_changed());
    } else if (unit == QLatin1String("met")) {
        click(p, "met");
    }
    // The unit is chosen before the text is typed, so the number is entered under the unit it is
    // meant in.
    type_length(p, typed);
    QVERIFY(p->length_changed());
    click(p, "Command1");
    QVERIFY(h.prompts.messages.empty());
    QCOMPARE(static_cast<double>(h.model->beam_length), stored);
    QCOMPARE(h.model->inch_display, inch_display);
    QVERIFY(h.ctx.main_window);
    QCOMPARE(drawn_length_text(h.ctx.main_window), drawn);
}

void StartupTest::refused_length_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: any message about the length

    const QString positive = QStringLiteral("Enter a positive non-zero value for beam length.");
    QTest::newRow("zero") << "0" << positive;
    QTest::newRow("negative") << "-5" << positive;
    // A value that would round to zero for display is still judged by its exact sign.
    QTest::newRow("small negative") << "-0.001" << positive;
    QTest::newRow("zero in exponent form") << "0E+00" << positive;
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("letters") << "abc" << QString();
    // The comma is not taken as a decimal point, and the text is not read as 1 with the rest
    // ignored.
    QTest::newRow("comma as decimal") << "1,5" << QString();
    QTest::newRow("with a unit") << "10 ft" << QString();
    QTest::newRow("infinity") << "inf" << "Enter a number for beam length.";
    // 1E+309 is past the range of a double, so it is refused as not being a number and not as too
    // large.
    QTest::newRow("beyond double") << "1E+309" << "Enter a number for beam length.";
    // Finite as typed, infinite once in inches.
    QTest::newRow("1E+308 ft") << "1E+308" << "The beam length is too large.";
    // Times 12 this overflows as well. The size check comes before the sign check, so the message
    // is about size although the value is negative.
    QTest::newRow("-1E+308 ft") << "-1E+308" << "The beam length is too large.";
}

// A refused length must show exactly one message and leave everything as it was, and the same
// dialog must then accept a corrected length.
void StartupTest::refused_length()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);

    Harness h;
    properties* p = h.open_start();
    type_length(p, typed);
    click(p, "Command1");
    QCOMPARE(h.prompts.messages.size(), size_t(1));
    const PromptMessage& shown = h.prompts.messages.front();
    if (message.isEmpty()) {
        // Rows without a fixed wording require just that the message names the beam length.
        QVERIFY(shown.text.contains(QStringLiteral("beam length")));
    } else {
        QCOMPARE(shown.text, message);
    }
    QCOMPARE(shown.buttons, MessageButtons::ok);
    QCOMPARE(shown.title, QStringLiteral("Spanlox"));
    // Nothing stored, the dialog stays open and no main window appears.
    QCOMPARE(static_cast<double>(h.model->beam_length), 1200.0);
    QVERIFY(!h.model->inch_display);
    QVERIFY(p->isVisible());
    QVERIFY(!h.ctx.main_window);
    // A corrected length goes through.
    type_length(p, QStringLiteral("20"));
    click(p, "Command1");
    QCOMPARE(static_cast<double>(h.model->beam_length), 240.0);
    QVERIFY(h.ctx.main_window);
}

void StartupTest::enter_in_length_continues_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

// Enter in the length box has to act like the Continue button, for a refused and for an accepted
// length. The two Enter keys have different key codes, so each gets a row.
void StartupTest::enter_in_length_continues()
{
    QFETCH(int, key);
    Harness h;
    QPointer<properties> p = h.open_start();
    // Refused first, as Continue would.
    type_length(p, QStringLiteral("-2"));
    QTest::keyClick(length_box(p), static_cast<Qt::Key>(key));
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Enter a positive non-zero value for beam length.")});
    QVERIFY(!h.ctx.main_window);
    QVERIFY(p->isVisible());

    type_length(p, QStringLiteral("25"));
    QTest::keyClick(length_box(p), static_cast<Qt::Key>(key));
    // The count is still 1 from the refusal, so the accepted length added no message.
    QCOMPARE(h.prompts.messages.size(), size_t(1));
    QCOMPARE(static_cast<double>(h.model->beam_length), 300.0);
    QVERIFY(h.ctx.main_window);
    QVERIFY(!p || !p->isVisible());
}

// The second button applies the same length check as Continue before it goes on. A refused length
// keeps the dialog open, and an accepted one is stored and opens the main window.
void StartupTest::retrieve_load_file_continues_first()
{
    Harness h;
    properties* p = h.open_start();
    type_length(p, QStringLiteral("0"));
    click(p, "Command2");
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Enter a positive non-zero value for beam length.")});
    QVERIFY(!h.ctx.main_window);
    QVERIFY(p->isVisible());

    type_length(p, QStringLiteral("8"));
    click(p, "Command2");
    // 8 ft is stored as 96 inches, so the typed length is taken over on this path too.
    QCOMPARE(static_cast<double>(h.model->beam_length), 96.0);
    QVERIFY(h.ctx.main_window);
}

void StartupTest::later_opening_shows_rounded_length_and_keeps_full_value_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("metric");

    QTest::newRow("100 in shows 8.33 (ft)") << "inch" << "100" << 100.0 << "8.33" << false;
    QTest::newRow("3 ft shows 3") << "feet" << "3" << 36.0 << "3" << false;
    // 1.2345 * 12 is 14.814 inches. The box shows three figures, so the full number survives in
    // the model alone.
    QTest::newRow("1.2345 ft shows 1.23") << "feet" << "1.2345" << 14.814 << "1.23" << false;
    QTest::newRow("metric 12.3456 m shows 12.3") << "met" << "12.3456" << 12.3456 << "12.3" << true;
    // Empty strings tell the test to leave the unit and the box as they are and go straight to
    // Continue.
    QTest::newRow("default 100 ft") << "" << "" << 1200.0 << "100" << false;
}

// Stores a length in a first opening, opens the dialog again and presses Continue without touching
// it. Neither step may replace the stored length by the rounded number in the box.
void StartupTest::later_opening_shows_rounded_length_and_keeps_full_value()
{
    QFETCH(QString, unit);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    QFETCH(bool, metric);

    Harness h;
    properties* first = h.open_start();
    if (!unit.isEmpty()) click(first, unit.toLatin1().constData());
    if (!typed.isEmpty()) type_length(first, typed);
    click(first, "Command1");
    QCOMPARE(static_cast<double>(h.model->beam_length), stored);
    // Remembered because the second Continue must leave the display unit as the first one set it.
    const bool inch_display = h.model->inch_display;

    properties* later = reopen(h);
    QVERIFY(later);
    QCOMPARE(length_box(later)->text(), shown);
    // Re-created: feet is selected again in English, whatever was used.
    QCOMPARE(radio(later, "met")->isChecked(), metric);
    QCOMPARE(radio(later, "Eng")->isChecked(), !metric);
    QVERIFY(radio(later, "feet")->isChecked());
    QVERIFY(!radio(later, "inch")->isChecked());
    QCOMPARE(child<QWidget>(later, "engframe")->isVisible(), !metric);
    QCOMPARE(child<QLabel>(later, "meter")->isVisible(), metric);
    // Filling the box and setting the buttons must not count as an edit. With a flag raised here,
    // Continue would store the rounded number.
    QVERIFY(!later->length_changed());
    QVERIFY(!later->length_unit_changed());
    // The later opening does not take the length from the box.
    QCOMPARE(static_cast<double>(h.model->beam_length), stored);

    // Continue without editing keeps the length at full precision.
    click(later, "Command1");
    // Reading the box back would store 8.33 * 12 = 99.96 in place of 100, and 12.3 in place of
    // 12.3456 in metric.
    QCOMPARE(static_cast<double>(h.model->beam_length), stored);
    QCOMPARE(h.model->inch_display, inch_display);
    QCOMPARE(h.model->metric, metric);
}

// The order inside the opening matters: the box is filled with the figures in force, and the
// setting goes back to 3 afterwards.
void StartupTest::later_opening_uses_sig_figs_in_force_then_resets_them()
{
    Harness h;
    properties* first = h.open_start();
    click(first, "inch");
    type_length(first, QStringLiteral("100"));
    click(first, "Command1");
    beam* w = h.ctx.main_window;
    h.prompts.input_replies.push_back(QStringLiteral("5"));
    w->menu_item(QStringLiteral("significantfigs"))->trigger();
    QCOMPARE(h.model->display_sig_figs, int16_t(5));

    properties* later = reopen(h);
    QVERIFY(later);
    // 100 / 12 at five figures is 8.3333. Had the setting been reset first, the box would show
    // 8.33.
    QCOMPARE(length_box(later)->text(), QStringLiteral("8.3333"));
    QCOMPARE(h.model->display_sig_figs, int16_t(3));
}

// Converts the whole model from the menu first, so the later opening finds a stored length in
// metres that was not typed in the dialog.
void StartupTest::later_opening_in_metric_after_a_conversion()
{
    Harness h;
    beam* w = h.start();
    w->menu_item(QStringLiteral("metricunits"))->trigger();
    QVERIFY(h.model->metric);
    // 1200 inches times 0.0254 metres is 30.48.
    const double metres = h.model->beam_length; // 1200 in as metres: 30.48
    QCOMPARE(metres, 30.48);

    properties* later = reopen(h);
    QVERIFY(later);
    QVERIFY(radio(later, "met")->isChecked());
    QVERIFY(child<QLabel>(later, "meter")->isVisible());
    QVERIFY(!child<QWidget>(later, "engframe")->isVisible());
    QCOMPARE(length_box(later)->text(), QStringLiteral("30.5"));
    QVERIFY(h.model->metric);
    click(later, "Command1");
    // The box shows 30.5, but the dialog was not edited, so the length stays at 30.48.
    QCOMPARE(static_cast<double>(h.model->beam_length), metres);
    QCOMPARE(drawn_length_text(w), QStringLiteral("Beam Length is 30.5 m."));
}

void StartupTest::later_opening_never_converts_the_number()
{
    // 100 m, then back to English in the dialog: 100 ft, not 328 ft.
    Harness h;
    properties* first = h.open_start();
    click(first, "met");
    click(first, "Command1");
    properties* later = reopen(h);
    QVERIFY(later);
    QCOMPARE(length_box(later)->text(), QStringLiteral("100"));
    click(later, "Eng");
    QVERIFY(!h.model->metric);
    // The click on Eng alone marks the length as changed, so Continue stores the 100 again, now as
    // feet: 100 * 12 = 1200.
    QVERIFY(later->length_changed());
    click(later, "Command1");
    QCOMPARE(static_cast<double>(h.model->beam_length), 1200.0);
    QVERIFY(!h.model->metric);
}

// A later Continue has to reuse the window that is open and draw it again, not build a second one.
void StartupTest::later_opening_continue_redraws_the_existing_window()
{
    Harness h;
    beam* w = h.start();
    const int16_t base = h.model->label_base;
    // A value that neither path would leave behind, so the check further down can tell that it was
    // set again.
    h.model->resolution = 5000.0f; // the main window's load step would set 10,000
    properties* later = reopen(h);
    QVERIFY(later);
    QVERIFY(w->isVisible()); // the main window stays open and usable

    Canvas& c = w->canvas();
    c.set_recording(true);
    c.clear_ops();
    type_length(later, QStringLiteral("20"));
    click(later, "Command1");
    c.set_recording(false);
    QCOMPARE(h.ctx.main_window, w);
    // An unchanged label base shows that no further controls were added to the window below the
    // feature labels.
    QCOMPARE(h.model->label_base, base);
    QCOMPARE(h.model->resolution, 10000.0f); // from the reset, not a second load step
    QCOMPARE(static_cast<double>(h.model->beam_length), 240.0);
    QString drawn;
    // Takes the last text and not the first, unlike drawn_length_text(), because the recording
    // covers the whole Continue and may hold more than one redraw. The last one is what stays on
    // the screen.
    for (const DrawOp& op : c.ops())
        if (op.kind == DrawOp::Kind::text) drawn = op.text;
    QCOMPARE(drawn, QStringLiteral("Beam Length is 20 ft."));
    QVERIFY(!shown_start_dialog());
}

void StartupTest::later_opening_reads_preferences_and_resets_state()
{
    Harness h;
    h.start();
    Model& m = *h.model;
    // These values differ from what an opening sets, so each check below shows that the opening
    // wrote the field.
    m.calc_done = true;
    m.file_dialog_dir = "/elsewhere";
    // Set in memory only: the opening reads the preferences again, so the
    // defaults come back and the unit system is left alone.
    m.pref_units = "metric";
    m.pref_work_path = "/elsewhere";
    m.pref_outline = true;
    properties* later = reopen(h);
    QVERIFY(later);
    QVERIFY(!m.calc_done);
    QCOMPARE(QString::fromStdString(m.file_dialog_dir), QDir::toNativeSeparators(QDir::homePath()));
    QCOMPARE(QString::fromStdString(m.pref_units), QStringLiteral("english"));
    QCOMPARE(QString::fromStdString(m.pref_work_path), QDir::toNativeSeparators(QDir::current().absolutePath()));
    QVERIFY(!m.pref_outline);
    // The metric preference set above must not leak into the unit system in force.
    QVERIFY(!m.metric);
    QVERIFY(radio(later, "Eng")->isChecked());
    QCOMPARE(m.work_area_width, 15360);
    QCOMPARE(m.work_area_height, 11070);
}

// Before the main window exists the dialog is the program's one window, so closing it has to end
// the event loop with exit code 0.
void StartupTest::close_box_before_main_window_ends_program()
{
    Harness h;
    QPointer<properties> p = h.open_start();
    // The close has to act on a window that is really on the screen, so the test waits for it
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(p));

    // Run the program's event loop, close the dialog through its close box
    // from inside it, and see whether the loop ends by itself. The guard
    // only keeps a failing run from hanging.
    bool ended_by_guard = false;
    // A zero timer fires once the event loop is running. The dialog is also the timer's context,
    // so nothing is called if it is destroyed before that.
    QTimer::singleShot(0, p, [p] { p->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [&ended_by_guard] {
        ended_by_guard = true;
        // Ends the loop with 1, so a run stopped by the guard also differs in its exit code.
        QCoreApplication::exit(1);
    });
    // The guard waits 20 seconds, far longer than a normal close needs.
    guard.start(20000);
    const int rc = QCoreApplication::exec();
    guard.stop();
    QVERIFY(!ended_by_guard);
    QCOMPARE(rc, 0);
    QVERIFY(!p || !p->isVisible());
    // Closing must not be taken for Continue: no main window appears and no message is shown.
    QVERIFY(!h.ctx.main_window);
    QVERIFY(h.prompts.messages.empty());
}

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
