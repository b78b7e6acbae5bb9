// The moment dialog, driven from the Loading Screen's menus: moments in
// lb-ft, lb-in, N-m and kg-m, and editing, whose magnitude label stands wider
// than the other three. What the four feature dialogs do alike is in
// test_feature_dialogs.cpp.
#include <QtTest>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <bit>
#include <cmath>
#include <cstdint>

#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "loading/moment_info.h"
#include "loading/properties.h"
#include "dialog_helpers.h"
#include "support.h"

namespace {

// 100 ft (1200 in) or 100 m beam from 1920 to 13440 twips.
double anchor(double location, double length) { return 1920.0 + location * 11520.0 / length; }

// Triggers the menu action and hands back the beam's moment dialog. The same dialog object serves
// for adding and editing, so a pointer from here stays good for the checks made after a later
// edit.
QDialog* open_add(beam* w)
{
    w->menu_item(QStringLiteral("addmoment"))->trigger();
    return w->moment_dialog();
}

// setText replaces the whole content, so text put in the box by an earlier opening does not
// matter. It also bypasses any validator on the line edit.
void type(QDialog* d, const char* box, const QString& text) { must<QLineEdit>(d, box)->setText(text); }
QString text(QDialog* d, const char* box) { return must<QLineEdit>(d, box)->text(); }
// Works for push buttons and radio buttons alike, as both are QAbstractButton. An empty name
// clicks nothing, which lets a table row keep the option already selected.
void click(QDialog* d, const QString& name)
{
    // The temporary byte array from toLatin1 lives until the end of the full expression, so the
    // pointer is valid for the lookup but must not be kept in a variable.
    if (!name.isEmpty()) must<QAbstractButton>(d, name.toLatin1().constData())->click();
}
bool checked(QDialog* d, const QString& option) { return must<QRadioButton>(d, option.toLatin1().constData())->isChecked(); }

// Adds through the dialog, so the numbers are typed in the selected units and converted on
// submission. With the options left empty, whatever the dialog has selected applies.
void add_moment(beam* w, const QString& loc, const QString& mag, const QString& loc_option = {},
                const QString& mag_option = {})
{
    QDialog* d = open_add(w);
    click(d, loc_option);
    click(d, mag_option);
    type(d, "loadloc", loc);
    type(d, "loadmag", mag);
    click(d, QStringLiteral("Command1"));
}


// The magnitude label is 1500 wide, the other three 1000.
void check_lefts(beam* w, int k, double x)
{
    // Each left edge is the anchor less half the label's width, so all four labels centre on the
    // moment. At 120 in on the 1200 in beam the anchor is 3072, giving 2572 for the narrow labels
    // and 2322 for the magnitude. A failed QCOMPARE returns from this helper only; the calling
    // test is marked failed but runs on.
    QCOMPARE(left(w, k, 0), twips(x - 500));
    QCOMPARE(left(w, k, 1), twips(x - 500));
    QCOMPARE(left(w, k, 2), twips(x - 750));
    QCOMPARE(left(w, k, 3), twips(x - 500));
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// Each run builds its own Harness, so no model or dialog state passes from one row to the next.
class MomentDialogTest : public QObject {
    Q_OBJECT
private slots:
    void add_in_every_unit_data();
    void add_in_every_unit();
    void edit_shows_typed_units_data();
    void edit_shows_typed_units();
    void untouched_submit_keeps_values_data();
    void untouched_submit_keeps_values();
    void edit_stores_changed_fields_data();
    void edit_stores_changed_fields();
    void edit_of_removed_moment();
};

void MomentDialogTest::add_in_every_unit_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("loc_option");
    QTest::addColumn<QString>("mag_option");
    QTest::addColumn<QString>("loc");
    QTest::addColumn<QString>("mag");
    QTest::addColumn<double>("stored_loc");
    QTest::addColumn<double>("stored_mag");
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("mag_tag");
    QTest::addColumn<QString>("mag_caption");
    QTest::addColumn<QString>("loc_caption");

    // Feet and lb-ft are stored as inches and lb-in: 10 ft becomes 120 and 5 lb-ft becomes 60. The
    // tags keep the typed units, and the captions are written in those.
    QTest::newRow("lb-ft and feet by default") << false << "" << "" << "10" << "5" << 120.0 << 60.0 << "ft" << "pf"
                                               << "5 lb.-ft." << "x=10 ft.";
    // Already in the stored units, so neither number is converted. The sign stays in the stored
    // value but is dropped from the caption, which reads 250.
    QTest::newRow("lb-in and inches, clockwise") << false << "inch" << "pi" << "60" << "-250" << 60.0 << -250.0
                                                 << "in" << "pi" << "250 lb.-in." << "x=60 in.";
    // Location 0 is accepted as a valid position. The doubles are compared with a relative
    // tolerance, so an expected 0 matches nothing but 0.
    QTest::newRow("left end") << false << "feet" << "pf" << "0" << "1" << 0.0 << 12.0 << "ft" << "pf"
                              << "1 lb.-ft." << "x=0 ft.";
    // 1200 in is the full length of the beam and is still accepted. The two units are independent:
    // inches go with lb-ft here, and -2 is stored as -24.
    QTest::newRow("right end in inches") << false << "inch" << "pf" << "1200" << "-2" << 1200.0 << -24.0 << "in"
                                         << "pf" << "2 lb.-ft." << "x=1200 in.";
    QTest::newRow("metric N-m") << true << "" << "" << "2.5" << "100" << 2.5 << 100.0 << "m" << "N" << "100 N-m"
                                << "x=2.5 m";
    // Metric values are stored in metres and N-m, so kg-m is multiplied by 9.80665 and -10 becomes
    // -98.0665.
    QTest::newRow("metric kg-m, right end") << true << "" << "kg" << "100" << "-10" << 100.0 << -10 * 9.80665
                                            << "m" << "kg" << "10 kg-m" << "x=100 m";
}

void MomentDialogTest::add_in_every_unit()
{
    QFETCH(bool, metric);
    QFETCH(QString, loc_option);
    QFETCH(QString, mag_option);
    QFETCH(QString, loc);
    QFETCH(QString, mag);
    QFETCH(double, stored_loc);

    Harness h;
    beam* w = start(h, metric);
    QDialog* d = open_add(w);
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Moment"));
    QCOMPARE(button(d), QStringLiteral("Add Moment"));
    // The two English option groups and the metric one exclude each other. There is no choice of
    // location unit in metric, which is why loc_option is empty in those rows.
    QCOMPARE(must<QGroupBox>(d, "engframe1")->isVisible(), !metric);
    QCOMPARE(must<QGroupBox>(d, "engframe2")->isVisible(), !metric);
    QCOMPARE(must<QWidget>(d, "metframe")->isVisible(), metric);
    click(d, loc_option);
    click(d, mag_option);
    type(d, "loadloc", loc);
    type(d, "loadmag", mag);
    click(d, QStringLiteral("Command1"));

    const Model& m = *h.model;
    QCOMPARE(h.prompts.texts(), QStringList());
    QVERIFY(!d->isVisible());
    QCOMPARE(m.moment_count, int16_t(1));
    QCOMPARE(m.feature_count, int16_t(1));
    // Features and moments are both counted from 1, so the first moment is at index 1 in each
    // array.
    QCOMPARE(m.feature_id[1], std::string("mo1"));
    QTEST(static_cast<double>(m.moment_loc[1]), "stored_loc");
    QTEST(static_cast<double>(m.moment_mag[1]), "stored_mag");
    QTEST(QString::fromStdString(m.feature_loc_unit[1]), "loc_tag");
    QTEST(QString::fromStdString(m.feature_mag_unit[1]), "mag_tag");
    QCOMPARE(caption(w, 1, 1), QStringLiteral("Moment"));
    QTEST(caption(w, 1, 2), "mag_caption");
    QTEST(caption(w, 1, 3), "loc_caption");
    // The length must be in the unit of the stored location: 1200 for inches, 100 for metres. At
    // 2.5 m the anchor is 1920 + 288 = 2208.
    check_lefts(w, 1, anchor(stored_loc, metric ? 100.0 : 1200.0));
    // Above the beam whatever the sense.
    QVERIFY(label_top(feature_label(*w, 1, 3)) + 200 <= m.beam_top);
}

void MomentDialogTest::edit_shows_typed_units_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("loc_option"); // as added
    QTest::addColumn<QString>("mag_option");
    QTest::addColumn<QString>("other_loc"); // left selected afterwards
    QTest::addColumn<QString>("other_mag");
    QTest::addColumn<QString>("loc");
    QTest::addColumn<QString>("mag");
    QTest::addColumn<QString>("shown_loc");
    QTest::addColumn<QString>("shown_mag");

    QTest::newRow("lb-ft, feet") << false << "feet" << "pf" << "inch" << "pi" << "10" << "5" << "10" << "5";
    QTest::newRow("lb-in, inches") << false << "inch" << "pi" << "feet" << "pf" << "60" << "-250" << "60" << "-250";
    // The boxes show three significant figures, not three decimals: 33.3333 comes back as 33.3 and
    // -0.0123456 as -0.0123.
    QTest::newRow("lb-ft, 3 figures") << false << "feet" << "pf" << "inch" << "pi" << "33.3333" << "-0.0123456"
                                      << "33.3" << "-0.0123";
    QTest::newRow("metric N-m") << true << "" << "N" << "" << "kg" << "2.5" << "100" << "2.5" << "100";
    QTest::newRow("metric kg-m") << true << "" << "kg" << "" << "N" << "2.5" << "-10" << "2.5" << "-10";
}

void MomentDialogTest::edit_shows_typed_units()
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
    add_moment(w, loc, mag, loc_option, mag_option);
    // Opens the dialog again, picks the other units, types 7 in both boxes and leaves by Command2.
    // The dialog then holds nothing that belongs to moment 1, so the checks below pass only if
    // editing loads the numbers and options from the model.
    QDialog* d = open_add(w);
    click(d, other_loc);
    click(d, other_mag);
    type(d, "loadloc", QStringLiteral("7"));
    type(d, "loadmag", QStringLiteral("7"));
    click(d, QStringLiteral("Command2"));

    edit(h, w, 1);
    QCOMPARE(h.prompts.texts(), QStringList());
    QVERIFY(h.model->editing);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Edit Feature 1"));
    QCOMPARE(button(d), QStringLiteral("Submit"));
    QTEST(text(d, "loadloc"), "shown_loc");
    QTEST(text(d, "loadmag"), "shown_mag");
    // Metric rows have no location option to look up. The magnitude option is named in all rows
    // and needs no such guard.
    if (!loc_option.isEmpty()) QVERIFY(checked(d, loc_option));
    QVERIFY(checked(d, mag_option));
}

void MomentDialogTest::untouched_submit_keeps_values_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("stored_loc_tag");
    QTest::addColumn<QString>("stored_mag_tag");
    QTest::addColumn<double>("M");
    QTest::addColumn<double>("a");
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("mag_caption");
    QTest::addColumn<QString>("loc_caption");

    // The thirds cannot be written in three figures. 1000/3 lb-in shows as 27.8 lb-ft, which read
    // back would give 333.6 instead of 333.33, so a submit that reparsed the boxes would change
    // the stored bits. The empty location tag is treated as feet and is stored as "ft" afterwards.
    QTest::newRow("lb-ft, untagged location") << false << "" << "pf" << 1000.0 / 3 << 400.0 / 3 << "ft"
                                              << "27.8 lb.-ft." << "x=11.1 ft.";
    QTest::newRow("lb-in, inches") << false << "in" << "pi" << -1000.0 / 3 << 400.0 / 3 << "in" << "333 lb.-in."
                                   << "x=133 in.";
    // 333.33 N-m divided by 9.80665 is 33.99, shown as 34 to three figures.
    QTest::newRow("metric kg-m") << true << "m" << "kg" << 1000.0 / 3 << 10.0 / 3 << "m" << "34 kg-m"
                                 << "x=3.33 m";
    QTest::newRow("metric N-m") << true << "m" << "N" << -1000.0 / 3 << 10.0 / 3 << "m" << "333 N-m" << "x=3.33 m";
}

void MomentDialogTest::untouched_submit_keeps_values()
{
    QFETCH(bool, metric);
    QFETCH(QString, stored_loc_tag);
    QFETCH(QString, stored_mag_tag);
    QFETCH(double, M);
    QFETCH(double, a);

    Harness h;
    beam* w = start(h, metric);
    Model& m = *h.model;
    w->draw_beam(15);
    // Puts the moment in through the harness with exact doubles, since numbers typed in the dialog
    // could not give these values and tags directly.
    h.add_moment(M, a, stored_loc_tag.toLatin1().constData(), stored_mag_tag.toLatin1().constData());
    w->draw_beam(13);
    scribble(w, 1);
    // Counted after the moment is drawn, so the comparison at the end covers the edit alone:
    // submitting must reuse the labels and create none.
    const int controls = w->control_count();

    edit(h, w, 1);
    QDialog* d = w->moment_dialog();
    click(d, QStringLiteral("Command1"));

    QCOMPARE(h.prompts.texts(), QStringList());
    // Bitwise, not QCOMPARE, whose tolerance for doubles would let a small rounding change
    // through.
    QVERIFY(same_bits(m.moment_mag[1], M));
    QVERIFY(same_bits(m.moment_loc[1], a));
    QTEST(QString::fromStdString(m.feature_loc_unit[1]), "loc_tag");
    QCOMPARE(QString::fromStdString(m.feature_mag_unit[1]), stored_mag_tag);
    QTEST(caption(w, 1, 2), "mag_caption");
    QTEST(caption(w, 1, 3), "loc_caption");
    // A newly added moment reads "Moment" here. The "?" from before the edit survives, so the
    // submit refreshes captions 2 and 3 but leaves this one alone.
    QCOMPARE(caption(w, 1, 1), QStringLiteral("?"));
    check_lefts(w, 1, anchor(a, metric ? 100.0 : 1200.0));
    // The maximum is kept as an absolute value, so the rows with -1000/3 also expect 333.33.
    QVERIFY(same_bits(m.moment_mag_max, std::fabs(M)));
    QCOMPARE(static_cast<double>(m.moment_mag_max_prev), 0.0);
    QVERIFY(!m.editing);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Moment"));
    QCOMPARE(button(d), QStringLiteral("Add Moment"));
    QCOMPARE(m.moment_count, int16_t(1));
    QCOMPARE(w->control_count(), controls);
}

void MomentDialogTest::edit_stores_changed_fields_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("loc_option"); // clicked in edit mode
    QTest::addColumn<QString>("mag_option");
    QTest::addColumn<QString>("loc"); // empty: left as shown
    QTest::addColumn<QString>("mag");
    QTest::addColumn<double>("stored_loc");
    QTest::addColumn<double>("stored_mag");
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("mag_tag");
    QTest::addColumn<QString>("mag_caption");
    QTest::addColumn<QString>("loc_caption");

    // Added as 5 lb-ft at 10 ft, or 100 N-m at 2.5 m.
    QTest::newRow("new moment") << false << "" << "" << "" << "-7" << 120.0 << -84.0 << "ft" << "pf"
                                << "7 lb.-ft." << "x=10 ft.";
    // Changing only the option counts as an edit. The shown 5 is kept and read in the new unit, so
    // the stored moment falls from 60 to 5 lb-in; it is not converted to 60 lb-in.
    QTest::newRow("lb-in clicked, number kept") << false << "" << "pi" << "" << "" << 120.0 << 5.0 << "ft" << "pi"
                                                << "5 lb.-in." << "x=10 ft.";
    // The same for the location: 10 ft becomes 10 in, and the labels move left with it.
    QTest::newRow("inches clicked, number kept") << false << "inch" << "" << "" << "" << 10.0 << 60.0 << "in"
                                                 << "pf" << "5 lb.-ft." << "x=10 in.";
    QTest::newRow("to the right end") << false << "" << "" << "100" << "" << 1200.0 << 60.0 << "ft" << "pf"
                                      << "5 lb.-ft." << "x=100 ft.";
    // 100 N-m becomes 100 kg-m, stored as 980.665.
    QTest::newRow("metric, kg-m clicked") << true << "" << "kg" << "" << "" << 2.5 << 100 * 9.80665 << "m" << "kg"
                                          << "100 kg-m" << "x=2.5 m";
    QTest::newRow("metric, new location") << true << "" << "" << "0" << "" << 0.0 << 100.0 << "m" << "N"
                                          << "100 N-m" << "x=0 m";
}

void MomentDialogTest::edit_stores_changed_fields()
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
    // A first moment, different from the second, makes the edited feature number 2. An edit that
    // wrote to the wrong index would show in the first moment's caption, checked below.
    add_moment(w, QStringLiteral("1"), QStringLiteral("1"));
    add_moment(w, metric ? QStringLiteral("2.5") : QStringLiteral("10"),
               metric ? QStringLiteral("100") : QStringLiteral("5"));
    scribble(w, 2);
    const QString first_mag = caption(w, 1, 2);
    const int controls = w->control_count();

    edit(h, w, 2);
    QDialog* d = w->moment_dialog();
    click(d, loc_option);
    click(d, mag_option);
    if (!loc.isEmpty()) type(d, "loadloc", loc);
    if (!mag.isEmpty()) type(d, "loadmag", mag);
    click(d, QStringLiteral("Command1"));

    QCOMPARE(h.prompts.texts(), QStringList());
    QTEST(static_cast<double>(m.moment_loc[2]), "stored_loc");
    QTEST(static_cast<double>(m.moment_mag[2]), "stored_mag");
    QTEST(QString::fromStdString(m.feature_loc_unit[2]), "loc_tag");
    QTEST(QString::fromStdString(m.feature_mag_unit[2]), "mag_tag");
    QTEST(caption(w, 2, 2), "mag_caption");
    QTEST(caption(w, 2, 3), "loc_caption");
    check_lefts(w, 2, anchor(stored_loc, metric ? 100.0 : 1200.0));
    QCOMPARE(caption(w, 1, 2), first_mag);
    QCOMPARE(m.moment_count, int16_t(2));
    QCOMPARE(w->control_count(), controls);
    QVERIFY(!m.editing);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Moment"));
    QCOMPARE(button(d), QStringLiteral("Add Moment"));
}

void MomentDialogTest::edit_of_removed_moment()
{
    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    add_moment(w, QStringLiteral("10"), QStringLiteral("5"));
    add_moment(w, QStringLiteral("20"), QStringLiteral("6"));
    remove_by_menu(h, w, 1);
    // Removal zeroes the slot and does not close the gap; had the second moment moved down, 72
    // would stand here.
    QCOMPARE(static_cast<double>(m.moment_mag[1]), 0.0);
    // Drops whatever was recorded during the removal, so the list compared below holds only what
    // the edit raised.
    h.prompts.clear();
    edit(h, w, 1);
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Invalid feature number.")});
    // The refused edit must leave no trace: edit mode is off, and the dialog is hidden and still
    // set up for adding.
    QVERIFY(!m.editing);
    QDialog* d = w->moment_dialog();
    QVERIFY(!d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Moment"));
    QCOMPARE(button(d), QStringLiteral("Add Moment"));
    QCOMPARE(caption(w, 1, 2), QString());
}

// Supplies main with a Qt application object. The moc file has to be included after it because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(MomentDialogTest)
#include "test_moment_dialog.moc"
