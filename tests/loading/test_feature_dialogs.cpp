// What the four feature dialogs do alike, one table keyed by the dialog's
// kind: an entry refused on add, Enter in any box submits, a full table
// refuses the next feature,
// Cancel, Escape and the close box leave without storing, a refused Submit
// keeps the dialog in edit mode until the entry is put right, and the loads'
// drawing scale follows adds and edits.
#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <cstdint>
#include <limits>

#include "loading/beam.h"
#include "loading/feature_dialog.h"
#include "dialog_helpers.h"
#include "support.h"

namespace {

// Stands for "this kind has no drawing scale", which is the case for supports. NaN is not equal to
// itself, so a plain == against this value fails even when both sides are no_scale; compare
// through same_scale().
const double no_scale = std::numeric_limits<double>::quiet_NaN();

// One kind of feature dialog and the entries its cases type. Entries are
// "box=text" (typed) or "option" (clicked).
struct Kind {
    // Name handed to menu_item() to open the dialog in add mode.
    const char* menu;
    QString add_caption;
    QString add_button;
    QString full_message; // its own table full
    // Entered with the default units, which are feet, lb, lb/ft and lb-ft. The matching *_values
    // lists hold what the model stores: inches, lb, lb/in and lb-in.
    QStringList first;    // the feature the edit cases start from
    QList<double> first_values;
    // Largest absolute magnitude in stored units once `first` is the sole feature, or no_scale for
    // supports.
    double first_scale;
    // Also clicks "inch", and "pi" where the kind has it, so that leaving is tested with changed
    // units as well as changed numbers.
    QStringList other;    // typed over it before leaving without storing
    // Names no unit option on purpose. The numbers must come out unconverted, which shows that the
    // units clicked by `other` are still selected.
    QStringList again;    // added after leaving, in the units left selected
    QList<double> again_values;
    // Fills in every box of the kind, so it overwrites whatever a refused Submit left behind in
    // any of them.
    QStringList fix;      // a Submit that passes
    QList<double> fix_values;
    double fix_scale;
    // Labels of feature 1 that must show the corrected values; the index is the one caption()
    // takes.
    QList<QPair<int, QString>> fix_captions; // label index, caption
    // Boxes only, no options: the Enter cases split every entry at "=" and make one data row per
    // box.
    QStringList enter;    // typed key by key before Enter
    QList<double> enter_values;
    // Far above full_scale for the loads, so a refused load that still touched the scale would
    // show.
    QStringList full;     // the entry refused when the table is full
    double full_scale;    // the kind's scale with its table full of the harness's features
    // Empty for the three load kinds, which makes their all_enabled() checks pass trivially.
    QStringList locked;   // controls disabled while editing
};

const Kind& kind_of(const QString& code)
{
    // The initialisers are positional, so a change in the order of Kind's fields must be repeated
    // in all four tables. Here 5 ft is stored as 60 in and 50 ft as 600 in, while pounds need no
    // conversion. The fix of -40 lb gives a scale of 40 because scales are absolute values.
    static const Kind point{"addpointload", "Add Point Load", "Add Load", "A beam can hold at most 50 point loads.",
                            {"loadloc=5", "loadmag=100"}, {60, 100}, 100,
                            {"inch", "loadloc=30", "loadmag=500"},
                            {"loadloc=80", "loadmag=5"}, {80, 5},
                            {"loadloc=50", "loadmag=-40"}, {600, -40}, 40, {{3, "x=50 ft."}},
                            {"loadmag=75", "loadloc=12"}, {144, 75},
                            {"loadloc=7", "loadmag=1000"}, 10, {}};
    // Intensities typed in lb/ft are divided by 12: 24 and 12 become 2 and 1 lb/in, and the scale
    // is the larger, 2. In the fix, 48 and 6 lb/ft become 4 and 0.5 lb/in, so the scale is 4. The
    // refused 120 lb/ft would be 10 lb/in against a full-table scale of 1.
    static const Kind dist{"adddistload", "Add Distributed Load", "Add Load",
                           "A beam can hold at most 50 distributed loads.",
                           {"loadstart=3", "loadend=9", "loadmag0=24", "loadmag1=12"}, {36, 108, 2, 1}, 2,
                           {"inch", "pi", "loadstart=1", "loadend=2", "loadmag0=30", "loadmag1=40"},
                           {"loadstart=1", "loadend=2", "loadmag0=3", "loadmag1=4"}, {1, 2, 3, 4},
                           {"loadstart=4", "loadend=8", "loadmag0=48", "loadmag1=6"}, {48, 96, 4, 0.5}, 4,
                           {{2, "start=48 lb./ft., 4 ft."}},
                           {"loadstart=2", "loadend=4", "loadmag0=12", "loadmag1=24"}, {24, 48, 1, 2},
                           {"loadstart=1", "loadend=2", "loadmag0=120", "loadmag1=120"}, 1, {}};
    // Moments typed in lb-ft are multiplied by 12: 5 becomes 60 lb-in and -2 becomes -24, with a
    // scale of 24. The caption for -2 reads "2 lb.-ft.", without the sign.
    static const Kind moment{"addmoment", "Add Moment", "Add Moment", "A beam can hold at most 50 moments.",
                             {"loadloc=10", "loadmag=5"}, {120, 60}, 60,
                             {"inch", "pi", "loadloc=30", "loadmag=999"},
                             {"loadloc=20", "loadmag=7"}, {20, 7},
                             {"loadloc=50", "loadmag=-2"}, {600, -24}, 24, {{2, "2 lb.-ft."}, {3, "x=50 ft."}},
                             {"loadmag=-3", "loadloc=12"}, {144, -36},
                             {"loadloc=7", "loadmag=1000"}, 10, {}};
    // The support type can be picked when adding but is locked while editing. That is why `other`
    // and `fix`, which are typed in edit mode, do not click "simple": a click on a disabled button
    // does nothing in Qt. `again` relies on the type still selected from before.
    static const Kind support{"addsupport", "Add Support", "Add Support", "A beam can hold at most 20 supports.",
                              {"simple", "suploc=10"}, {120}, no_scale,
                              {"inch", "suploc=30"},
                              {"suploc=80"}, {80},
                              {"suploc=50"}, {600}, no_scale, {{2, "x=50 ft."}},
                              {"suploc=25"}, {300},
                              {"simple", "suploc=1"}, no_scale, {"Frame1", "simple", "cantilever"}};
    // The tables are function statics, so the returned reference stays valid for the whole run.
    // Any code other than "pt", "di" or "mo" falls through to the support table without an error.
    if (code == QLatin1String("pt")) return point;
    if (code == QLatin1String("di")) return dist;
    if (code == QLatin1String("mo")) return moment;
    return support;
}

// The order matters to capacity_data(), which pairs this list by index with its own row names.
const QStringList kinds{"pt", "di", "mo", "su"};

// Readable start of a data row's name, so that a failure report says which kind broke.
QString row_prefix(const QString& code)
{
    if (code == QLatin1String("pt")) return QStringLiteral("point");
    if (code == QLatin1String("di")) return QStringLiteral("dist");
    if (code == QLatin1String("mo")) return QStringLiteral("moment");
    return QStringLiteral("support");
}

// Returns the bytes by value. The temporary lives until the end of the newRow() statement it is
// passed to, which is long enough for the name to be taken over.
QByteArray row(const QString& code, const char* name) { return (row_prefix(code) + ": " + name).toUtf8(); }

// The stored values of slot `slot`: locations, then magnitudes.
QList<double> values(const Model& m, const QString& code, int slot)
{
    // Slots count from 1, so the first feature added is read with slot 1. The order of the
    // returned list must match the *_values lists in the Kind tables.
    if (code == QLatin1String("pt")) return {m.point_loc[slot], m.point_mag[slot]};
    if (code == QLatin1String("di"))
        return {m.dist_start_loc[slot], m.dist_end_loc[slot], m.dist_start_mag[slot], m.dist_end_mag[slot]};
    if (code == QLatin1String("mo")) return {m.moment_loc[slot], m.moment_mag[slot]};
    return {m.support_loc[slot]};
}

// Number of features in this kind's own table, as opposed to Model::feature_count, which runs over
// all kinds.
int count(const Model& m, const QString& code)
{
    if (code == QLatin1String("pt")) return m.point_count;
    if (code == QLatin1String("di")) return m.dist_count;
    if (code == QLatin1String("mo")) return m.moment_count;
    return m.support_count;
}

// Reads the scale as a plain double, which loses the difference between an empty scale and a
// number. Use scale_of() where emptiness is what is being tested.
double scale(const Model& m, const QString& code)
{
    if (code == QLatin1String("pt")) return m.point_mag_max;
    if (code == QLatin1String("di")) return m.dist_mag_max;
    if (code == QLatin1String("mo")) return m.moment_mag_max;
    return no_scale;
}

// Has no branch for supports: "su" would return the moments' value. The two tests that call it
// have rows for load kinds only.
double previous_scale(const Model& m, const QString& code)
{
    if (code == QLatin1String("pt")) return m.point_mag_max_prev;
    if (code == QLatin1String("di")) return m.dist_mag_max_prev;
    return m.moment_mag_max_prev;
}

// Gives the model's own field, so a test can ask is_empty() or plant a stale value in it. As with
// previous_scale(), "su" would land on the moments' field, so callers must keep supports out.
OptDouble& scale_of(Model& m, const QString& code)
{
    if (code == QLatin1String("pt")) return m.point_mag_max;
    if (code == QLatin1String("di")) return m.dist_mag_max;
    return m.moment_mag_max;
}

// Entries of a point load (lb, feet), a moment (lb-in, feet) and a
// distributed load (lb/in, feet unless given).
QStringList pt(const QString& loc, const QString& mag) { return {"loadloc=" + loc, "loadmag=" + mag}; }
// "pi" selects lb-in, so the typed magnitude is stored as it stands and the expected scale can be
// read straight from the row: mo("10", "500") gives 500.
QStringList mo(const QString& loc, const QString& mag) { return {"pi", "loadloc=" + loc, "loadmag=" + mag}; }
// "pi" selects lb/in, so intensities are stored as typed. Locations are in feet unless the caller
// puts "inch" in front of this list, as edit_of_the_maximum() does.
QStringList di(const QString& a, const QString& b, const QString& w1, const QString& w2)
{
    return {"pi", "loadstart=" + a, "loadend=" + b, "loadmag0=" + w1, "loadmag1=" + w2};
}

// Two NaNs count as equal, which lets supports go through the same checks as loads. Numbers are
// compared exactly, without a tolerance.
bool same_scale(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Applies the entries in list order. An entry without "=" is an option to click, anything else is
// split at its first "=". "loadloc=" therefore empties the box, since the text after the "=" is an
// empty string.
void enter(QDialog* d, const QStringList& entries)
{
    for (const QString& e : entries) {
        const qsizetype at = e.indexOf(QLatin1Char('='));
        if (at < 0)
            must<QAbstractButton>(d, e.toLatin1().constData())->click();
        else
            must<QLineEdit>(d, e.left(at).toLatin1().constData())->setText(e.mid(at + 1));
    }
}

// The dialog is used right after trigger() returns, so the menu action has to show it without
// blocking.
FeatureDialog* open_add(beam* w, const QString& code)
{
    w->menu_item(QString::fromLatin1(kind_of(code).menu))->trigger();
    return w->dialog_for(code.toStdString());
}

// Submits without checking the outcome. A refusal shows up in the harness's prompts, so callers
// compare those or the stored values afterwards.
void add(beam* w, const QString& code, const QStringList& entries)
{
    QDialog* d = open_add(w, code);
    enter(d, entries);
    must<QPushButton>(d, "Command1")->click();
}

// Fills a kind's table through the harness.
void fill_table(Harness& h, const QString& code)
{
    // One of the four conditions matches. Every load gets the same magnitude, 10 for points and
    // moments and 1 for distributed loads, and the full_scale values in the Kind tables depend on
    // these numbers.
    if (code == QLatin1String("pt"))
        for (int i = 1; i <= max_point_loads; ++i) h.add_point(10, 20.0 * i);
    if (code == QLatin1String("di"))
        for (int i = 1; i <= max_dist_loads; ++i) h.add_dist(0, 20.0 * i, 1, 1);
    if (code == QLatin1String("mo"))
        for (int i = 1; i <= max_moments; ++i) h.add_moment(10, 20.0 * i);
    if (code == QLatin1String("su"))
        for (int i = 1; i <= max_supports; ++i) h.add_support(50.0 * i);
}

// True if all the named controls are in the wanted state, so a mixture fails whichever state is
// asked for. An empty list gives true.
bool all_enabled(QDialog* d, const QStringList& names, bool enabled)
{
    for (const QString& n : names)
        if (must<QWidget>(d, n.toLatin1().constData())->isEnabled() != enabled) return false;
    return true;
}

// Snapshot of labels 0 to 3 of feature k, for comparing before and after.
QStringList captions(beam* w, int k)
{
    QStringList c;
    for (int j = 0; j < 4; ++j) c << caption(w, k, j);
    return c;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named X_data supplies the rows for X. X
// runs once per row and builds its own Harness, so no model or dialog state carries over from one
// row to the next. The tests work through the visible controls and then look at the model, the
// prompts and the dialog. A new kind of check needs both slots, with QFETCH names and types that
// match the columns.
class FeatureDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void refused_entry_data();
    void refused_entry();
    void enter_in_each_box_submits_data();
    void enter_in_each_box_submits();
    void capacity_data();
    void capacity();
    void leaving_without_storing_data();
    void leaving_without_storing();
    void refused_submit_stays_in_edit_mode_data();
    void refused_submit_stays_in_edit_mode();
    void maximum_on_add_data();
    void maximum_on_add();
    void edit_of_the_maximum_data();
    void edit_of_the_maximum();
};

void FeatureDialogsTest::refused_entry_data()
{
    // Each row breaks one rule, or several at once to pin down which message wins. Exactly one
    // message is expected per row.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("typed"); // locations in feet, loads in lb, lb/ft, lb-ft
    QTest::addColumn<QString>("message");
    QTest::newRow("point: just left of the beam")
        << "pt" << QStringList{"loadloc=-0.001", "loadmag=100"} << "Invalid load location.";
    QTest::newRow("point: just right of the beam")
        << "pt" << QStringList{"loadloc=100.001", "loadmag=100"} << "Invalid load location.";
    // With both values out of range the location is reported and the zero load is not, so the
    // location is checked first.
    QTest::newRow("point: both bad: the location only")
        << "pt" << QStringList{"loadloc=-1", "loadmag=0"} << "Invalid load location.";
    QTest::newRow("point: zero load")
        << "pt" << QStringList{"loadloc=5", "loadmag=0"} << "Enter a non-zero load.";
    // "-0" reads as negative zero, which compares equal to zero and must be refused like it.
    QTest::newRow("point: negative zero load")
        << "pt" << QStringList{"loadloc=5", "loadmag=-0"} << "Enter a non-zero load.";
    QTest::newRow("point: zero in exponent form")
        << "pt" << QStringList{"loadloc=5", "loadmag=0E+00"} << "Enter a non-zero load.";
    QTest::newRow("point: empty location")
        << "pt" << QStringList{"loadloc=", "loadmag=100"} << "Enter a number for the load location.";
    QTest::newRow("point: letters in location")
        << "pt" << QStringList{"loadloc=five", "loadmag=100"} << "Enter a number for the load location.";
    // Neither box holds a number; the location is read first, so its message wins.
    QTest::newRow("point: both no number: the location only")
        << "pt" << QStringList{"loadloc=x", "loadmag="} << "Enter a number for the load location.";
    QTest::newRow("point: empty magnitude")
        << "pt" << QStringList{"loadloc=5", "loadmag="} << "Enter a number for the load magnitude.";
    QTest::newRow("point: decimal comma")
        << "pt" << QStringList{"loadloc=5", "loadmag=1,5"} << "Enter a number for the load magnitude.";
    // Infinity must count as "no number" and not pass as a non-zero load, since the drawing scale
    // is taken from the magnitude.
    QTest::newRow("point: infinity")
        << "pt" << QStringList{"loadloc=5", "loadmag=inf"} << "Enter a number for the load magnitude.";
    // Both boxes are read before either is checked.
    QTest::newRow("point: magnitude no number, location out")
        << "pt" << QStringList{"loadloc=-1", "loadmag=abc"} << "Enter a number for the load magnitude.";
    // The start must lie strictly left of the right end, because an end location beyond it would
    // have no room. At 100 and 100 the start is blamed, not the end.
    QTest::newRow("dist: start at the right end")
        << "di" << QStringList{"loadstart=100", "loadend=100", "loadmag0=1", "loadmag1=1"} << "Invalid starting location.";
    QTest::newRow("dist: start left of the beam")
        << "di" << QStringList{"loadstart=-0.01", "loadend=5", "loadmag0=1", "loadmag1=1"} << "Invalid starting location.";
    // A load of zero length is refused: the end must be greater than the start.
    QTest::newRow("dist: end at the start")
        << "di" << QStringList{"loadstart=5", "loadend=5", "loadmag0=1", "loadmag1=1"} << "Invalid ending location.";
    QTest::newRow("dist: end before the start")
        << "di" << QStringList{"loadstart=6", "loadend=5", "loadmag0=1", "loadmag1=1"} << "Invalid ending location.";
    QTest::newRow("dist: end beyond the beam")
        << "di" << QStringList{"loadstart=5", "loadend=100.01", "loadmag0=1", "loadmag1=1"} << "Invalid ending location.";
    QTest::newRow("dist: both intensities zero")
        << "di" << QStringList{"loadstart=5", "loadend=6", "loadmag0=0", "loadmag1=0"} << "Enter a non-zero load.";
    QTest::newRow("dist: negative zero and zero")
        << "di" << QStringList{"loadstart=5", "loadend=6", "loadmag0=-0", "loadmag1=0.0"} << "Enter a non-zero load.";
    // Together with the next row this fixes the order of the checks: start, then end, then
    // intensities.
    QTest::newRow("dist: all bad: the start only")
        << "di" << QStringList{"loadstart=-1", "loadend=-2", "loadmag0=0", "loadmag1=0"} << "Invalid starting location.";
    QTest::newRow("dist: end and intensities bad: the end only")
        << "di" << QStringList{"loadstart=5", "loadend=5", "loadmag0=0", "loadmag1=0"} << "Invalid ending location.";
    QTest::newRow("dist: no start location")
        << "di" << QStringList{"loadstart=", "loadend=5", "loadmag0=1", "loadmag1=1"} << "Enter a number for the start location.";
    QTest::newRow("dist: no end location")
        << "di" << QStringList{"loadstart=1", "loadend=x", "loadmag0=1", "loadmag1=1"} << "Enter a number for the end location.";
    QTest::newRow("dist: no start intensity")
        << "di" << QStringList{"loadstart=1", "loadend=5", "loadmag0=", "loadmag1=1"} << "Enter a number for the start intensity.";
    QTest::newRow("dist: no end intensity")
        << "di" << QStringList{"loadstart=1", "loadend=5", "loadmag0=1", "loadmag1=1.2.3"} << "Enter a number for the end intensity.";
    // Boxes are read in the order start, end, start intensity, end intensity, and reading stops at
    // the first that is no number.
    QTest::newRow("dist: nothing typed: the first box")
        << "di" << QStringList{"loadstart=", "loadend=", "loadmag0=", "loadmag1="} << "Enter a number for the start location.";
    // Every box is read before any check.
    QTest::newRow("dist: no number after a bad start")
        << "di" << QStringList{"loadstart=-1", "loadend=5", "loadmag0=1", "loadmag1=q"} << "Enter a number for the end intensity.";
    QTest::newRow("moment: just left of the beam")
        << "mo" << QStringList{"loadloc=-0.001", "loadmag=100"} << "Invalid moment location.";
    QTest::newRow("moment: just right of the beam")
        << "mo" << QStringList{"loadloc=100.001", "loadmag=100"} << "Invalid moment location.";
    QTest::newRow("moment: both bad: the location only")
        << "mo" << QStringList{"loadloc=101", "loadmag=0"} << "Invalid moment location.";
    QTest::newRow("moment: zero moment")
        << "mo" << QStringList{"loadloc=5", "loadmag=0"} << "Enter a non-zero moment.";
    QTest::newRow("moment: negative zero moment")
        << "mo" << QStringList{"loadloc=5", "loadmag=-0.000"} << "Enter a non-zero moment.";
    QTest::newRow("moment: empty location")
        << "mo" << QStringList{"loadloc=", "loadmag=100"} << "Enter a number for the moment location.";
    QTest::newRow("moment: both no number: the location only")
        << "mo" << QStringList{"loadloc=a", "loadmag=b"} << "Enter a number for the moment location.";
    QTest::newRow("moment: empty magnitude")
        << "mo" << QStringList{"loadloc=5", "loadmag="} << "Enter a number for the moment magnitude.";
    // A number followed by a unit is refused as a whole; the leading 12 is not picked out.
    QTest::newRow("moment: magnitude with a unit")
        << "mo" << QStringList{"loadloc=5", "loadmag=12 lb-ft"} << "Enter a number for the moment magnitude.";
    QTest::newRow("moment: magnitude no number, location out")
        << "mo" << QStringList{"loadloc=-1", "loadmag=x"} << "Enter a number for the moment magnitude.";
    QTest::newRow("support: just left of the beam")
        << "su" << QStringList{"suploc=-0.01"} << "Invalid support location.";
    QTest::newRow("support: just right of the beam")
        << "su" << QStringList{"suploc=100.01"} << "Invalid support location.";
    QTest::newRow("support: empty")
        << "su" << QStringList{"suploc="} << "Enter a number for the support location.";
    QTest::newRow("support: letters")
        << "su" << QStringList{"suploc=ten"} << "Enter a number for the support location.";
    // Two numbers in one box are no number, so the first is not taken on its own.
    QTest::newRow("support: two numbers")
        << "su" << QStringList{"suploc=1 2"} << "Enter a number for the support location.";
}

void FeatureDialogsTest::refused_entry()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    const Kind& k = kind_of(kind);

    Harness h;
    beam* w = h.start();
    // Counted before the dialog opens. The same count after the refusal shows that no control was
    // created for a feature that was not stored.
    const int controls = w->control_count();
    QDialog* d = open_add(w, kind);
    enter(d, typed);
    must<QPushButton>(d, "Command1")->click();

    Model& m = *h.model;
    // Compares the whole list, so a second message for the same Submit would fail too.
    QCOMPARE(h.prompts.texts(), QStringList{message});
    QCOMPARE(count(m, kind), 0);
    QCOMPARE(m.feature_count, int16_t(0));
    // Features are numbered from 1, so this is the entry a wrongly stored feature would have used.
    QVERIFY(m.feature_id[1].empty());
    // Empty is stricter than zero: the refused load must not have written any scale at all.
    // Supports are left out because scale_of() has no field for them.
    if (kind != QLatin1String("su")) QVERIFY(scale_of(m, kind).is_empty());
    QCOMPARE(w->control_count(), controls);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), k.add_caption);
    QCOMPARE(button(d), k.add_button);
    QVERIFY(!m.editing);
    // What the user typed stays for correcting.
    for (const QString& e : typed) {
        // Unlike enter(), this has no case for options, so the rows of refused_entry_data() may
        // hold "box=text" entries only.
        const qsizetype at = e.indexOf(QLatin1Char('='));
        QCOMPARE(must<QLineEdit>(d, e.left(at).toLatin1().constData())->text(), e.mid(at + 1));
    }
}

void FeatureDialogsTest::enter_in_each_box_submits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("box");
    // Makes one row per box, nine in all: two for points, four for distributed loads, two for
    // moments and one for supports.
    for (const QString& code : kinds)
        for (const QString& e : kind_of(code).enter) {
            const QString box = e.left(e.indexOf(QLatin1Char('=')));
            QTest::newRow(row(code, box.toLatin1().constData())) << code << box;
        }
}

void FeatureDialogsTest::enter_in_each_box_submits()
{
    QFETCH(QString, kind);
    QFETCH(QString, box);
    const Kind& k = kind_of(kind);
    Harness h;
    beam* w = h.start();
    QDialog* d = open_add(w, kind);
    // All boxes are filled before Enter is pressed in one of them, so the outcome depends on which
    // box has the key press and not on missing input.
    for (const QString& e : k.enter) {
        const qsizetype at = e.indexOf(QLatin1Char('='));
        QLineEdit* b = must<QLineEdit>(d, e.left(at).toLatin1().constData());
        // keyClicks() inserts into the existing text, so the box has to be emptied first. Real key
        // events are used here, where enter() sets the text directly.
        b->clear();
        QTest::keyClicks(b, e.mid(at + 1));
    }
    QTest::keyClick(must<QLineEdit>(d, box.toLatin1().constData()), Qt::Key_Return);
    const Model& m = *h.model;
    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(count(m, kind), 1);
    // Slot 1 must hold the converted entry, for example 12 ft as 144 in for a point load.
    QCOMPARE(values(m, kind, 1), k.enter_values);
    QVERIFY(!d->isVisible());
}

void FeatureDialogsTest::capacity_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("every_table_full");
    QTest::addColumn<QString>("message");
    // Must stay in the same order as `kinds`, because the loop below uses one index for both.
    const char* own[] = {"51st point load", "51st distributed load", "51st moment", "21st support"};
    for (int i = 0; i < 4; ++i) {
        const QString& code = kinds[i];
        QTest::newRow(row(code, own[i])) << code << false << kind_of(code).full_message;
        // The table limits add up to 50 + 50 + 50 + 20 = 170, so the feature limit is reached only
        // when every table is full. Both limits then apply to the new entry, and the row demands
        // the message about the total.
        QTest::newRow(row(code, "171st feature")) << code << true << "A beam can hold at most 170 features.";
    }
}

void FeatureDialogsTest::capacity()
{
    QFETCH(QString, kind);
    QFETCH(bool, every_table_full);
    QFETCH(QString, message);
    const Kind& k = kind_of(kind);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    fill_table(h, kind);
    // Read back from the model after filling, so the test compares with what was really stored.
    const int capacity = count(m, kind);
    if (every_table_full)
        for (const QString& other : kinds)
            if (other != kind) fill_table(h, other);
    // The full table alone gives 50 or 20 features; with the other tables filled too it gives 170.
    const int16_t features = m.feature_count;
    add(w, kind, k.full);
    QCOMPARE(h.prompts.texts(), QStringList{message});
    QCOMPARE(count(m, kind), capacity);
    QCOMPARE(m.feature_count, features);
    // With all 170 features in place there is no next number to look at, so the check is skipped
    // to keep the index in range.
    if (features < max_features) QVERIFY(m.feature_id[static_cast<size_t>(features) + 1].empty());
    // The refused feature raised no scale and the dialog stays for the user.
    QVERIFY(same_scale(scale(m, kind), k.full_scale));
    QDialog* d = w->dialog_for(kind.toStdString());
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), k.add_caption);
}

void FeatureDialogsTest::leaving_without_storing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("edit_mode");
    QTest::addColumn<QString>("how");
    for (const QString& code : kinds) {
        // Cancel is tried in both modes. Escape and the close box are tried in edit mode, where
        // leaving has more to undo: the editing flag, the title, the button and the locked
        // controls.
        QTest::newRow(row(code, "Cancel in add mode")) << code << false << "cancel";
        QTest::newRow(row(code, "Cancel in edit mode")) << code << true << "cancel";
        QTest::newRow(row(code, "Escape in edit mode")) << code << true << "escape";
        QTest::newRow(row(code, "close box in edit mode")) << code << true << "close";
    }
}

void FeatureDialogsTest::leaving_without_storing()
{
    QFETCH(QString, kind);
    QFETCH(bool, edit_mode);
    QFETCH(QString, how);
    const Kind& k = kind_of(kind);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    add(w, kind, k.first);
    // Guards the starting point: if the first feature were stored wrongly, the "unchanged" checks
    // below would mean nothing.
    QCOMPARE(values(m, kind, 1), k.first_values);
    const QStringList labels = captions(w, 1);
    // The unit tags are saved because `other` clicks unit options. Those clicks must stay in the
    // dialog and not reach the stored feature.
    const std::string loc_tag = m.feature_loc_unit[1];
    const std::string mag_tag = m.feature_mag_unit[1];
    const int controls = w->control_count();
    QDialog* d = nullptr;
    if (edit_mode) {
        edit(h, w, 1);
        d = w->dialog_for(kind.toStdString());
        QVERIFY(m.editing);
        // Confirms that the controls were really locked; otherwise the later check that they are
        // enabled again would prove nothing.
        QVERIFY(all_enabled(d, k.locked, false));
    } else {
        d = open_add(w, kind);
    }
    enter(d, k.other);
    // Taken after typing and before leaving, so a difference later on can come only from the act
    // of leaving.
    const QImage before = w->canvas().image();
    if (how == QLatin1String("cancel"))
        must<QPushButton>(d, "Command2")->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(d, Qt::Key_Escape);
    else
        d->close();

    QVERIFY(!d->isVisible());
    QVERIFY(!m.editing);
    // Title, button text and locked controls must be back to add mode, since the same dialog is
    // used for adding and editing.
    QCOMPARE(d->windowTitle(), k.add_caption);
    QCOMPARE(button(d), k.add_button);
    QVERIFY(all_enabled(d, k.locked, true));
    QCOMPARE(count(m, kind), 1);
    QCOMPARE(m.feature_count, int16_t(1));
    QCOMPARE(values(m, kind, 1), k.first_values);
    // Typing other numbers must not have moved the scale either, for example 500 lb over a first
    // load of 100.
    QVERIFY(same_scale(scale(m, kind), k.first_scale));
    QCOMPARE(m.feature_loc_unit[1], loc_tag);
    QCOMPARE(m.feature_mag_unit[1], mag_tag);
    QCOMPARE(captions(w, 1), labels);
    QCOMPARE(w->control_count(), controls);
    QCOMPARE(w->canvas().image(), before);
    QCOMPARE(h.prompts.texts(), QStringList());

    // Opened again from the menu, the dialog adds.
    d = open_add(w, kind);
    QCOMPARE(d->windowTitle(), k.add_caption);
    // No unit is clicked here, yet 80 must be stored as 80 in and not as 960. This holds because
    // "inch" is still selected from the abandoned entry.
    enter(d, k.again);
    must<QPushButton>(d, "Command1")->click();
    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(count(m, kind), 2);
    QCOMPARE(values(m, kind, 2), k.again_values);
    // The new feature must go into slot 2; writing over slot 1 would mean the dialog still
    // believed it was editing.
    QCOMPARE(values(m, kind, 1), k.first_values);
}

void FeatureDialogsTest::refused_submit_stays_in_edit_mode_data()
{
    // Same refusals as when adding, now typed over a stored feature. In each row the stored values
    // and scale must survive.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    // Point load.
    QTest::newRow("point: beyond the right end")
        << "pt" << QStringList{"loadloc=100.5", "loadmag=100"} << "Invalid load location.";
    QTest::newRow("point: left of the beam")
        << "pt" << QStringList{"loadloc=-1", "loadmag=100"} << "Invalid load location.";
    QTest::newRow("point: zero load") << "pt" << QStringList{"loadloc=5", "loadmag=0"} << "Enter a non-zero load.";
    QTest::newRow("point: no number")
        << "pt" << QStringList{"loadloc=5", "loadmag="} << "Enter a number for the load magnitude.";
    QTest::newRow("point: no location")
        << "pt" << QStringList{"loadloc=?", "loadmag=5"} << "Enter a number for the load location.";
    // Distributed load: the boxes not named keep what the edit filled in.
    QTest::newRow("dist: start at the right end")
        << "di" << QStringList{"loadstart=100"} << "Invalid starting location.";
    // Only the end is typed. The start keeps the 3 ft that the edit filled in, so 3 to 3 has no
    // length.
    QTest::newRow("dist: end at the start") << "di" << QStringList{"loadend=3"} << "Invalid ending location.";
    QTest::newRow("dist: both intensities zero")
        << "di" << QStringList{"loadmag0=0", "loadmag1=0"} << "Enter a non-zero load.";
    QTest::newRow("dist: no end intensity")
        << "di" << QStringList{"loadmag1=?"} << "Enter a number for the end intensity.";
    // Moment.
    QTest::newRow("moment: beyond the right end")
        << "mo" << QStringList{"loadloc=100.5", "loadmag=5"} << "Invalid moment location.";
    QTest::newRow("moment: zero moment")
        << "mo" << QStringList{"loadloc=10", "loadmag=0"} << "Enter a non-zero moment.";
    QTest::newRow("moment: no number")
        << "mo" << QStringList{"loadloc=10", "loadmag=five"} << "Enter a number for the moment magnitude.";
    QTest::newRow("moment: no location")
        << "mo" << QStringList{"loadloc=", "loadmag=5"} << "Enter a number for the moment location.";
    // Support.
    QTest::newRow("support: beyond the right end")
        << "su" << QStringList{"suploc=100.5"} << "Invalid support location.";
    QTest::newRow("support: left of the beam") << "su" << QStringList{"suploc=-1"} << "Invalid support location.";
    QTest::newRow("support: no number")
        << "su" << QStringList{"suploc="} << "Enter a number for the support location.";
}

void FeatureDialogsTest::refused_submit_stays_in_edit_mode()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    const Kind& k = kind_of(kind);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    add(w, kind, k.first);
    // Editing starts from a feature added through the dialog, so the boxes and units are those of
    // k.first, in feet.
    edit(h, w, 1);
    QDialog* d = w->dialog_for(kind.toStdString());
    enter(d, typed);
    must<QPushButton>(d, "Command1")->click();
    QCOMPARE(h.prompts.texts(), QStringList{message});
    QVERIFY(m.editing);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Edit Feature 1"));
    QCOMPARE(button(d), QStringLiteral("Submit"));
    QVERIFY(all_enabled(d, k.locked, false));
    // Nothing may be stored in part: a good location typed next to a bad magnitude must not reach
    // the model.
    QCOMPARE(values(m, kind, 1), k.first_values);
    QVERIFY(same_scale(scale(m, kind), k.first_scale));
    QCOMPARE(count(m, kind), 1);

    // Corrected, the same Submit stores the edit.
    enter(d, k.fix);
    // Pressed without opening the dialog again, which works only if the refusal kept the feature
    // number and edit mode.
    must<QPushButton>(d, "Command1")->click();
    // Still the one message from the refused attempt; the corrected Submit adds none.
    QCOMPARE(h.prompts.texts().size(), 1);
    QCOMPARE(values(m, kind, 1), k.fix_values);
    // The scale may fall as well as rise. The sole point load goes from 100 to -40 lb, so the
    // scale goes from 100 to 40.
    QVERIFY(same_scale(scale(m, kind), k.fix_scale));
    QCOMPARE(count(m, kind), 1);
    for (const auto& [j, text] : k.fix_captions) QCOMPARE(caption(w, 1, j), text);
    QVERIFY(!m.editing);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->windowTitle(), k.add_caption);
    QVERIFY(all_enabled(d, k.locked, true));
}

void FeatureDialogsTest::maximum_on_add_data()
{
    QTest::addColumn<QString>("kind");
    // The expected values follow the stored scale pair: a load at or above the current maximum
    // moves the old maximum into `prev` and takes its place, and a smaller one leaves both alone.
    // The first load of a kind takes over whatever its size.
    QTest::addColumn<QStringList>("existing"); // empty: none
    // -1 can mark "none" because scales are absolute values and so not negative.
    QTest::addColumn<double>("stale_max");     // a scale left over with no load (-1: none)
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("prev");
    const QStringList none;
    // Point load.
    QTest::newRow("point: first load below a stale maximum") << "pt" << none << 500.0 << pt("20", "100") << 100.0
                                                             << 500.0;
    // With no earlier scale to pass on, `prev` reads as 0.
    QTest::newRow("point: first load, upward") << "pt" << none << -1.0 << pt("20", "-40") << 40.0 << 0.0;
    // Equal size counts as a new maximum: `max` stays at 100, but `prev` becomes 100 instead of
    // staying at 0.
    QTest::newRow("point: equal magnitude") << "pt" << pt("10", "100") << -1.0 << pt("20", "-100") << 100.0 << 100.0;
    QTest::newRow("point: larger") << "pt" << pt("10", "100") << -1.0 << pt("20", "250") << 250.0 << 100.0;
    QTest::newRow("point: larger upward") << "pt" << pt("10", "100") << -1.0 << pt("20", "-300") << 300.0 << 100.0;
    // 50 is below 100, so nothing moves. `prev` still has the 0 left by the first load.
    QTest::newRow("point: smaller leaves both") << "pt" << pt("10", "100") << -1.0 << pt("20", "50") << 100.0 << 0.0;
    // Distributed load: the end with the larger intensity counts.
    QTest::newRow("dist: first load below a stale maximum")
        << "di" << none << 50.0 << di("3", "4", "2", "3") << 3.0 << 50.0;
    // Sizes are compared without their sign: the larger of 8 and 5 is 8, whichever end it is on,
    // as the next row shows.
    QTest::newRow("dist: larger end first: -8 and 5") << "di" << none << -1.0 << di("3", "4", "-8", "5") << 8.0 << 0.0;
    QTest::newRow("dist: larger end last: 5 and -8") << "di" << none << -1.0 << di("3", "4", "5", "-8") << 8.0 << 0.0;
    QTest::newRow("dist: equal magnitude")
        << "di" << di("1", "2", "8", "1") << -1.0 << di("3", "4", "3", "-8") << 8.0 << 8.0;
    QTest::newRow("dist: larger") << "di" << di("1", "2", "8", "1") << -1.0 << di("3", "4", "10", "2") << 10.0 << 8.0;
    // The larger end is 7, below the 8 already there, so neither value changes.
    QTest::newRow("dist: smaller leaves both")
        << "di" << di("1", "2", "8", "1") << -1.0 << di("3", "4", "1", "-7") << 8.0 << 0.0;
    // Moment.
    QTest::newRow("moment: first moment below a stale maximum")
        << "mo" << none << 900.0 << mo("20", "-30") << 30.0 << 900.0;
    QTest::newRow("moment: equal magnitude") << "mo" << mo("10", "500") << -1.0 << mo("20", "-500") << 500.0 << 500.0;
    // One unit above the old maximum is enough to take over.
    QTest::newRow("moment: larger") << "mo" << mo("10", "500") << -1.0 << mo("20", "501") << 501.0 << 500.0;
    QTest::newRow("moment: smaller leaves both") << "mo" << mo("10", "500") << -1.0 << mo("20", "-499") << 500.0
                                                 << 0.0;
}

void FeatureDialogsTest::maximum_on_add()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, existing);
    QFETCH(double, stale_max);
    QFETCH(QStringList, typed);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    if (!existing.isEmpty()) add(w, kind, existing);
    // Set straight in the model, just before the add under test. An accepted load would otherwise
    // overwrite it.
    if (stale_max >= 0) scale_of(m, kind) = stale_max;
    add(w, kind, typed);
    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(count(m, kind), existing.isEmpty() ? 1 : 2);
    // QTEST compares with the column of the given name in the current row, which is why "max" and
    // "prev" are not fetched above.
    QTEST(scale(m, kind), "max");
    QTEST(previous_scale(m, kind), "prev");
}

void FeatureDialogsTest::edit_of_the_maximum_data()
{
    // The "holder" is the load that sets the scale, feature 1 in each set. Editing it recomputes
    // the maximum over all loads and leaves `prev` at 0. Raising another load above the holder
    // moves the old maximum into `prev`, as an add does.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("feature");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("prev");
    // Point loads of 300, 100 and -200 lb.
    QTest::newRow("point: holder down: largest remaining") << "pt" << 1 << QStringList{"loadmag=50"} << 200.0 << 0.0;
    // The holder shrinks from 300 to 250 but still beats the remaining 200, so it keeps the scale.
    QTest::newRow("point: holder down, upward") << "pt" << 1 << QStringList{"loadmag=-250"} << 250.0 << 0.0;
    QTest::newRow("point: holder up: prev still 0") << "pt" << 1 << QStringList{"loadmag=400"} << 400.0 << 0.0;
    QTest::newRow("point: holder kept equal") << "pt" << 1 << QStringList{"loadmag=300"} << 300.0 << 0.0;
    // Feature 2 goes from 100 to 350 and passes the holder, so the old 300 moves into `prev`.
    QTest::newRow("point: other raised above") << "pt" << 2 << QStringList{"loadmag=350"} << 350.0 << 300.0;
    QTest::newRow("point: other below: no change") << "pt" << 3 << QStringList{"loadmag=-10"} << 300.0 << 0.0;
    // Distributed loads of (-8, 5), (2, 6) and (1, -7) lb/in.
    QTest::newRow("dist: holder down: largest remaining end")
        << "di" << 1 << QStringList{"loadmag0=1", "loadmag1=1"} << 7.0 << 0.0;
    // The first end stays at -8 and the second becomes -9, so the same load now gives 9.
    QTest::newRow("dist: holder's other end up") << "di" << 1 << QStringList{"loadmag1=-9"} << 9.0 << 0.0;
    QTest::newRow("dist: holder's governing end moved to the other")
        << "di" << 1 << QStringList{"loadmag0=0.5", "loadmag1=7.5"} << 7.5 << 0.0;
    // The load becomes (2, 10); 10 beats the holder's 8, which moves into `prev`.
    QTest::newRow("dist: other raised above") << "di" << 2 << QStringList{"loadmag1=10"} << 10.0 << 8.0;
    // 7.5 is more than this load had before but still less than 8, so the scale stays.
    QTest::newRow("dist: other below: no change") << "di" << 3 << QStringList{"loadmag1=-7.5"} << 8.0 << 0.0;
    // Moments of 300, -100 and 200 lb-in.
    QTest::newRow("moment: holder down: largest remaining") << "mo" << 1 << QStringList{"loadmag=50"} << 200.0 << 0.0;
    // The magnitudes are in lb-in because the moments were added that way and the edit keeps their
    // unit.
    QTest::newRow("moment: holder reversed and down") << "mo" << 1 << QStringList{"loadmag=-250"} << 250.0 << 0.0;
    QTest::newRow("moment: holder up: prev still 0") << "mo" << 1 << QStringList{"loadmag=301"} << 301.0 << 0.0;
    QTest::newRow("moment: other raised above") << "mo" << 2 << QStringList{"loadmag=-350"} << 350.0 << 300.0;
    QTest::newRow("moment: other below: no change") << "mo" << 3 << QStringList{"loadmag=10"} << 300.0 << 0.0;
}

void FeatureDialogsTest::edit_of_the_maximum()
{
    QFETCH(QString, kind);
    QFETCH(int, feature);
    QFETCH(QStringList, typed);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    QList<QStringList> loads;
    // The largest load comes first in every set, so the later adds leave the scale pair alone and
    // feature 1 is the holder.
    if (kind == QLatin1String("pt")) loads = {pt("10", "300"), pt("20", "100"), pt("30", "-200")};
    if (kind == QLatin1String("di"))
        loads = {QStringList{"inch"} + di("0", "100", "-8", "5"), QStringList{"inch"} + di("100", "200", "2", "6"),
                 QStringList{"inch"} + di("200", "300", "1", "-7")};
    if (kind == QLatin1String("mo")) loads = {mo("10", "300"), mo("20", "-100"), mo("30", "200")};
    for (const QStringList& load : loads) add(w, kind, load);
    // Checks the starting point that the rows assume: feature 1 holds the scale and `prev` reads
    // 0.
    QCOMPARE(scale(m, kind), kind == QLatin1String("di") ? 8.0 : 300.0);
    QCOMPARE(previous_scale(m, kind), 0.0);

    // The feature number equals the order of adding, since the model holds nothing but these three
    // loads.
    edit(h, w, feature);
    QDialog* d = w->dialog_for(kind.toStdString());
    enter(d, typed);
    must<QPushButton>(d, "Command1")->click();
    QCOMPARE(h.prompts.texts(), QStringList());
    QTEST(scale(m, kind), "max");
    QTEST(previous_scale(m, kind), "prev");
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because a Q_OBJECT class is defined in a .cpp file; without it the generated
// meta-object code would be missing at link time.
QTEST_MAIN(FeatureDialogsTest)
#include "test_feature_dialogs.moc"
