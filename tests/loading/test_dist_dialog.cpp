// The distributed-load dialog, driven from the Loading Screen's menus:
// intensities and locations in each unit, ends as a file keeps them, and
// editing. What the four feature dialogs do alike is in
// test_feature_dialogs.cpp.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <bit>
#include <cmath>
#include <cstdint>

#include "loading/beam.h"
#include "loading/distload_info.h"
#include "loading/feature_labels.h"
#include "loading/properties.h"
#include "dialog_helpers.h"
#include "support.h"

namespace {

// The anchor of a load is the midpoint of its ends: 100 ft (1200 in) or
// 100 m beam from 1920 to 13440 twips.
double anchor(double a, double b, double length) { return 1920.0 + 11520.0 * (a + b) / 2.0 / length; }

// Goes through the menu action, so the add path under test starts where a user starts it. The
// dialog returned belongs to the beam window and is the one later used for editing:
// edit_shows_typed_units holds this pointer across a switch from adding to editing.
QDialog* open_add(beam* w)
{
    w->menu_item(QStringLiteral("adddistload"))->trigger();
    return w->dist_dialog();
}

// Object names of the four entry boxes in the order a, b, w1, w2. Each list of typed, shown or
// stored values in the tests follows this order, so reordering the array would put locations into
// intensity boxes.
const char* const boxes[4] = {"loadstart", "loadend", "loadmag0", "loadmag1"};

void type(QDialog* d, const char* box, const QString& text) { must<QLineEdit>(d, box)->setText(text); }
QString text(QDialog* d, const char* box) { return must<QLineEdit>(d, box)->text(); }
// An empty name clicks nothing, which lets a data row leave the unit selection as the dialog has
// it. The lookup is by QAbstractButton, so one helper serves both the unit radio buttons and the
// Command1 and Command2 push buttons.
void click(QDialog* d, const QString& name)
{
    // The byte array from toLatin1 lives until the end of the full expression, so its pointer
    // stays valid through the lookup. Storing constData in a variable first would leave it
    // dangling.
    if (!name.isEmpty()) must<QAbstractButton>(d, name.toLatin1().constData())->click();
}
bool checked(QDialog* d, const QString& option) { return must<QRadioButton>(d, option.toLatin1().constData())->isChecked(); }

// Types a, b, w1 and w2 in that order; an empty entry leaves its box.
void type_all(QDialog* d, const QStringList& entries)
{
    // Reads four entries whatever the list holds, so a shorter list would be indexed past its end.
    // Callers with fewer values pad them first.
    for (int i = 0; i < 4; ++i)
        if (!entries[i].isEmpty()) type(d, boxes[i], entries[i]);
}

// Adds a load from start to finish: opens the dialog, picks units, types and submits. Unlike
// type_all it writes an empty entry into its box too. It does not check that the load was
// accepted; that is left to the caller, and ends_as_a_file_keeps_them uses it for refused loads as
// well.
void add_load(beam* w, const QStringList& entries, const QString& loc_option = {}, const QString& mag_option = {})
{
    QDialog* d = open_add(w);
    click(d, loc_option);
    click(d, mag_option);
    for (int i = 0; i < 4; ++i) type(d, boxes[i], entries[i]);
    click(d, QStringLiteral("Command1"));
}


// Number and title centred on x, the two value labels 4000 wide.
void check_lefts(beam* w, int k, double x)
{
    // Labels 0 to 3 of a feature are its number, title, start caption and end caption. For a load
    // from 36 to 108 in on the 1200 in beam the anchor is 1920 + 11520 * 72 / 1200 = 2611.2, so
    // the first two begin at 2111.2 and the captions at 611.2 before twips() is applied.
    QCOMPARE(left(w, k, 0), twips(x - 500));
    QCOMPARE(left(w, k, 1), twips(x - 500));
    QCOMPARE(left(w, k, 2), twips(x - 2000));
    QCOMPARE(left(w, k, 3), twips(x - 2000));
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data, which supplies its rows. Every test body builds its own Harness, so no load, prompt or
// dialog state passes from one row to the next. Column names and types must match the QFETCH and
// QTEST calls of the paired test.
class DistDialogTest : public QObject {
    Q_OBJECT
private slots:
    void add_in_every_unit_data();
    void add_in_every_unit();
    void adding_brings_main_window_forward();
    void edit_shows_typed_units_data();
    void edit_shows_typed_units();
    void untouched_submit_keeps_values_data();
    void untouched_submit_keeps_values();
    void edit_stores_changed_fields_data();
    void edit_stores_changed_fields();
    void edit_of_removed_load();
    void ends_as_a_file_keeps_them_data();
    void ends_as_a_file_keeps_them();
    void edit_checks_the_load_it_leaves_data();
    void edit_checks_the_load_it_leaves();
};

// Expected values are in the units of the model: inches and lb/in on the imperial beam, metres and
// N/m on the metric one. The tags record the units typed, and the captions are written back in
// those units.
void DistDialogTest::add_in_every_unit_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("loc_option");
    QTest::addColumn<QString>("mag_option");
    QTest::addColumn<QStringList>("typed"); // a, b, w1, w2
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("w1");
    QTest::addColumn<double>("w2");
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("mag_tag");
    QTest::addColumn<QString>("start_caption");
    QTest::addColumn<QString>("end_caption");

    // 3 ft and 9 ft are stored as 36 and 108 in, and 24 and 12 lb/ft are divided by 12 to give 2
    // and 1 lb/in.
    QTest::newRow("lb/ft and feet by default")
        << false << "" << "" << QStringList{"3", "9", "24", "12"} << 36.0 << 108.0 << 2.0 << 1.0 << "ft" << "pf"
        << "start=24 lb./ft., 3 ft." << "end=12 lb./ft., 9 ft.";
    // The sign of an intensity is stored but not captioned: -7 stays -7 in the model and reads as
    // 7 in the label.
    QTest::newRow("lb/in and inches, opposite signs")
        << false << "inch" << "pi" << QStringList{"12", "60", "5", "-7"} << 12.0 << 60.0 << 5.0 << -7.0 << "in"
        << "pi" << "start=5 lb./in., 12 in." << "end=7 lb./in., 60 in.";
    // Both ends of the beam are valid locations, and an intensity of zero at one end is accepted
    // as long as the other is not zero.
    QTest::newRow("whole beam, zero start")
        << false << "feet" << "pf" << QStringList{"0", "100", "0", "36"} << 0.0 << 1200.0 << 0.0 << 3.0 << "ft"
        << "pf" << "start=0 lb./ft., 0 ft." << "end=36 lb./ft., 100 ft.";
    QTest::newRow("zero end in inches")
        << false << "inch" << "pi" << QStringList{"0", "1200", "-4", "0"} << 0.0 << 1200.0 << -4.0 << 0.0 << "in"
        << "pi" << "start=4 lb./in., 0 in." << "end=0 lb./in., 1200 in.";
    QTest::newRow("metric N/m") << true << "" << "" << QStringList{"1", "2", "100", "200"} << 1.0 << 2.0 << 100.0
                                << 200.0 << "m" << "N" << "start=100 N/m, 1 m" << "end=200 N/m, 2 m";
    // kg/m is converted to N/m with 9.80665, so 10 is stored as 98.0665, while the caption still
    // gives 10 kg/m.
    QTest::newRow("metric kg/m, whole beam")
        << true << "" << "kg" << QStringList{"0", "100", "10", "-5"} << 0.0 << 100.0 << 10 * 9.80665
        << -5 * 9.80665 << "m" << "kg" << "start=10 kg/m, 0 m" << "end=5 kg/m, 100 m";
}

void DistDialogTest::add_in_every_unit()
{
    QFETCH(bool, metric);
    QFETCH(QString, loc_option);
    QFETCH(QString, mag_option);
    QFETCH(QStringList, typed);
    // The locations are fetched as variables because the label anchor is computed from them
    // further down. Most other expected values are read by name inside QTEST.
    QFETCH(double, a);
    QFETCH(double, b);

    Harness h;
    beam* w = start(h, metric);
    QDialog* d = open_add(w);
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Distributed Load"));
    QCOMPARE(button(d), QStringLiteral("Add Load"));
    // The two imperial unit frames and the metric frame exclude each other, depending on the units
    // of the beam. isVisible can be true only while the dialog itself is shown, so this has to
    // come before the submit.
    QCOMPARE(must<QGroupBox>(d, "engframe1")->isVisible(), !metric);
    QCOMPARE(must<QGroupBox>(d, "engframe2")->isVisible(), !metric);
    QCOMPARE(must<QWidget>(d, "metframe")->isVisible(), metric);
    click(d, loc_option);
    click(d, mag_option);
    type_all(d, typed);
    click(d, QStringLiteral("Command1"));

    const Model& m = *h.model;
    QCOMPARE(h.prompts.texts(), QStringList());
    QVERIFY(!d->isVisible());
    // QCOMPARE needs the same type on both sides, hence the int16_t around the literal.
    QCOMPARE(m.dist_count, int16_t(1));
    QCOMPARE(m.feature_count, int16_t(1));
    // The model's feature and load arrays are read from index 1, so the first load is in slot 1
    // and has the id di1.
    QCOMPARE(m.feature_id[1], std::string("di1"));
    QCOMPARE(static_cast<double>(m.dist_start_loc[1]), a);
    QCOMPARE(static_cast<double>(m.dist_end_loc[1]), b);
    QTEST(m.dist_start_mag[1], "w1");
    QTEST(m.dist_end_mag[1], "w2");
    QTEST(QString::fromStdString(m.feature_loc_unit[1]), "loc_tag");
    QTEST(QString::fromStdString(m.feature_mag_unit[1]), "mag_tag");
    QCOMPARE(caption(w, 1, 1), QStringLiteral("Dist. Load"));
    QTEST(caption(w, 1, 2), "start_caption");
    QTEST(caption(w, 1, 3), "end_caption");
    // The length must be in the same unit as a and b: 100 for metres, 1200 for inches.
    check_lefts(w, 1, anchor(a, b, metric ? 100.0 : 1200.0));
}

// An accepted load shows and activates the main window, even if it was hidden; a refused one
// leaves both windows as they were.
void DistDialogTest::adding_brings_main_window_forward()
{
    Harness h;
    beam* w = h.start();
    QDialog* d = open_add(w);
    type_all(d, QStringList{"1", "2", "3", "4"});
    // The Loading Screen out of sight behind the dialog.
    w->hide();
    // Hiding the main window must not take the dialog with it, or the submit below would not start
    // from the state being tested.
    QVERIFY(d->isVisible());
    click(d, QStringLiteral("Command1"));
    QCOMPARE(h.model->dist_count, int16_t(1));
    QVERIFY(!d->isVisible());
    QVERIFY(w->isVisible());
    // Activation goes through the window system and may arrive later, so the comparison is retried
    // while events are processed instead of being made once.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));

    // A refused load leaves the dialog in front.
    d = open_add(w);
    // The accepted load brought the window back, so it is hidden again; otherwise the last check
    // could not tell whether the refusal had shown it.
    w->hide();
    type_all(d, QStringList{"2", "1", "3", "4"});
    click(d, QStringLiteral("Command1"));
    // The list holds the prompts since the harness was made, so this also shows that the first,
    // accepted load raised none.
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Invalid ending location.")});
    QVERIFY(d->isVisible());
    QVERIFY(!w->isVisible());
}

// The boxes show a stored load to three significant figures in the units it was typed in. Where
// the typed numbers are short they come back unchanged.
void DistDialogTest::edit_shows_typed_units_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("loc_option"); // as added
    QTest::addColumn<QString>("mag_option");
    QTest::addColumn<QString>("other_loc"); // left selected afterwards
    QTest::addColumn<QString>("other_mag");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("lb/ft, feet") << false << "feet" << "pf" << "inch" << "pi" << QStringList{"3", "9", "24", "12"}
                                 << QStringList{"3", "9", "24", "12"};
    QTest::newRow("lb/in, inches") << false << "inch" << "pi" << "feet" << "pf"
                                   << QStringList{"12", "60", "5", "-7"} << QStringList{"12", "60", "5", "-7"};
    // Conversion to inches and lb/in and back does not disturb the shown figures. -1000.6 comes
    // back as -1000 and not -1001, because three figures reach no further than the tens.
    QTest::newRow("lb/ft, feet, 3 figures") << false << "feet" << "pf" << "inch" << "pi"
                                            << QStringList{"1.23456", "7.65432", "0.123456", "-1000.6"}
                                            << QStringList{"1.23", "7.65", "0.123", "-1000"};
    QTest::newRow("metric N/m") << true << "" << "N" << "" << "kg" << QStringList{"1", "2", "100", "200"}
                                << QStringList{"1", "2", "100", "200"};
    QTest::newRow("metric kg/m") << true << "" << "kg" << "" << "N" << QStringList{"0", "100", "10", "-10"}
                                 << QStringList{"0", "100", "10", "-10"};
}

// Between adding and editing, the dialog is left with the other units selected and 7 in every box.
// Edit mode must therefore fill the boxes and options from the stored load, not from what was last
// on screen.
void DistDialogTest::edit_shows_typed_units()
{
    QFETCH(bool, metric);
    QFETCH(QString, loc_option);
    QFETCH(QString, mag_option);
    QFETCH(QString, other_loc);
    QFETCH(QString, other_mag);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);

    Harness h;
    beam* w = start(h, metric);
    add_load(w, typed, loc_option, mag_option);
    QDialog* d = open_add(w);
    click(d, other_loc);
    click(d, other_mag);
    type_all(d, QStringList{"7", "7", "7", "7"});
    // Command2 leaves the dialog without adding the load of sevens, so feature 1 is still the one
    // added above.
    click(d, QStringLiteral("Command2"));

    edit(h, w, 1);
    QCOMPARE(h.prompts.texts(), QStringList());
    QVERIFY(h.model->editing);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Edit Feature 1"));
    QCOMPARE(button(d), QStringLiteral("Submit"));
    for (int i = 0; i < 4; ++i) QCOMPARE(text(d, boxes[i]), shown[i]);
    // The metric rows name no location option, and checked() would look for a button with an empty
    // name.
    if (!loc_option.isEmpty()) QVERIFY(checked(d, loc_option));
    QVERIFY(checked(d, mag_option));
}

// Thirds have no finite decimal form, so the three figures in a box cannot reproduce them. Any
// value read back from its box would differ from the stored one, for example 33.3 instead of
// 33.333...
void DistDialogTest::untouched_submit_keeps_values_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("stored_loc_tag");
    QTest::addColumn<QString>("stored_mag_tag");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("w1");
    QTest::addColumn<double>("w2");
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("start_caption");
    QTest::addColumn<QString>("end_caption");

    QTest::newRow("lb/in, untagged location")
        << false << "" << "pi" << 100.0 / 3 << 200.0 / 3 << 1.0 / 3 << -2.0 / 3 << "ft"
        << "start=0.333 lb./in., 2.78 ft." << "end=0.667 lb./in., 5.56 ft.";
    // 1/3 lb/in times 12 is 4 lb/ft, and 2/3 gives 8. The locations stay in inches and are only
    // rounded for the caption.
    QTest::newRow("lb/ft, inches") << false << "in" << "pf" << 100.0 / 3 << 200.0 / 3 << 1.0 / 3 << -2.0 / 3
                                   << "in" << "start=4 lb./ft., 33.3 in." << "end=8 lb./ft., 66.7 in.";
    // 1000/3 N/m divided by 9.80665 is 33.99, which three figures round to 34; twice that is
    // 67.98, shown as 68.
    QTest::newRow("metric kg/m") << true << "m" << "kg" << 10.0 / 3 << 20.0 / 3 << 1000.0 / 3 << -2000.0 / 3
                                 << "m" << "start=34 kg/m, 3.33 m" << "end=68 kg/m, 6.67 m";
}

// Submitting an edit without touching a box must leave the stored numbers bit for bit as they
// were, while the captions are still written afresh.
void DistDialogTest::untouched_submit_keeps_values()
{
    QFETCH(bool, metric);
    QFETCH(QString, stored_loc_tag);
    QFETCH(QString, stored_mag_tag);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, w1);
    QFETCH(double, w2);

    Harness h;
    beam* w = start(h, metric);
    Model& m = *h.model;
    w->draw_beam(15);
    // The load goes into the model directly instead of through the dialog, which makes the
    // unrounded values and the stored tags those of the row.
    h.add_dist(a, b, w1, w2, stored_loc_tag.toLatin1().constData(), stored_mag_tag.toLatin1().constData());
    w->draw_beam(13);
    scribble(w, 1);
    // Compared again after the submit: an edit reuses the labels of the feature and creates no new
    // controls.
    const int controls = w->control_count();

    edit(h, w, 1);
    QDialog* d = w->dist_dialog();
    click(d, QStringLiteral("Command1"));

    QCOMPARE(h.prompts.texts(), QStringList());
    // QCOMPARE accepts doubles that agree to about one part in 10^12, so a value converted to feet
    // and back with an error in the last bit would pass it. Comparing bits does not allow that.
    QVERIFY(same_bits(m.dist_start_loc[1], a));
    QVERIFY(same_bits(m.dist_end_loc[1], b));
    QVERIFY(same_bits(m.dist_start_mag[1], w1));
    QVERIFY(same_bits(m.dist_end_mag[1], w2));
    QTEST(QString::fromStdString(m.feature_loc_unit[1]), "loc_tag");
    QCOMPARE(QString::fromStdString(m.feature_mag_unit[1]), stored_mag_tag);
    QTEST(caption(w, 1, 2), "start_caption");
    QTEST(caption(w, 1, 3), "end_caption");
    // The number label still carries the mark from scribble, so the edit rewrote the two value
    // captions but not the number.
    QCOMPARE(caption(w, 1, 0), QStringLiteral("?"));
    check_lefts(w, 1, anchor(a, b, metric ? 100.0 : 1200.0));
    // The load held the scale: found again from the stored intensities.
    QVERIFY(same_bits(m.dist_mag_max, std::fabs(w2)));
    // The tolerance of QCOMPARE is relative, so against 0.0 nothing but zero passes.
    QCOMPARE(static_cast<double>(m.dist_mag_max_prev), 0.0);
    QVERIFY(!m.editing);
    QVERIFY(!d->isVisible());
    // After a submitted edit the same dialog is back in its add state, ready for the next use from
    // the menu.
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Distributed Load"));
    QCOMPARE(button(d), QStringLiteral("Add Load"));
    QCOMPARE(m.dist_count, int16_t(1));
    QCOMPARE(w->control_count(), controls);
}

// A box left untouched keeps its stored value as long as its unit is kept. Clicking another unit
// keeps the number shown and gives it the new meaning, so the stored value changes although
// nothing was typed.
void DistDialogTest::edit_stores_changed_fields_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("loc_option"); // clicked in edit mode
    QTest::addColumn<QString>("mag_option");
    QTest::addColumn<QStringList>("typed"); // empty entries untouched
    QTest::addColumn<QList<double>>("stored"); // a, b, w1, w2
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("mag_tag");
    QTest::addColumn<QString>("start_caption");
    QTest::addColumn<QString>("end_caption");

    // Added as 24 to 12 lb/ft over 3 ft to 9 ft, or 100 to 200 N/m over 1 m to 2 m.
    QTest::newRow("start intensity only") << false << "" << "" << QStringList{"", "", "36", ""}
                                          << QList<double>{36, 108, 3, 1} << "ft" << "pf"
                                          << "start=36 lb./ft., 3 ft." << "end=12 lb./ft., 9 ft.";
    // Just the end moves, to 10 ft or 120 in; the other three values stay as stored.
    QTest::newRow("end location only") << false << "" << "" << QStringList{"", "10", "", ""}
                                       << QList<double>{36, 120, 2, 1} << "ft" << "pf" << "start=24 lb./ft., 3 ft."
                                       << "end=12 lb./ft., 10 ft.";
    QTest::newRow("start to the left end") << false << "" << "" << QStringList{"0", "", "", ""}
                                           << QList<double>{0, 108, 2, 1} << "ft" << "pf"
                                           << "start=24 lb./ft., 0 ft." << "end=12 lb./ft., 9 ft.";
    // The boxes show 24 and 12, which are now lb/in and are stored undivided, twelve times the old
    // 2 and 1. The locations have their own unit and do not move.
    QTest::newRow("lb/in clicked, numbers kept") << false << "" << "pi" << QStringList{"", "", "", ""}
                                                 << QList<double>{36, 108, 24, 12} << "ft" << "pi"
                                                 << "start=24 lb./in., 3 ft." << "end=12 lb./in., 9 ft.";
    // 3 ft and 9 ft become 3 in and 9 in, so the stored locations drop from 36 and 108 to 3 and 9.
    QTest::newRow("inches clicked, numbers kept") << false << "inch" << "" << QStringList{"", "", "", ""}
                                                  << QList<double>{3, 9, 2, 1} << "in" << "pf"
                                                  << "start=24 lb./ft., 3 in." << "end=12 lb./ft., 9 in.";
    // 100 N/m becomes 100 kg/m, stored as 980.665 N/m.
    QTest::newRow("metric, kg/m clicked") << true << "" << "kg" << QStringList{"", "", "", ""}
                                          << QList<double>{1, 2, 100 * 9.80665, 200 * 9.80665} << "m" << "kg"
                                          << "start=100 kg/m, 1 m" << "end=200 kg/m, 2 m";
    QTest::newRow("metric, end to the right end") << true << "" << "" << QStringList{"", "100", "", "-50"}
                                                  << QList<double>{1, 100, 100, -50} << "m" << "N"
                                                  << "start=100 N/m, 1 m" << "end=50 N/m, 100 m";
}

void DistDialogTest::edit_stores_changed_fields()
{
    QFETCH(bool, metric);
    QFETCH(QString, loc_option);
    QFETCH(QString, mag_option);
    QFETCH(QStringList, typed);
    QFETCH(QList<double>, stored);

    Harness h;
    beam* w = start(h, metric);
    Model& m = *h.model;
    // A bystander: load 2 is edited below, and this one shows whether the edit strays into another
    // slot.
    add_load(w, metric ? QStringList{"0", "3", "1", "1"} : QStringList{"0", "3", "12", "12"});
    add_load(w, metric ? QStringList{"1", "2", "100", "200"} : QStringList{"3", "9", "24", "12"});
    // Spoils the labels of load 2 alone, so captions that come out right must have been rewritten
    // by the edit.
    scribble(w, 2);
    const QString first_start = caption(w, 1, 2);
    const int controls = w->control_count();

    edit(h, w, 2);
    QDialog* d = w->dist_dialog();
    click(d, loc_option);
    click(d, mag_option);
    type_all(d, typed);
    click(d, QStringLiteral("Command1"));

    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(static_cast<double>(m.dist_start_loc[2]), stored[0]);
    QCOMPARE(static_cast<double>(m.dist_end_loc[2]), stored[1]);
    QCOMPARE(m.dist_start_mag[2], stored[2]);
    QCOMPARE(m.dist_end_mag[2], stored[3]);
    QTEST(QString::fromStdString(m.feature_loc_unit[2]), "loc_tag");
    QTEST(QString::fromStdString(m.feature_mag_unit[2]), "mag_tag");
    QTEST(caption(w, 2, 2), "start_caption");
    QTEST(caption(w, 2, 3), "end_caption");
    check_lefts(w, 2, anchor(stored[0], stored[1], metric ? 100.0 : 1200.0));
    // The caption of load 1 was taken before the edit and must not have changed.
    QCOMPARE(caption(w, 1, 2), first_start);
    QCOMPARE(m.dist_count, int16_t(2));
    QCOMPARE(w->control_count(), controls);
    QVERIFY(!m.editing);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Distributed Load"));
    QCOMPARE(button(d), QStringLiteral("Add Load"));
}

// Removing a load keeps its slot, with both intensities set to zero, and that is what makes an
// edit of it refused. Later loads keep their numbers, so the second load is still edited as
// feature 2.
void DistDialogTest::edit_of_removed_load()
{
    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    add_load(w, QStringList{"3", "9", "24", "12"});
    add_load(w, QStringList{"10", "20", "0", "12"});
    remove_by_menu(h, w, 1);
    QCOMPARE(m.dist_start_mag[1], 0.0);
    QCOMPARE(m.dist_end_mag[1], 0.0);
    // Drops whatever the removal prompted, so the comparison below sees messages from the edit
    // alone.
    h.prompts.clear();
    edit(h, w, 1);
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Invalid feature number.")});
    QVERIFY(!m.editing);
    QDialog* d = w->dist_dialog();
    // A refused edit neither opens the dialog nor leaves it half switched: title and button are
    // still those for adding.
    QVERIFY(!d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Distributed Load"));
    QCOMPARE(button(d), QStringLiteral("Add Load"));
    QCOMPARE(caption(w, 1, 2), QString());

    // A load with one zero end is no removed load.
    edit(h, w, 2);
    // Load 2 runs from 0 to 12 lb/ft. A test for removal that looked at just one of the
    // intensities would refuse it.
    QVERIFY(m.editing);
    QCOMPARE(d->windowTitle(), QStringLiteral("Edit Feature 2"));
}

// Ends are compared as they read at 15 significant digits, but accepted ones are stored unrounded.
void DistDialogTest::ends_as_a_file_keeps_them_data()
{
    QTest::addColumn<QString>("loc_option");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<double>("a"); // stored, inches
    QTest::addColumn<double>("b");

    // A file keeps 15 digits: ends that differ only past them would be
    // saved as one place, and the file would not open.
    const QString start = QStringLiteral("Invalid starting location.");
    const QString end = QStringLiteral("Invalid ending location.");
    // At 15 digits the end reads 10.0000000000000, the same place as the start, although the two
    // doubles differ.
    QTest::newRow("10 in to 10.000000000000002 in") << "inch" << "10" << "10.000000000000002" << end << 0.0 << 0.0;
    QTest::newRow("5 ft to 5.000000000000001 ft") << "feet" << "5" << "5.000000000000001" << end << 0.0 << 0.0;
    QTest::newRow("ends at the 17th digit, the end first")
        << "inch" << "20" << "19.999999999999996" << end << 0.0 << 0.0;
    // At 15 digits the start reads 1200.00000000000, which is the right end of the beam, so the
    // start is blamed and not the end.
    QTest::newRow("start short of the right end by the 17th digit")
        << "inch" << "1199.9999999999998" << "1200" << start << 0.0 << 0.0;
    // What 15 digits tell apart is taken, at full precision.
    QTest::newRow("ends apart in the 15th digit")
        << "inch" << "10" << "10.0000000000001" << "" << 10.0 << 10.0000000000001;
    QTest::newRow("start apart from the right end in the 15th digit")
        << "inch" << "1199.99999999999" << "1200" << "" << 1199.99999999999 << 1200.0;
    // The start reads 10.0000000000000 and the end 10.0000000000001 at 15 digits, so they are
    // apart. The model must still hold the digits beyond those.
    QTest::newRow("more digits than a file keeps, apart in the 15th")
        << "inch" << "10.000000000000002" << "10.00000000000013" << "" << 10.000000000000002 << 10.00000000000013;
}

void DistDialogTest::ends_as_a_file_keeps_them()
{
    QFETCH(QString, loc_option);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);

    Harness h;
    beam* w = h.start();
    const Model& m = *h.model;
    add_load(w, QStringList{start, end, "1", "2"}, loc_option, QStringLiteral("pi"));
    // Refused rows finish here, so the zeros in their a and b columns are never fetched.
    if (!message.isEmpty()) {
        QCOMPARE(h.prompts.texts(), QStringList{message});
        QCOMPARE(m.dist_count, int16_t(0));
        QVERIFY(w->dist_dialog()->isVisible());
        return;
    }
    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(m.dist_count, int16_t(1));
    QFETCH(double, a);
    QFETCH(double, b);
    // These ends differ by about one part in 10^14, which QCOMPARE would take as equal; a start
    // stored as its neighbour would go unnoticed.
    QVERIFY(same_bits(m.dist_start_loc[1], a));
    QVERIFY(same_bits(m.dist_end_loc[1], b));
}

// On an edit the ends are checked as they will be stored: a typed box by its text, an untouched
// one by the value behind it and not by the rounded figure shown. In refused rows a and b are the
// original ends, since nothing may be stored.
void DistDialogTest::edit_checks_the_load_it_leaves_data()
{
    QTest::addColumn<QStringList>("typed"); // a, b in inches; empty: untouched
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");

    // The load runs from 400/3 in (shown 133) to 200 in. Typed against the
    // box the end is past the start; against the start it keeps, it is not.
    const double third = 400.0 / 3;
    const QString end = QStringLiteral("Invalid ending location.");
    // 133.33333333333331 lies past the 133 in the box but just below the stored 400/3, so it has
    // to be refused.
    QTest::newRow("end onto the kept start, short of it") << QStringList{"", "133.33333333333331"} << end << third
                                                          << 200.0;
    // 400/3 written with 15 digits is 133.333333333333, so this end would coincide with the start
    // in a file.
    QTest::newRow("end onto the kept start as a file keeps it") << QStringList{"", "133.333333333333"} << end
                                                                << third << 200.0;
    QTest::newRow("end apart from the kept start in the 15th digit")
        << QStringList{"", "133.333333333334"} << "" << third << 133.333333333334;
    // 133.0 is the number already shown but different text, so it counts as typed. The start
    // becomes exactly 133, and the end refused in the row above is now clear of it.
    QTest::newRow("start typed too: both as typed") << QStringList{"133.0", "133.333333333333"} << "" << 133.0
                                                    << 133.333333333333;
    QTest::newRow("untouched") << QStringList{"", ""} << "" << third << 200.0;
}

void DistDialogTest::edit_checks_the_load_it_leaves()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(double, a);
    QFETCH(double, b);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    w->draw_beam(15);
    h.add_dist(400.0 / 3, 200.0, 1, 2, "in", "pi");
    w->draw_beam(13);
    edit(h, w, 1);
    QDialog* d = w->dist_dialog();
    // Confirms that the box shows the rounded start, without which the rows could not tell the box
    // from the stored value.
    QCOMPARE(text(d, "loadstart"), QStringLiteral("133"));
    // The rows give just the two locations; the two empty entries fill the list up to the four
    // that type_all reads and leave the intensities alone.
    type_all(d, typed + QStringList{"", ""});
    click(d, QStringLiteral("Command1"));

    QCOMPARE(h.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // A refusal keeps the edit going with the dialog open, so the entry can be corrected;
    // acceptance ends both.
    QCOMPARE(m.editing, !message.isEmpty());
    QCOMPARE(d->isVisible(), !message.isEmpty());
    // Holds for refused rows too: a rejected end must not leave the load partly changed.
    QVERIFY(same_bits(m.dist_start_loc[1], a));
    QVERIFY(same_bits(m.dist_end_loc[1], b));
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because a Q_OBJECT class defined in a source file needs its meta-object code compiled where the
// class is visible.
QTEST_MAIN(DistDialogTest)
#include "test_dist_dialog.moc"
