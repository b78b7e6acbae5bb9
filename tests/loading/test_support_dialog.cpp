// The support dialog, driven from the Loading Screen's menus: simple
// supports in each unit, where cantilever supports may go (the ends, the
// left one first, two at most), one support per place, and moving a simple
// support in edit mode while its reaction label stays. What the four feature
// dialogs do alike is in test_feature_dialogs.cpp.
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
#include "loading/properties.h"
#include "loading/support_info.h"
#include "dialog_helpers.h"
#include "support.h"

namespace {

// 100 ft (1200 in) or 100 m beam from 1920 to 13440 twips.
double anchor(double location, double length) { return 1920.0 + location * 11520.0 / length; }

// Returns the window's own dialog. The tests go on using pointers to its widgets after a second
// opening, so they depend on the dialog being reused and not rebuilt each time.
QDialog* open_add(beam* w)
{
    w->menu_item(QStringLiteral("addsupport"))->trigger();
    return w->support_dialog();
}

// Replaces the whole content of the box. setText emits textChanged but not textEdited, so code
// listening only for the latter would not notice this typing.
void type(QDialog* d, const QString& text) { must<QLineEdit>(d, "suploc")->setText(text); }
QString text(QDialog* d) { return must<QLineEdit>(d, "suploc")->text(); }
// An empty name is a no-op, which lets a data row leave an option as the dialog has it. The lookup
// is by QAbstractButton, so radio buttons and push buttons both go through here.
// QAbstractButton::click does nothing on a disabled button.
void click(QDialog* d, const QString& name)
{
    if (!name.isEmpty()) must<QAbstractButton>(d, name.toLatin1().constData())->click();
}
bool checked(QDialog* d, const char* option) { return must<QRadioButton>(d, option)->isChecked(); }
// isEnabled is also false when a parent is disabled, so this tells whether the user can reach the
// widget, not whether the widget itself was switched off.
bool enabled(QDialog* d, const char* name) { return must<QWidget>(d, name)->isEnabled(); }

// A support as the user adds one: the type clicked, for a simple support
// the place typed, Add Support.
void add_support(beam* w, const QString& kind, const QString& loc = {}, const QString& loc_option = {})
{
    // The dialog may still hold choices from an earlier opening, so the type is clicked every time
    // and never assumed.
    QDialog* d = open_add(w);
    click(d, kind == QLatin1String("cant") ? QStringLiteral("cantilever") : QStringLiteral("simple"));
    click(d, loc_option);
    // Null and empty differ here. A null loc leaves the box with its earlier text, while an empty
    // string clears it.
    if (!loc.isNull()) type(d, loc);
    click(d, QStringLiteral("Command1"));
}

// Steps before the case: "simp <feet>", "cant" or "remove <feature>".
void build(Harness& h, beam* w, const QStringList& steps)
{
    for (const QString& step : steps) {
        const QStringList part = step.split(QLatin1Char(' '));
        if (part[0] == QLatin1String("remove"))
            remove_by_menu(h, w, part[1].toInt());
        else
            add_support(w, part[0], part.value(1));
    }
    // Prompts raised by the steps are dropped, so a test sees only those of its own action. A
    // setup step that was refused would therefore show only in the counts.
    h.prompts.clear();
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// Every test builds its own Harness, so no beam, dialog choice or prompt passes from one row to
// the next.
class SupportDialogTest : public QObject {
    Q_OBJECT
private slots:
    void add_simple_in_every_unit_data();
    void add_simple_in_every_unit();
    void placement_data();
    void placement();
    void cantilever_tags_and_labels_data();
    void cantilever_tags_and_labels();
    void type_options_data();
    void type_options();
    void edit_mode_shows_simple_support_data();
    void edit_mode_shows_simple_support();
    void edit_refused_data();
    void edit_refused();
    void edit_moves_simple_support_data();
    void edit_moves_simple_support();
    void untouched_submit_keeps_place_and_reaction_data();
    void untouched_submit_keeps_place_and_reaction();
    void places_as_a_file_keeps_them_data();
    void places_as_a_file_keeps_them();
    void edit_onto_a_taken_place_data();
    void edit_onto_a_taken_place();
};

// The stored column is in the model's unit, inches or metres, while tag and caption follow the
// unit typed. So 10 in feet is stored as 10 * 12 = 120 but captioned "x=10 ft.". An empty
// loc_option tests the unit a new dialog starts with.
void SupportDialogTest::add_simple_in_every_unit_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("loc_option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("mag_tag");
    QTest::addColumn<QString>("loc_caption");

    QTest::newRow("feet by default") << false << "" << "10" << 120.0 << "ft" << "lb" << "x=10 ft.";
    QTest::newRow("inches") << false << "inch" << "60" << 60.0 << "in" << "lb" << "x=60 in.";
    QTest::newRow("left end") << false << "feet" << "0" << 0.0 << "ft" << "lb" << "x=0 ft.";
    QTest::newRow("right end") << false << "feet" << "100" << 1200.0 << "ft" << "lb" << "x=100 ft.";
    QTest::newRow("right end in inches") << false << "inch" << "1200" << 1200.0 << "in" << "lb" << "x=1200 in.";
    QTest::newRow("metric") << true << "" << "2.5" << 2.5 << "" << "" << "x=2.5 m";
    QTest::newRow("metric right end") << true << "" << "100" << 100.0 << "" << "" << "x=100 m";
}

// Works the dialog step by step instead of calling add_support, because the title, the default
// type and the visible unit widgets have to be checked before anything is clicked.
void SupportDialogTest::add_simple_in_every_unit()
{
    QFETCH(bool, metric);
    QFETCH(QString, loc_option);
    QFETCH(QString, typed);
    QFETCH(double, stored);

    Harness h;
    beam* w = start(h, metric);
    QDialog* d = open_add(w);
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Support"));
    QCOMPARE(button(d), QStringLiteral("Add Support"));
    QVERIFY(checked(d, "simple"));
    // The two unit widgets exclude each other: English beams show the feet and inches group,
    // metric beams the plain label.
    QCOMPARE(must<QGroupBox>(d, "engframe1")->isVisible(), !metric);
    QCOMPARE(must<QLabel>(d, "met")->isVisible(), metric);
    click(d, loc_option);
    type(d, typed);
    click(d, QStringLiteral("Command1"));

    const Model& m = *h.model;
    QCOMPARE(h.prompts.texts(), QStringList());
    QVERIFY(!d->isVisible());
    QCOMPARE(m.support_count, int16_t(1));
    QCOMPARE(m.feature_count, int16_t(1));
    // The model's arrays are read from index 1, so the first support and the first feature are
    // both at 1.
    QCOMPARE(m.feature_id[1], std::string("su1"));
    QCOMPARE(m.support_type[1], std::string("simp"));
    QCOMPARE(static_cast<double>(m.support_loc[1]), stored);
    // QTEST compares with the named column of the current row, which is why the tag and caption
    // columns are not fetched above.
    QTEST(QString::fromStdString(m.feature_loc_unit[1]), "loc_tag");
    QTEST(QString::fromStdString(m.feature_mag_unit[1]), "mag_tag");
    QCOMPARE(caption(w, 1, 1), QStringLiteral("Simple Support"));
    QTEST(caption(w, 1, 2), "loc_caption");
    QCOMPARE(caption(w, 1, 3), QString());
    // For 10 ft, x = 1920 + 120 * 11520 / 1200 = 3072, so the four controls start at 2572, 2072,
    // 2572 and 2422. In metric the stored metres are divided by a length of 100, which keeps the
    // same scale on screen.
    const double x = anchor(stored, metric ? 100.0 : 1200.0);
    QCOMPARE(left(w, 1, 0), twips(x - 500));
    QCOMPARE(left(w, 1, 1), twips(x - 1000));
    QCOMPARE(left(w, 1, 2), twips(x - 500));
    QCOMPARE(left(w, 1, 3), twips(x - 650));
    QVERIFY(label_top(feature_label(*w, 1, 0)) > m.beam_bottom);
}

// The location column is in inches and is read only when the message is empty, so the 0.0 in
// refused rows has no meaning.
void SupportDialogTest::placement_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("loc_option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<double>("location");

    const QString ends = QStringLiteral("Cantilever supports may only be placed at the ends of the beam.");
    const QString left_first = QStringLiteral("First cantilever support must be placed at left end of beam.");
    const QString taken = QStringLiteral("Support already exists at that location.");
    const QStringList none;

    // A cantilever's place follows from what already stands on the beam, never from the box. This
    // row and the next two would fail if the text were parsed or range-checked for a cantilever.
    QTest::newRow("first cantilever to the left end, whatever the box")
        << none << "cant" << "" << "37" << "" << 0.0;
    QTest::newRow("cantilever box no number") << none << "cant" << "" << "abc" << "" << 0.0;
    QTest::newRow("cantilever box left of the beam") << none << "cant" << "inch" << "-5" << "" << 0.0;
    QTest::newRow("second cantilever to the right end") << QStringList{"cant"} << "cant" << "" << "0" << ""
                                                        << 1200.0;
    QTest::newRow("third cantilever") << QStringList{"cant", "cant"} << "cant" << "" << "50" << ends << 0.0;
    // With no cantilever yet, the new one must go left, and a simple support at 0 blocks it. The
    // next row has the left cantilever in place and the right end blocked, which gives the other
    // message.
    QTest::newRow("simple support at the left end") << QStringList{"simp 0"} << "cant" << "" << "0" << left_first
                                                    << 0.0;
    QTest::newRow("cantilever left, simple right") << QStringList{"cant", "simp 100"} << "cant" << "" << "0"
                                                   << ends << 0.0;
    QTest::newRow("simple in the span") << QStringList{"simp 50"} << "cant" << "" << "50" << "" << 0.0;
    // A simple support at the right end does not hinder the first cantilever, since only the left
    // end matters for it.
    QTest::newRow("simple at the right end only") << QStringList{"simp 100"} << "cant" << "" << "" << "" << 0.0;
    QTest::newRow("cantilever left, simple in the span") << QStringList{"cant", "simp 50"} << "cant" << "" << ""
                                                         << "" << 1200.0;
    // The choice of end depends on which ends are held now, not on how many cantilevers were ever
    // added. With only the right one left, the next goes back to 0.
    QTest::newRow("left cantilever removed, right remains")
        << QStringList{"cant", "cant", "remove 1"} << "cant" << "" << "" << "" << 0.0;
    QTest::newRow("both cantilevers removed")
        << QStringList{"cant", "cant", "remove 1", "remove 2"} << "cant" << "" << "" << "" << 0.0;
    QTest::newRow("simple at the left end removed") << QStringList{"simp 0", "remove 1"} << "cant" << "" << ""
                                                    << "" << 0.0;
    // Removing the right cantilever frees its end, and the simple support then takes it. The
    // refusal comes from that support, not from the removed one.
    QTest::newRow("right cantilever removed, simple at the right end")
        << QStringList{"cant", "cant", "remove 2", "simp 100"} << "cant" << "" << "" << ends << 0.0;
    QTest::newRow("simple where a cantilever stands") << QStringList{"cant"} << "simp" << "" << "0" << taken
                                                      << 0.0;
    QTest::newRow("simple at the right cantilever") << QStringList{"cant", "cant"} << "simp" << "inch" << "1200"
                                                    << taken << 0.0;
    // 50 ft and 600 in are the same stored place, so the comparison has to be made after
    // conversion and not on the typed numbers.
    QTest::newRow("simple on a simple, typed in inches") << QStringList{"simp 50"} << "simp" << "inch" << "600"
                                                         << taken << 0.0;
    QTest::newRow("simple at a removed support's place") << QStringList{"simp 50", "remove 1"} << "simp" << ""
                                                         << "50" << "" << 600.0;
    QTest::newRow("simple beside another") << QStringList{"simp 50"} << "simp" << "inch" << "600.5" << ""
                                           << 600.5;
    // 99.5 * 12 = 1194, six inches short of the right cantilever, so being near an end is no
    // conflict.
    QTest::newRow("simple beside a cantilever") << QStringList{"cant", "cant"} << "simp" << "" << "99.5" << ""
                                                << 1194.0;
}

void SupportDialogTest::placement()
{
    QFETCH(QStringList, before);
    QFETCH(QString, kind);
    QFETCH(QString, loc_option);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(double, location);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    build(h, w, before);
    QCOMPARE(h.prompts.texts(), QStringList());
    // The counts are taken after the setup steps, removals included, so the test asks only whether
    // this one action added exactly one support or none.
    const int16_t count = m.support_count;
    const int16_t features = m.feature_count;

    QDialog* d = open_add(w);
    click(d, kind == QLatin1String("cant") ? QStringLiteral("cantilever") : QStringLiteral("simple"));
    click(d, loc_option);
    type(d, typed);
    click(d, QStringLiteral("Command1"));

    if (message.isEmpty()) {
        QCOMPARE(h.prompts.texts(), QStringList());
        // count + 1 is promoted to int, and QCOMPARE wants both sides of one type, hence the cast
        // back.
        QCOMPARE(m.support_count, int16_t(count + 1));
        QCOMPARE(m.feature_count, int16_t(features + 1));
        QCOMPARE(QString::fromStdString(m.support_type[count + 1]), kind);
        QCOMPARE(static_cast<double>(m.support_loc[count + 1]), location);
        QVERIFY(!d->isVisible());
    } else {
        QCOMPARE(h.prompts.texts(), QStringList{message});
        QCOMPARE(m.support_count, count);
        QCOMPARE(m.feature_count, features);
        // A refusal leaves the dialog open and in add mode, so the user can correct the entry
        // without starting again.
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Add Support"));
    }
}

// The captions give the end in feet or metres although a cantilever stores no location unit. The
// caption therefore cannot be built from the tag alone.
void SupportDialogTest::cantilever_tags_and_labels_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("mag_tag");
    QTest::addColumn<QString>("left_caption");
    QTest::addColumn<QString>("right_caption");
    QTest::newRow("English") << false << "lb" << "x=0 ft." << "x=100 ft.";
    QTest::newRow("metric") << true << "" << "x=0 m" << "x=100 m";
}

void SupportDialogTest::cantilever_tags_and_labels()
{
    QFETCH(bool, metric);
    Harness h;
    beam* w = start(h, metric);
    // Inches selected: a cantilever's place is no typed value.
    add_support(w, QStringLiteral("cant"), QStringLiteral("5"), metric ? QString() : QStringLiteral("inch"));
    // No place is passed, so the box keeps what it had. The support must still land at the right
    // end.
    add_support(w, QStringLiteral("cant"));
    const Model& m = *h.model;
    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(m.support_count, int16_t(2));
    const double length = metric ? 100.0 : 1200.0;
    for (int k = 1; k <= 2; ++k) {
        QCOMPARE(m.support_type[k], std::string("cant"));
        // The location tag is empty in both unit systems, while the reaction's unit tag is still
        // "lb" on an English beam.
        QCOMPARE(m.feature_loc_unit[k], std::string());
        QTEST(QString::fromStdString(m.feature_mag_unit[k]), "mag_tag");
        QCOMPARE(caption(w, k, 1), QStringLiteral("Cantilever Support"));
    }
    QCOMPARE(static_cast<double>(m.support_loc[1]), 0.0);
    QCOMPARE(static_cast<double>(m.support_loc[2]), length);
    QTEST(caption(w, 1, 2), "left_caption");
    QTEST(caption(w, 2, 2), "right_caption");
    // At the right end x is 1920 + 11520 = 13440, so the type caption starts at 12440.
    QCOMPARE(left(w, 2, 1), twips(anchor(length, length) - 1000));
}

void SupportDialogTest::type_options_data()
{
    QTest::addColumn<bool>("metric");
    QTest::newRow("English") << false;
    QTest::newRow("metric") << true;
}

void SupportDialogTest::type_options()
{
    QFETCH(bool, metric);
    Harness h;
    beam* w = start(h, metric);
    QDialog* d = open_add(w);
    auto* frame = must<QGroupBox>(d, "Frame1");
    auto* simple = must<QRadioButton>(d, "simple");
    auto* cantilever = must<QRadioButton>(d, "cantilever");
    // One above the other, both inside the frame.
    QVERIFY(simple->geometry().bottom() < cantilever->geometry().top());
    // geometry() is relative to the parent and rect() to the frame itself, so these checks mean
    // something only while both radio buttons are direct children of Frame1.
    QVERIFY(frame->rect().contains(simple->geometry()));
    QVERIFY(frame->rect().contains(cantilever->geometry()));

    // QLabel and QGroupBox pointers have no common type for the conditional, so one side is cast
    // to QWidget and the other converts to it.
    QWidget* unit = metric ? static_cast<QWidget*>(must<QLabel>(d, "met")) : must<QGroupBox>(d, "engframe1");
    QVERIFY(unit->isVisible());
    // Choosing the cantilever must both hide and disable the unit widget, and choosing the simple
    // support must undo both. The state is therefore checked in each direction.
    cantilever->click();
    QVERIFY(!enabled(d, "suploc"));
    QVERIFY(!unit->isVisible());
    QVERIFY(!unit->isEnabled());
    simple->click();
    QVERIFY(enabled(d, "suploc"));
    QVERIFY(unit->isVisible());
    QVERIFY(unit->isEnabled());

    // The choice stays for the next opening.
    cantilever->click();
    click(d, QStringLiteral("Command2"));
    d = open_add(w);
    QVERIFY(checked(d, "cantilever"));
    QVERIFY(!enabled(d, "suploc"));
    // This is still the widget found at the first opening. It must have been hidden again from the
    // remembered choice, with no click on the option this time.
    QVERIFY(!unit->isVisible());
}

// other_loc is the unit left selected before editing, so the dialog must take the unit from the
// support's own tag and not from its last state. Values are shown with three significant figures:
// 12.3456 appears as 12.3.
void SupportDialogTest::edit_mode_shows_simple_support_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("loc_option"); // as added
    QTest::addColumn<QString>("other_loc"); // left selected afterwards
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("feet") << false << "feet" << "inch" << "10" << "10";
    QTest::newRow("inches") << false << "inch" << "feet" << "60" << "60";
    QTest::newRow("feet, 3 figures") << false << "feet" << "inch" << "12.3456" << "12.3";
    QTest::newRow("metric") << true << "" << "" << "2.5" << "2.5";
}

void SupportDialogTest::edit_mode_shows_simple_support()
{
    QFETCH(bool, metric);
    QFETCH(QString, loc_option);
    QFETCH(QString, other_loc);
    QFETCH(QString, typed);

    Harness h;
    beam* w = start(h, metric);
    Model& m = *h.model;
    // The cantilever goes in first so that the edited support is feature 2, which tells a correct
    // lookup from one that just takes the first feature.
    add_support(w, QStringLiteral("cant"));
    add_support(w, QStringLiteral("simp"), typed, loc_option);
    // Left in add mode with the cantilever option and the other unit.
    QDialog* d = open_add(w);
    click(d, other_loc);
    click(d, QStringLiteral("cantilever"));
    click(d, QStringLiteral("Command2"));

    edit(h, w, 2);
    QCOMPARE(h.prompts.texts(), QStringList());
    QVERIFY(m.editing);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Edit Feature 2"));
    QCOMPARE(button(d), QStringLiteral("Submit"));
    QTEST(text(d), "shown");
    if (!loc_option.isEmpty()) QVERIFY(checked(d, loc_option.toLatin1().constData()));
    // Only a simple support is edited, and its type stays.
    QVERIFY(checked(d, "simple"));
    QVERIFY(!enabled(d, "Frame1"));
    QVERIFY(!must<QRadioButton>(d, "simple")->isEnabled());
    QVERIFY(!must<QRadioButton>(d, "cantilever")->isEnabled());
    QVERIFY(enabled(d, "suploc"));
    if (metric)
        QVERIFY(must<QLabel>(d, "met")->isVisible());
    else
        QVERIFY(must<QGroupBox>(d, "engframe1")->isVisible());

    // Submitting must also give the type options back. If they stayed locked after an edit, no
    // cantilever could be added from the next opening.
    click(d, QStringLiteral("Command1"));
    QVERIFY(!m.editing);
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Support"));
    QCOMPARE(button(d), QStringLiteral("Add Support"));
    QVERIFY(enabled(d, "Frame1"));
    QVERIFY(must<QRadioButton>(d, "simple")->isEnabled());
    QVERIFY(must<QRadioButton>(d, "cantilever")->isEnabled());
    QCOMPARE(m.support_count, int16_t(2));
}

void SupportDialogTest::edit_refused_data()
{
    QTest::addColumn<int>("feature"); // of a cantilever at 0, a simple at 50 ft (removed) and a cantilever at L
    QTest::addColumn<QString>("message");
    QTest::newRow("left cantilever") << 1 << "Can not move cantilever supports.";
    QTest::newRow("right cantilever") << 3 << "Can not move cantilever supports.";
    QTest::newRow("removed simple") << 2 << "Invalid feature number.";
}

void SupportDialogTest::edit_refused()
{
    QFETCH(int, feature);
    QFETCH(QString, message);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    // Removing feature 2 leaves its number unused, so the right cantilever is still 3, both as a
    // feature and in support_loc.
    build(h, w, QStringList{"cant", "simp 50", "cant", "remove 2"});
    edit(h, w, feature);
    QCOMPARE(h.prompts.texts(), QStringList{message});
    QVERIFY(!m.editing);
    QDialog* d = w->support_dialog();
    // The refusal comes before the dialog changes: it is neither shown nor left with edit captions
    // or a locked type frame, and the next add starts normally.
    QVERIFY(!d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Support"));
    QCOMPARE(button(d), QStringLiteral("Add Support"));
    QVERIFY(enabled(d, "Frame1"));
    QCOMPARE(static_cast<double>(m.support_loc[1]), 0.0);
    QCOMPARE(static_cast<double>(m.support_loc[3]), 1200.0);
}

void SupportDialogTest::edit_moves_simple_support_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("loc_option"); // clicked in edit mode
    QTest::addColumn<QString>("typed"); // empty: left as shown
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("loc_caption");

    // A cantilever at 0 and the edited simple support at 10 ft (or 2.5 m).
    QTest::newRow("to 20 ft") << false << "" << "20" << 240.0 << "ft" << "x=20 ft.";
    // Changing the unit does not convert the number in the box. The support at 10 ft shows 10, and
    // with inches clicked the same 10 is stored as 10 inches, not 120.
    QTest::newRow("inches clicked, number kept") << false << "inch" << "" << 10.0 << "in" << "x=10 in.";
    QTest::newRow("to the right end in inches") << false << "inch" << "1200" << 1200.0 << "in" << "x=1200 in.";
    QTest::newRow("metric to 7.5 m") << true << "" << "7.5" << 7.5 << "" << "x=7.5 m";
}

void SupportDialogTest::edit_moves_simple_support()
{
    QFETCH(bool, metric);
    QFETCH(QString, loc_option);
    QFETCH(QString, typed);
    QFETCH(double, stored);

    Harness h;
    beam* w = start(h, metric);
    Model& m = *h.model;
    add_support(w, QStringLiteral("cant"));
    add_support(w, QStringLiteral("simp"), metric ? QStringLiteral("2.5") : QStringLiteral("10"));
    // A recognisable text is put in the reaction label so that the test can tell whether the move
    // kept it, blanked it or rebuilt it.
    set_label_text(feature_label(*w, 2, 3), QStringLiteral("R=50 lb."));
    // An edit must move the existing labels. A rise in this count would mean that a second set was
    // created over the first.
    const int controls = w->control_count();

    edit(h, w, 2);
    QDialog* d = w->support_dialog();
    // The unit is clicked after editing starts, because opening the editor selects the support's
    // own unit and would override an earlier click.
    click(d, loc_option);
    if (!typed.isEmpty()) type(d, typed);
    click(d, QStringLiteral("Command1"));

    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(static_cast<double>(m.support_loc[2]), stored);
    QCOMPARE(m.support_type[2], std::string("simp"));
    QTEST(QString::fromStdString(m.feature_loc_unit[2]), "loc_tag");
    QCOMPARE(caption(w, 2, 1), QStringLiteral("Simple Support"));
    QTEST(caption(w, 2, 2), "loc_caption");
    QCOMPARE(caption(w, 2, 3), QStringLiteral("R=50 lb."));
    const double x = anchor(stored, metric ? 100.0 : 1200.0);
    QCOMPARE(left(w, 2, 0), twips(x - 500));
    // The type caption sits 700 left of the support after an edit, but 1000 left after an add. For
    // 20 ft, x = 1920 + 240 * 11520 / 1200 = 4224, so it starts at 3524.
    QCOMPARE(left(w, 2, 1), twips(x - 700));
    QCOMPARE(left(w, 2, 2), twips(x - 500));
    QCOMPARE(left(w, 2, 3), twips(x - 650));
    QCOMPARE(static_cast<double>(m.support_loc[1]), 0.0);
    QCOMPARE(m.support_count, int16_t(2));
    QCOMPARE(w->control_count(), controls);
    QVERIFY(!m.editing);
    QVERIFY(!d->isVisible());
}

// Each place has more digits than the box shows. 400/3 in is displayed as 133, and reading that
// back would move the support by a third of an inch. An untagged place counts as feet and gains
// the "ft" tag on submitting.
void SupportDialogTest::untouched_submit_keeps_place_and_reaction_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("stored_tag");
    QTest::addColumn<double>("a");
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("loc_caption");

    QTest::newRow("inches") << false << "in" << 400.0 / 3 << "in" << "x=133 in.";
    QTest::newRow("untagged: feet") << false << "" << 400.0 / 3 << "ft" << "x=11.1 ft.";
    QTest::newRow("metric") << true << "" << 10.0 / 3 << "" << "x=3.33 m";
}

void SupportDialogTest::untouched_submit_keeps_place_and_reaction()
{
    QFETCH(bool, metric);
    QFETCH(QString, stored_tag);
    QFETCH(double, a);

    Harness h;
    beam* w = start(h, metric);
    Model& m = *h.model;
    w->draw_beam(15);
    // The support is added through the harness because an empty tag and an unrounded place are
    // wanted, which typing in the dialog would not give.
    h.add_support(a, "simp", stored_tag.toLatin1().constData());
    w->draw_beam(13);
    set_label_text(feature_label(*w, 1, 3), QStringLiteral("R=12.5 N"));
    // The placeholder proves that submitting writes the location caption anew, while the reaction
    // text set above it must survive.
    set_label_text(feature_label(*w, 1, 2), QStringLiteral("?"));

    edit(h, w, 1);
    QDialog* d = w->support_dialog();
    click(d, QStringLiteral("Command1"));

    QCOMPARE(h.prompts.texts(), QStringList());
    // QCOMPARE accepts doubles that differ by about one part in 10^12, which is too loose for a
    // check that the place did not change at all.
    QVERIFY(same_bits(m.support_loc[1], a));
    QTEST(QString::fromStdString(m.feature_loc_unit[1]), "loc_tag");
    QTEST(caption(w, 1, 2), "loc_caption");
    QCOMPARE(caption(w, 1, 3), QStringLiteral("R=12.5 N"));
    const double x = anchor(a, metric ? 100.0 : 1200.0);
    QCOMPARE(left(w, 1, 1), twips(x - 700));
    QCOMPARE(left(w, 1, 3), twips(x - 650));
    QVERIFY(!m.editing);
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Support"));
}

void SupportDialogTest::places_as_a_file_keeps_them_data()
{
    QTest::addColumn<QStringList>("before"); // simple supports in feet, cantilevers
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed"); // inches
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<double>("location");

    // A file keeps 15 digits: two supports that differ only past them
    // would be saved at one place, and the file would not open.
    const QString taken = QStringLiteral("Support already exists at that location.");
    const QString ends = QStringLiteral("Cantilever supports may only be placed at the ends of the beam.");
    // Doubles near 600 are about 1.1e-13 apart, so this is the next one above 600. Rounded to 15
    // digits it is 600 again, and so the place is taken.
    QTest::newRow("beside a simple support, past the 15th digit")
        << QStringList{"simp 50"} << "simp" << "600.00000000000011" << taken << 0.0;
    QTest::newRow("beside a simple support, just below it")
        << QStringList{"simp 50"} << "simp" << "599.99999999999989" << taken << 0.0;
    QTest::newRow("a hair short of the right cantilever")
        << QStringList{"cant", "cant"} << "simp" << "1199.9999999999998" << taken << 0.0;
    // The simple support was typed in feet: 99.999999999999986 * 12 falls just under 1200 and
    // rounds to 1200 at 15 digits. The cantilever's end is therefore occupied, although the two
    // doubles differ.
    QTest::newRow("second cantilever, a simple support a hair short of the right end")
        << QStringList{"cant", "simp 99.999999999999986"} << "cant" << "" << ends << 0.0;
    // What 15 digits tell apart is taken, at full precision.
    QTest::newRow("beside a simple support, apart in the 15th digit")
        << QStringList{"simp 50"} << "simp" << "600.000000000001" << "" << 600.000000000001;
    // At 15 digits this is 600.000000000001, which differs from 600, so it is accepted. The
    // rounding serves only the comparison, and the model keeps all the digits typed.
    QTest::newRow("more digits than a file keeps, apart in the 15th")
        << QStringList{"simp 50"} << "simp" << "600.00000000000111" << "" << 600.00000000000111;
    // 99.99999999999 * 12 = 1199.99999999988, which still differs from 1200 at 15 digits, so the
    // right end is free.
    QTest::newRow("second cantilever, a simple support apart from the right end in the 15th digit")
        << QStringList{"cant", "simp 99.99999999999"} << "cant" << "" << "" << 1200.0;
}

void SupportDialogTest::places_as_a_file_keeps_them()
{
    QFETCH(QStringList, before);
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(double, location);

    Harness h;
    beam* w = h.start();
    const Model& m = *h.model;
    build(h, w, before);
    const int16_t count = m.support_count;
    // Every setup step here adds one support. A step that was refused would leave the count short
    // and fail here, and not later with a misleading result.
    QCOMPARE(count, int16_t(before.size()));
    add_support(w, kind, typed, kind == QLatin1String("simp") ? QStringLiteral("inch") : QString());
    if (!message.isEmpty()) {
        QCOMPARE(h.prompts.texts(), QStringList{message});
        QCOMPARE(m.support_count, count);
        QVERIFY(w->support_dialog()->isVisible());
        return;
    }
    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(m.support_count, int16_t(count + 1));
    // The tested gap of 1e-12 in 600 is far below QCOMPARE's tolerance for doubles, which would
    // pass even if the place had been rounded to 600.
    QVERIFY(same_bits(m.support_loc[count + 1], location));
}

void SupportDialogTest::edit_onto_a_taken_place_data()
{
    QTest::addColumn<QString>("typed"); // inches
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<double>("stored");

    // A cantilever at 0, the edited simple support at 10 ft (120 in) and
    // another at 50 ft (600 in). Two supports at one place would be saved
    // as a file that does not open.
    const QString taken = QStringLiteral("Support already exists at that location.");
    QTest::newRow("onto the cantilever's place") << "0" << taken << 120.0;
    QTest::newRow("onto the other simple support") << "600" << taken << 120.0;
    QTest::newRow("onto the other, past the 15th digit") << "600.00000000000011" << taken << 120.0;
    // The edited support must be left out of the comparison, or it would collide with itself and
    // no edit could keep its place.
    QTest::newRow("its own place, typed again") << "120.0" << "" << 120.0;
    QTest::newRow("beside the other, apart in the 15th digit") << "600.000000000001" << "" << 600.000000000001;
}

void SupportDialogTest::edit_onto_a_taken_place()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(double, stored);

    Harness h;
    beam* w = h.start();
    const Model& m = *h.model;
    build(h, w, QStringList{"cant", "simp 10", "simp 50"});
    edit(h, w, 2);
    QDialog* d = w->support_dialog();
    click(d, QStringLiteral("inch"));
    type(d, typed);
    click(d, QStringLiteral("Command1"));

    QCOMPARE(h.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // A refused edit stays in edit mode with the dialog open, so the user can type another place
    // for the same support. An accepted one ends both.
    QCOMPARE(m.editing, !message.isEmpty());
    QCOMPARE(d->isVisible(), !message.isEmpty());
    if (!message.isEmpty()) QCOMPARE(d->windowTitle(), QStringLiteral("Edit Feature 2"));
    // On refusal this is the old 120, so the check for a taken place has to come before anything
    // is written to the model.
    QVERIFY(same_bits(m.support_loc[2], stored));
    QCOMPARE(static_cast<double>(m.support_loc[1]), 0.0);
    QCOMPARE(static_cast<double>(m.support_loc[3]), 600.0);
}

// The test class is defined in this .cpp, so the moc output has to be included after it. Without
// that include the Q_OBJECT members would have no definition at link time.
QTEST_MAIN(SupportDialogTest)
#include "test_support_dialog.moc"
