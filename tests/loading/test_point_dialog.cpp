// The point-load dialog, driven from the Loading Screen's menus: adding a
// load in each unit, Cancel on an empty beam, and the edit mode that the four
// feature dialogs share (Edit Feature, Submit, the shared editing flag). What
// the four do alike is in test_feature_dialogs.cpp.
#include <QtTest>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <bit>
#include <cstdint>

#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "loading/load_info.h"
#include "loading/moment_info.h"
#include "loading/properties.h"
#include "dialog_helpers.h"
#include "support.h"

namespace {

// 100 ft beam: x = 1920 + location (in) x 11520 / 1200 twips.
double anchor(double inches) { return 1920.0 + inches * 11520.0 / 1200.0; }
// Metric 100 m beam: x = 1920 + location (m) x 11520 / 100 twips.
double anchor_m(double metres) { return 1920.0 + metres * 11520.0 / 100.0; }

// Triggering the action returns with the dialog still open, so callers can type and click straight
// after this call. The dialog object outlives its closing: tests keep this pointer and use it
// again once the dialog is hidden or has switched to edit mode.
QDialog* open_add(beam* w)
{
    w->menu_item(QStringLiteral("addpointload"))->trigger();
    return w->point_dialog();
}

// setText replaces the whole content of the box and emits textChanged but not textEdited, which Qt
// keeps for changes made by the user.
void type(QDialog* d, const char* box, const QString& text) { must<QLineEdit>(d, box)->setText(text); }
QString text(QDialog* d, const char* box) { return must<QLineEdit>(d, box)->text(); }
// QAbstractButton is the common base of push buttons and radio buttons, so one helper serves both
// Command1 and the unit options. click() on a disabled button does nothing.
void click(QDialog* d, const char* name) { must<QAbstractButton>(d, name)->click(); }
bool checked(QDialog* d, const char* option) { return must<QRadioButton>(d, option)->isChecked(); }

// Adds a load as a user would: the dialog from the menu, the options
// clicked, both boxes typed, Add Load.
void add_load(beam* w, const QString& loc, const QString& mag, const char* loc_option = nullptr,
              const char* mag_option = nullptr)
{
    // A null option leaves whatever selection the dialog opens with. Nothing is checked here, so a
    // caller that depends on the load being stored has to look at the model itself.
    QDialog* d = open_add(w);
    if (loc_option) click(d, loc_option);
    if (mag_option) click(d, mag_option);
    type(d, "loadloc", loc);
    type(d, "loadmag", mag);
    click(d, "Command1");
}

// Moves a feature's labels away and writes nonsense on them, so that what
// an edit writes shows.

} // namespace

// QtTest runs the private slots in order and calls each _data slot first, then its partner once
// per row. A Harness is built inside each test body, so no model, beam or prompt carries over from
// one row to the next.
class PointDialogTest : public QObject {
    Q_OBJECT
private slots:
    void add_in_every_unit_data();
    void add_in_every_unit();
    void frames_follow_unit_system_at_each_opening();
    void cancel_stores_and_draws_nothing();
    void edit_shows_typed_units_data();
    void edit_shows_typed_units();
    void untouched_submit_keeps_values_data();
    void untouched_submit_keeps_values();
    void edit_stores_changed_fields_data();
    void edit_stores_changed_fields();
    void edit_of_removed_load_data();
    void edit_of_removed_load();
    void add_while_another_dialog_edits();
    void edit_survives_another_dialogs_edit_data();
    void edit_survives_another_dialogs_edit();
};

void PointDialogTest::add_in_every_unit_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("loc_option"); // clicked before typing; empty: the default
    QTest::addColumn<QString>("mag_option");
    QTest::addColumn<QString>("loc");
    QTest::addColumn<QString>("mag");
    // Expected values are in the model's own units: inches and pounds on the English beam, metres
    // and newtons on the metric one. Typing 5 with feet selected must therefore store 60.
    QTest::addColumn<double>("stored_loc");
    QTest::addColumn<double>("stored_mag");
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("mag_tag");
    QTest::addColumn<QString>("mag_caption");
    QTest::addColumn<QString>("loc_caption");
    // Position of the load along the drawn beam in twips, before the label offset. For 60 in it is
    // 1920 + 60 x 9.6 = 2496.
    QTest::addColumn<double>("x");

    QTest::newRow("feet by default") << false << "" << "" << "5" << "100" << 60.0 << 100.0 << "ft" << "lb"
                                     << "100 lb." << "x=5 ft." << anchor(60);
    // The sign survives in the model (-250) but not in the caption, which reads "250 lb.".
    QTest::newRow("inches, upward load") << false << "inch" << "" << "60" << "-250" << 60.0 << -250.0 << "in"
                                         << "lb" << "250 lb." << "x=60 in." << anchor(60);
    QTest::newRow("left end") << false << "" << "" << "0" << "10" << 0.0 << 10.0 << "ft" << "lb" << "10 lb."
                              << "x=0 ft." << anchor(0);
    // A load exactly on the end of the beam must be accepted: 100 ft becomes 1200 in, which draws
    // at 1920 + 11520 = 13440. The next row reaches the same point without a conversion.
    QTest::newRow("right end in feet") << false << "" << "" << "100" << "10" << 1200.0 << 10.0 << "ft" << "lb"
                                       << "10 lb." << "x=100 ft." << anchor(1200);
    QTest::newRow("right end in inches") << false << "inch" << "" << "1200" << "10" << 1200.0 << 10.0 << "in"
                                         << "lb" << "10 lb." << "x=1200 in." << anchor(1200);
    QTest::newRow("metric newtons") << true << "" << "" << "2.5" << "100" << 2.5 << 100.0 << "m" << "N"
                                    << "100 N" << "x=2.5 m" << anchor_m(2.5);
    // Kilograms are stored as force, 10 x 9.80665 = 98.0665 N, while tag and caption keep the unit
    // and number that were typed.
    QTest::newRow("metric kilograms") << true << "" << "kg" << "2.5" << "10" << 2.5 << 10 * 9.80665 << "m" << "kg"
                                      << "10 kg" << "x=2.5 m" << anchor_m(2.5);
    // Clicks N explicitly, where the first metric row leaves the default; both must end with the
    // tag "N".
    QTest::newRow("metric right end") << true << "" << "N" << "100" << "-3" << 100.0 << -3.0 << "m" << "N"
                                      << "3 N" << "x=100 m" << anchor_m(100);
}

void PointDialogTest::add_in_every_unit()
{
    QFETCH(bool, metric);
    QFETCH(QString, loc_option);
    QFETCH(QString, mag_option);
    QFETCH(QString, loc);
    QFETCH(QString, mag);
    // The remaining columns are not fetched here, because QTEST further down looks them up by name
    // in the current row.
    QFETCH(double, x);

    Harness h;
    beam* w = start(h, metric);
    QDialog* d = open_add(w);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Point Load"));
    QCOMPARE(button(d), QStringLiteral("Add Load"));
    // The English frames, or the metric one in their place.
    QCOMPARE(must<QLabel>(d, "poundlabel")->isVisible(), !metric);
    // isVisible() is false for a child of a hidden window, so the frames have to be compared now,
    // before Command1 closes the dialog.
    QCOMPARE(must<QGroupBox>(d, "engframe")->isVisible(), !metric);
    QCOMPARE(must<QWidget>(d, "metframe")->isVisible(), metric);

    // The temporary byte array from toLatin1() lives until the end of the full expression, so the
    // pointer is valid throughout the click. Storing it in a variable for later use would leave it
    // dangling.
    if (!loc_option.isEmpty()) click(d, loc_option.toLatin1().constData());
    if (!mag_option.isEmpty()) click(d, mag_option.toLatin1().constData());
    type(d, "loadloc", loc);
    type(d, "loadmag", mag);
    click(d, "Command1");

    const Model& m = *h.model;
    // An empty list means the dialog raised no message on the way to storing the load.
    QCOMPARE(h.prompts.texts(), QStringList());
    QVERIFY(!d->isVisible());
    // QCOMPARE wants the same type on both sides, hence the int16_t literals for the model's
    // counters.
    QCOMPARE(m.point_count, int16_t(1));
    QCOMPARE(m.feature_count, int16_t(1));
    QCOMPARE(m.feature_id[1], std::string("pt1"));
    // The arrays are filled from index 1, so the first load is at [1], not [0]. QTEST reads the
    // column as the type of its first argument, so the cast to double has to match the
    // addColumn<double> above.
    QTEST(static_cast<double>(m.point_loc[1]), "stored_loc");
    QTEST(static_cast<double>(m.point_mag[1]), "stored_mag");
    QTEST(QString::fromStdString(m.feature_loc_unit[1]), "loc_tag");
    QTEST(QString::fromStdString(m.feature_mag_unit[1]), "mag_tag");
    // The normal pass labelled the new load.
    QVERIFY(feature_label(*w, 1, 3));
    QCOMPARE(caption(w, 1, 0), QStringLiteral("Feature 1"));
    QCOMPARE(caption(w, 1, 1), QStringLiteral("Point Load"));
    QTEST(caption(w, 1, 2), "mag_caption");
    QTEST(caption(w, 1, 3), "loc_caption");
    // The four labels (number, title, magnitude, location) share one left edge, 500 twips left of
    // the load. For a load at 60 in that is 2496 - 500 = 1996.
    for (int j = 0; j < 4; ++j) QCOMPARE(left(w, 1, j), twips(x - 500));
}

void PointDialogTest::frames_follow_unit_system_at_each_opening()
{
    Harness h;
    beam* w = h.start();
    // Opens and cancels once in English units first, so that the later opening meets a dialog that
    // has already been shown with the other frames. Choosing the frames just once, at creation,
    // would fail this test.
    QDialog* d = open_add(w);
    click(d, "Command2");
    w->menu_item(QStringLiteral("metricunits"))->trigger();
    QVERIFY(h.model->metric);
    d = open_add(w);
    QVERIFY(!must<QLabel>(d, "poundlabel")->isVisible());
    QVERIFY(!must<QGroupBox>(d, "engframe")->isVisible());
    QVERIFY(must<QWidget>(d, "metframe")->isVisible());
    click(d, "kg");
    type(d, "loadloc", QStringLiteral("30"));
    type(d, "loadmag", QStringLiteral("2"));
    click(d, "Command1");
    const Model& m = *h.model;
    QCOMPARE(m.point_count, int16_t(1));
    // Metres are stored unscaled, so 30 stays 30. A leftover English conversion would have given
    // 360.
    QCOMPARE(static_cast<double>(m.point_loc[1]), 30.0);
    QCOMPARE(static_cast<double>(m.point_mag[1]), 2 * 9.80665);
    QCOMPARE(m.feature_loc_unit[1], std::string("m"));
    QCOMPARE(m.feature_mag_unit[1], std::string("kg"));
    QCOMPARE(caption(w, 1, 2), QStringLiteral("2 kg"));
}

void PointDialogTest::cancel_stores_and_draws_nothing()
{
    Harness h;
    beam* w = h.start();
    // Both references are taken before the dialog opens, so that anything drawn or created by
    // opening, typing or cancelling shows up as a difference.
    const QImage before = w->canvas().image();
    const int controls = w->control_count();
    QDialog* d = open_add(w);
    // The input would make a valid load, 50 ft along a 100 ft beam, so it is Cancel and not a
    // refusal that keeps it out of the model.
    type(d, "loadloc", QStringLiteral("50"));
    type(d, "loadmag", QStringLiteral("100"));
    click(d, "Command2");
    const Model& m = *h.model;
    QVERIFY(!d->isVisible());
    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(m.point_count, int16_t(0));
    QCOMPARE(m.feature_count, int16_t(0));
    // The magnitude scale must still be empty, which is checked as a state of its own and not as a
    // zero value.
    QVERIFY(m.point_mag_max.is_empty());
    QCOMPARE(w->control_count(), controls);
    QCOMPARE(w->canvas().image(), before);
}

void PointDialogTest::edit_shows_typed_units_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("loc_option"); // as added
    QTest::addColumn<QString>("mag_option");
    QTest::addColumn<QString>("other_loc"); // left selected in add mode afterwards
    QTest::addColumn<QString>("other_mag");
    QTest::addColumn<QString>("loc");
    QTest::addColumn<QString>("mag");
    QTest::addColumn<QString>("shown_loc");
    QTest::addColumn<QString>("shown_mag");

    QTest::newRow("feet") << false << "feet" << "" << "inch" << "" << "5" << "100" << "5" << "100";
    // The location has to come back as 60 in the inch unit, not as 5 ft, and the upward load keeps
    // its minus sign in the box although captions drop it.
    QTest::newRow("inches, upward") << false << "inch" << "" << "feet" << "" << "60" << "-250" << "60" << "-250";
    // Edit mode shows three significant figures: 1.23456 becomes 1.23 and 98765 becomes 98800.
    QTest::newRow("feet, rounded to 3 figures") << false << "feet" << "" << "inch" << "" << "1.23456" << "98765"
                                                << "1.23" << "98800";
    QTest::newRow("metric newtons") << true << "" << "N" << "" << "kg" << "2.5" << "100" << "2.5" << "100";
    QTest::newRow("metric kilograms") << true << "" << "kg" << "" << "N" << "2.5" << "10" << "2.5" << "10";
}

void PointDialogTest::edit_shows_typed_units()
{
    QFETCH(bool, metric);
    QFETCH(QString, loc_option);
    QFETCH(QString, mag_option);
    QFETCH(QString, other_loc);
    QFETCH(QString, other_mag);
    QFETCH(QString, loc);
    QFETCH(QString, mag);

    Harness h;
    beam* w = start(h, metric);
    // A filler load takes number 1, so that the load under test is feature 2 and an edit that
    // always picked the first load would show the wrong numbers.
    add_load(w, QStringLiteral("1"), QStringLiteral("1"));
    add_load(w, loc, mag, loc_option.isEmpty() ? nullptr : loc_option.toLatin1().constData(),
             mag_option.isEmpty() ? nullptr : mag_option.toLatin1().constData());
    // The user leaves the dialog with the other options and other text.
    QDialog* d = open_add(w);
    if (!other_loc.isEmpty()) click(d, other_loc.toLatin1().constData());
    if (!other_mag.isEmpty()) click(d, other_mag.toLatin1().constData());
    // 77 matches none of the expected texts, so a box that edit mode failed to refill would be
    // noticed.
    type(d, "loadloc", QStringLiteral("77"));
    type(d, "loadmag", QStringLiteral("77"));
    click(d, "Command2");

    edit(h, w, 2);
    QCOMPARE(h.prompts.texts(), QStringList());
    // The shared flag stays up for as long as the edit dialog is open; it is not merely set while
    // the boxes are filled.
    QVERIFY(h.model->editing);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Edit Feature 2"));
    QCOMPARE(button(d), QStringLiteral("Submit"));
    QTEST(text(d, "loadloc"), "shown_loc");
    QTEST(text(d, "loadmag"), "shown_mag");
    // The selected option must come from the tags stored with the load, since the dialog was last
    // left with the opposite one.
    if (!loc_option.isEmpty()) QVERIFY(checked(d, loc_option.toLatin1().constData()));
    if (!mag_option.isEmpty()) QVERIFY(checked(d, mag_option.toLatin1().constData()));
}

void PointDialogTest::untouched_submit_keeps_values_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("stored_mag_tag"); // as a file might leave it
    QTest::addColumn<double>("P");
    QTest::addColumn<double>("a");
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("mag_tag");
    QTest::addColumn<QString>("mag_caption");
    QTest::addColumn<QString>("loc_caption");
    QTest::addColumn<double>("x");

    // Thirds: no text of 3 figures gives them back.
    QTest::newRow("English, untagged") << false << "" << 1000.0 / 3 << 400.0 / 3 << "ft" << "lb" << "333 lb."
                                       << "x=11.1 ft." << anchor(400.0 / 3);
    // With empty tags the numbers are taken as metres and newtons, and Submit writes those tags
    // out as "m" and "N" even though the values stay the same.
    QTest::newRow("metric, untagged") << true << "" << 1000.0 / 3 << 10.0 / 3 << "m" << "N" << "333 N"
                                      << "x=3.33 m" << anchor_m(10.0 / 3);
    // 333.33 N / 9.80665 is about 33.99, shown as 34 kg. Reading that text back would store about
    // 333.43 N, so an untouched box must not be converted again.
    QTest::newRow("metric, kilograms") << true << "kg" << 1000.0 / 3 << 10.0 / 3 << "m" << "kg" << "34 kg"
                                       << "x=3.33 m" << anchor_m(10.0 / 3);
}

void PointDialogTest::untouched_submit_keeps_values()
{
    QFETCH(bool, metric);
    QFETCH(QString, stored_mag_tag);
    QFETCH(double, P);
    QFETCH(double, a);
    QFETCH(double, x);

    Harness h;
    beam* w = start(h, metric);
    Model& m = *h.model;
    w->draw_beam(15);
    // Puts the load straight into the model instead of going through the dialog, which allows
    // full-precision thirds and empty tags that typing would not produce.
    h.add_point(P, a, "", stored_mag_tag.toLatin1().constData());
    w->draw_beam(13);
    scribble(w, 1);
    // Counted once the labels exist, so that a Submit creating new ones instead of moving the old
    // ones is caught at the end.
    const int controls = w->control_count();

    edit(h, w, 1);
    QDialog* d = w->point_dialog();
    click(d, "Command1");

    QCOMPARE(h.prompts.texts(), QStringList());
    // Compares the bits because QCOMPARE on doubles accepts tiny relative differences. Even a
    // harmless-looking trip through feet and back could change the last bit.
    QVERIFY(same_bits(m.point_mag[1], P));
    QVERIFY(same_bits(m.point_loc[1], a));
    QTEST(QString::fromStdString(m.feature_loc_unit[1]), "loc_tag");
    QTEST(QString::fromStdString(m.feature_mag_unit[1]), "mag_tag");
    QTEST(caption(w, 1, 2), "mag_caption");
    QTEST(caption(w, 1, 3), "loc_caption");
    // Number and title keep their captions; all four move to the load.
    QCOMPARE(caption(w, 1, 0), QStringLiteral("?"));
    QCOMPARE(caption(w, 1, 1), QStringLiteral("?"));
    for (int j = 0; j < 4; ++j) QCOMPARE(left(w, 1, j), twips(x - 500));
    // The scale held by the load is found again from the stored value.
    QVERIFY(same_bits(m.point_mag_max, P));
    QCOMPARE(static_cast<double>(m.point_mag_max_prev), 0.0);
    QVERIFY(!m.editing);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Point Load"));
    QCOMPARE(button(d), QStringLiteral("Add Load"));
    QCOMPARE(m.point_count, int16_t(1));
    QCOMPARE(m.feature_count, int16_t(1));
    QCOMPARE(w->control_count(), controls);
}

void PointDialogTest::edit_stores_changed_fields_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("loc_option"); // clicked in edit mode; empty: none
    QTest::addColumn<QString>("mag_option");
    QTest::addColumn<QString>("loc"); // typed in edit mode; empty: left as shown
    QTest::addColumn<QString>("mag");
    QTest::addColumn<double>("stored_loc");
    QTest::addColumn<double>("stored_mag");
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("mag_tag");
    QTest::addColumn<QString>("mag_caption");
    QTest::addColumn<QString>("loc_caption");

    // Added as 100 lb at 5 ft, or 100 N at 2.5 m.
    QTest::newRow("new magnitude") << false << "" << "" << "" << "-200" << 60.0 << -200.0 << "ft" << "lb"
                                   << "200 lb." << "x=5 ft.";
    QTest::newRow("new location in inches") << false << "inch" << "" << "30" << "" << 30.0 << 100.0 << "in"
                                            << "lb" << "100 lb." << "x=30 in.";
    // Clicking a unit does not convert the text: 5 stays in the box and now means 5 in, so the
    // stored location goes from 60 to 5. A change of option alone is enough for the box to be read
    // again.
    QTest::newRow("inches clicked, number kept") << false << "inch" << "" << "" << "" << 5.0 << 100.0 << "in"
                                                 << "lb" << "100 lb." << "x=5 in.";
    QTest::newRow("both, feet") << false << "" << "" << "99.5" << "7" << 1194.0 << 7.0 << "ft" << "lb" << "7 lb."
                                << "x=99.5 ft.";
    // The number is again kept and reread in the new unit: 100 N becomes 100 kg, stored as 980.665
    // N.
    QTest::newRow("metric, kg clicked, number kept") << true << "" << "kg" << "" << "" << 2.5 << 100 * 9.80665
                                                     << "m" << "kg" << "100 kg" << "x=2.5 m";
    // Zero is a real location, the left end, and must not be mistaken for a box left alone.
    QTest::newRow("metric, new location") << true << "" << "" << "0" << "" << 0.0 << 100.0 << "m" << "N"
                                          << "100 N" << "x=0 m";
}

void PointDialogTest::edit_stores_changed_fields()
{
    QFETCH(bool, metric);
    QFETCH(QString, loc_option);
    QFETCH(QString, mag_option);
    QFETCH(QString, loc);
    QFETCH(QString, mag);
    QFETCH(double, stored_loc);

    Harness h;
    beam* w = start(h, metric);
    Model& m = *h.model;
    // Load 1 is a bystander whose magnitude, caption and position are checked again after the edit
    // of load 2.
    add_load(w, QStringLiteral("1"), QStringLiteral("1"));
    add_load(w, metric ? QStringLiteral("2.5") : QStringLiteral("5"), QStringLiteral("100"));
    scribble(w, 2);
    const QString first_mag = caption(w, 1, 2);
    const double first_left = left(w, 1, 2);
    const int controls = w->control_count();

    edit(h, w, 2);
    QDialog* d = w->point_dialog();
    if (!loc_option.isEmpty()) click(d, loc_option.toLatin1().constData());
    if (!mag_option.isEmpty()) click(d, mag_option.toLatin1().constData());
    // An empty column means the box is not touched, so no row of this table can stand for a box
    // that the user cleared.
    if (!loc.isEmpty()) type(d, "loadloc", loc);
    if (!mag.isEmpty()) type(d, "loadmag", mag);
    click(d, "Command1");

    QCOMPARE(h.prompts.texts(), QStringList());
    QTEST(static_cast<double>(m.point_loc[2]), "stored_loc");
    QTEST(static_cast<double>(m.point_mag[2]), "stored_mag");
    QTEST(QString::fromStdString(m.feature_loc_unit[2]), "loc_tag");
    QTEST(QString::fromStdString(m.feature_mag_unit[2]), "mag_tag");
    QTEST(caption(w, 2, 2), "mag_caption");
    QTEST(caption(w, 2, 3), "loc_caption");
    // The labels are placed from the stored location, not the typed number: 30 in gives 1920 + 288
    // = 2208, and the labels start at 1708.
    const double x = metric ? anchor_m(stored_loc) : anchor(stored_loc);
    for (int j = 0; j < 4; ++j) QCOMPARE(left(w, 2, j), twips(x - 500));
    // The other load is left alone; no feature or label was added.
    QCOMPARE(static_cast<double>(m.point_mag[1]), 1.0);
    QCOMPARE(caption(w, 1, 2), first_mag);
    QCOMPARE(left(w, 1, 2), first_left);
    QCOMPARE(m.point_count, int16_t(2));
    QCOMPARE(m.feature_count, int16_t(2));
    QCOMPARE(w->control_count(), controls);
    QVERIFY(!m.editing);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Point Load"));
    QCOMPARE(button(d), QStringLiteral("Add Load"));
}

void PointDialogTest::edit_of_removed_load_data()
{
    QTest::addColumn<bool>("open_in_add_mode");
    QTest::newRow("dialog closed") << false;
    QTest::newRow("dialog open in add mode") << true;
}

void PointDialogTest::edit_of_removed_load()
{
    QFETCH(bool, open_in_add_mode);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    add_load(w, QStringLiteral("5"), QStringLiteral("100"));
    add_load(w, QStringLiteral("6"), QStringLiteral("50"));
    remove_by_menu(h, w, 1);
    // Removal leaves a slot with zero magnitude; load 2 does not move down into it, or this would
    // read 50. Feature number 1 therefore still exists as a number but has nothing to edit.
    QCOMPARE(static_cast<double>(m.point_mag[1]), 0.0);
    QDialog* d = w->point_dialog();
    if (open_in_add_mode) {
        open_add(w);
        // An unfinished entry that the refused edit must not overwrite.
        type(d, "loadmag", QStringLiteral("42"));
    }
    // Drops whatever the removal recorded, so that the list below holds just the answer to the
    // edit.
    h.prompts.clear();
    edit(h, w, 1);
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Invalid feature number.")});
    QVERIFY(!m.editing);
    QCOMPARE(d->isVisible(), open_in_add_mode);
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Point Load"));
    QCOMPARE(button(d), QStringLiteral("Add Load"));
    // A closed dialog still holds the text of the last load added, 50. A zero here would mean that
    // the refused edit had already filled the boxes from the empty slot.
    QCOMPARE(text(d, "loadmag"), open_in_add_mode ? QStringLiteral("42") : QStringLiteral("50"));
    QCOMPARE(caption(w, 1, 2), QString());
}

void PointDialogTest::add_while_another_dialog_edits()
{
    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    w->draw_beam(15);
    h.add_moment(600, 120, "ft", "pf");
    w->draw_beam(13);

    // The order matters: the point dialog is opened for adding before the moment edit raises the
    // shared flag, so the flag is up when this dialog's button is pressed.
    QDialog* points = open_add(w);
    type(points, "loadloc", QStringLiteral("40"));
    type(points, "loadmag", QStringLiteral("25"));
    edit(h, w, 1);
    QDialog* moments = w->moment_dialog();
    QVERIFY(m.editing);
    QVERIFY(moments->isVisible());

    // The click has to follow this dialog's own mode. Going by m.editing alone would turn the add
    // into an edit, and the point count would stay at 0.
    click(points, "Command1");
    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(m.point_count, int16_t(1));
    QCOMPARE(m.feature_count, int16_t(2));
    // 40 ft is stored as 480 in.
    QCOMPARE(static_cast<double>(m.point_loc[1]), 480.0);
    QCOMPARE(static_cast<double>(m.point_mag[1]), 25.0);
    QCOMPARE(caption(w, 2, 0), QStringLiteral("Feature 2"));
    QCOMPARE(static_cast<double>(m.moment_mag[1]), 600.0);
    QVERIFY(!points->isVisible());
    QCOMPARE(points->windowTitle(), QStringLiteral("Add Point Load"));
    // The moment dialog is still editing feature 1.
    QVERIFY(m.editing);
    QVERIFY(moments->isVisible());
    QCOMPARE(moments->windowTitle(), QStringLiteral("Edit Feature 1"));
    type(moments, "loadmag", QStringLiteral("20"));
    click(moments, "Command1");
    // The moment is held in inch units: 20 typed with the "pf" tag becomes 20 x 12 = 240.
    QCOMPARE(static_cast<double>(m.moment_mag[1]), 240.0);
    QCOMPARE(m.moment_count, int16_t(1));
    QCOMPARE(m.point_count, int16_t(1));
    QVERIFY(!m.editing);
}

void PointDialogTest::edit_survives_another_dialogs_edit_data()
{
    QTest::addColumn<QString>("other");
    QTest::newRow("other dialog submits") << "submit";
    QTest::newRow("other dialog cancels") << "cancel";
    QTest::newRow("other edit refused") << "refused";
}

void PointDialogTest::edit_survives_another_dialogs_edit()
{
    QFETCH(QString, other);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    add_load(w, QStringLiteral("5"), QStringLiteral("100"));
    w->draw_beam(15);
    h.add_moment(600, 120, "ft", "pf");
    w->draw_beam(13);
    // Removing feature 2 beforehand makes the second edit fail, while the point load being edited
    // is untouched.
    if (other == QLatin1String("refused")) remove_by_menu(h, w, 2);
    h.prompts.clear();

    edit(h, w, 1);
    QDialog* points = w->point_dialog();
    // The second edit starts while the first is open. In the "refused" row neither branch below
    // applies, since the moment dialog has no edit to end.
    edit(h, w, 2);
    QDialog* moments = w->moment_dialog();
    if (other == QLatin1String("submit"))
        click(moments, "Command1");
    else if (other == QLatin1String("cancel"))
        click(moments, "Command2");
    QVERIFY(points->isVisible());
    QCOMPARE(points->windowTitle(), QStringLiteral("Edit Feature 1"));
    // The other dialog's end of edit mode leaves this one's going.
    QVERIFY(m.editing);

    // Shows that the first dialog still works as an editor: the new magnitude must replace load 1,
    // not be added as a second load.
    type(points, "loadmag", QStringLiteral("200"));
    click(points, "Command1");
    QCOMPARE(m.point_count, int16_t(1));
    QCOMPARE(static_cast<double>(m.point_mag[1]), 200.0);
    // Still 2 even in the "refused" row, because removing a feature does not lower the count.
    QCOMPARE(m.feature_count, int16_t(2));
    QVERIFY(!points->isVisible());
    QCOMPARE(points->windowTitle(), QStringLiteral("Add Point Load"));
    QCOMPARE(button(points), QStringLiteral("Add Load"));
    // The flag falls once the last open edit has ended.
    QVERIFY(!m.editing);
}

// QTEST_MAIN supplies main() with the application object that widgets need. The .moc include
// follows because the Q_OBJECT class is defined in a source file, and its generated code needs the
// full class definition above it.
QTEST_MAIN(PointDialogTest)
#include "test_point_dialog.moc"
