// The four feature dialogs at the edges of what their boxes can hold: a
// finite number that stops being one once converted to internal units
// (1E+308 ft in inches, 1E+308 kg in newtons, 1E+308 lb-ft in lb-in), a
// number that the conversion turns to 0, and text that is no number. Each is
// refused with one message naming its box, in add mode and in edit mode, and
// nothing is stored; huge values that stay finite are still accepted.
#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <limits>

#include "loading/beam.h"
#include "loading/feature_dialog.h"
#include "dialog_helpers.h"
#include "support.h"

namespace {

// Maps the two-letter kinds used in the tables to the name of the menu item that opens the dialog.
// A kind that is not listed falls through to the support item.
const char* add_menu(const QString& kind)
{
    if (kind == QLatin1String("pt")) return "addpointload";
    if (kind == QLatin1String("di")) return "adddistload";
    if (kind == QLatin1String("mo")) return "addmoment";
    return "addsupport";
}

// Boxes of each kind with text that passes every check on a 100 ft or
// 100 m beam.
QStringList good_entries(const QString& kind)
{
    // Each entry is a box name and its text, split by fill() at the first equals sign. The numbers
    // are feet or metres for places and the chosen unit for loads.
    if (kind == QLatin1String("pt")) return {"loadloc=5", "loadmag=100"};
    if (kind == QLatin1String("di")) return {"loadstart=1", "loadend=2", "loadmag0=10", "loadmag1=10"};
    if (kind == QLatin1String("mo")) return {"loadloc=5", "loadmag=100"};
    return {"suploc=5"};
}

// Clicks the options, then types the good entries with `entries` ("box=text")
// over them.
void fill(QDialog* d, const QString& kind, const QStringList& options, const QStringList& entries)
{
    // Options go first, so the typed text is what remains in the boxes whatever a click does to
    // them. The temporary byte array lives until the end of the statement, long enough for the
    // lookup by name.
    for (const QString& o : options) must<QAbstractButton>(d, o.toLatin1().constData())->click();
    const QStringList good = good_entries(kind);
    // The good entries come first and the row's own second, so a box named in both ends up with
    // the row's text and the remaining boxes pass their checks. An empty second list simply
    // restores good values.
    for (const QStringList* list : {&good, &entries}) {
        for (const QString& e : *list) {
            const qsizetype at = e.indexOf(QLatin1Char('='));
            must<QLineEdit>(d, e.left(at).toLatin1().constData())->setText(e.mid(at + 1));
        }
    }
}

// Goes through the menu as a user would, then fetches the dialog registered for that kind. The
// same dialog is used again later when the feature is edited.
FeatureDialog* open_add(beam* w, const QString& kind)
{
    w->menu_item(QString::fromLatin1(add_menu(kind)))->trigger();
    return w->dialog_for(kind.toStdString());
}

// Everything a feature dialog may store: the tables, the scales, the tags.
struct Stored {
    // Values go in at fixed positions, so the same index means the same variable in two snapshots.
    QList<double> values;
    QStringList tags;
    int features = 0;
};

// Copies the model's feature data, so that a refused entry can be shown to have changed nothing.
// Call it before the action and again after, and compare the two with same().
Stored stored(const Model& m)
{
    Stored s;
    s.features = m.feature_count;
    auto add = [&s](double v) { s.values << v; };
    // The tables are read from row 1. The tests add at most one feature, so row 2 is there to
    // catch a write that lands one row too far.
    for (int i = 1; i <= 2; ++i) {
        add(m.point_mag[i]);
        add(m.point_loc[i]);
        add(m.dist_start_mag[i]);
        add(m.dist_end_mag[i]);
        add(m.dist_start_loc[i]);
        add(m.dist_end_loc[i]);
        add(m.moment_mag[i]);
        add(m.moment_loc[i]);
        add(m.support_loc[i]);
        s.tags << QString::fromStdString(m.feature_loc_unit[i]) << QString::fromStdString(m.feature_mag_unit[i]);
    }
    // A scale that was not set yet is recorded as -1, which keeps it apart from a scale of 0. The
    // previous maxima are included because a refused entry must not shift them either.
    for (const OptDouble* v : {&m.point_mag_max, &m.point_mag_max_prev, &m.dist_mag_max, &m.dist_mag_max_prev,
                               &m.moment_mag_max, &m.moment_mag_max_prev})
        add(v->is_empty() ? -1.0 : static_cast<double>(*v));
    add(m.point_count);
    add(m.dist_count);
    add(m.moment_count);
    add(m.support_count);
    return s;
}

bool same(const Stored& a, const Stored& b)
{
    // Comparing the sizes here also keeps the loop below within both lists.
    if (a.features != b.features || a.tags != b.tags || a.values.size() != b.values.size()) return false;
    // Doubles are compared by same_bits, not with ==, so there is no tolerance that could hide a
    // slightly altered value.
    for (qsizetype i = 0; i < a.values.size(); ++i)
        if (!same_bits(a.values[i], b.values[i])) return false;
    return true;
}

// The value a row names: "point_mag", "dist_start_mag", ... of slot 1.
double slot_value(const Model& m, const QString& name)
{
    if (name == QLatin1String("point_mag")) return m.point_mag[1];
    if (name == QLatin1String("point_loc")) return m.point_loc[1];
    if (name == QLatin1String("dist_start_mag")) return m.dist_start_mag[1];
    if (name == QLatin1String("dist_end_mag")) return m.dist_end_mag[1];
    if (name == QLatin1String("dist_end_loc")) return m.dist_end_loc[1];
    if (name == QLatin1String("moment_mag")) return m.moment_mag[1];
    if (name == QLatin1String("support_loc")) return m.support_loc[1];
    // A mistyped name in a table stops the program at once, which is also why no return is needed
    // after it. A row that names a further variable needs its own line above.
    qFatal("no value named %s", qPrintable(name));
}

// Finite by itself, as a double reaches about 1.8E+308, but multiplied by 12 or by 9.80665 it
// overflows to infinity.
const double huge = 1e308;

} // namespace

// Two tables of refusals, one for adding and one for editing, and between them the large values
// that must still pass. The slots whose names end in _data fill those tables.
class EntryLimitsTest : public QObject {
    Q_OBJECT
private slots:
    void refused_when_adding_data();
    void refused_when_adding();
    void huge_but_finite_is_accepted_data();
    void huge_but_finite_is_accepted();
    void refused_when_editing_data();
    void refused_when_editing();
};

// Columns shared by the refusal tables.
static void refusal_columns()
{
    // The order of these columns is the order in which the rows stream their values, so a new
    // column belongs at the end. The editing table does that with one of its own.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QStringList>("options"); // clicked before typing
    QTest::addColumn<QStringList>("entries"); // "box=text" over the good entries
    QTest::addColumn<QString>("message");
}

// Four outcomes are covered: infinite after conversion, zero after conversion, text that is no
// number, and a finite value that goes on to fail the kind's ordinary check. Lengths on a metric
// beam are stored in metres as typed, so even 1E+308 m stays finite and reaches the last of these.
static void refusal_rows()
{
    const QStringList none;
    // Point load.
    QTest::newRow("point: 1E+308 ft is infinite in inches")
        << "pt" << false << none << QStringList{"loadloc=1E+308"} << "The load location is too large.";
    // Newtons are kilograms times 9.80665, so this would be about 9.8E+308, beyond the largest
    // double.
    QTest::newRow("point: 1E+308 kg is infinite in newtons")
        << "pt" << true << QStringList{"kg"} << QStringList{"loadmag=1E+308"} << "The load magnitude is too large.";
    // Overflow to minus infinity must be caught as well, so a test against an upper limit alone
    // would not do.
    QTest::newRow("point: -1E+308 kg")
        << "pt" << true << QStringList{"kg"} << QStringList{"loadmag=-1E+308"} << "The load magnitude is too large.";
    // Each box is checked as it is read, before the kind's checks.
    QTest::newRow("point: location off the beam, magnitude too large")
        << "pt" << true << QStringList{"kg"} << QStringList{"loadloc=-1", "loadmag=1E+308"}
        << "The load magnitude is too large.";
    QTest::newRow("point: infinity as text") << "pt" << false << none << QStringList{"loadmag=inf"}
                                             << "Enter a number for the load magnitude.";
    // Distributed load.
    QTest::newRow("dist: start 1E+308 ft")
        << "di" << false << none << QStringList{"loadstart=1E+308"} << "The start location is too large.";
    // The start box still holds a good 1, so the message has to name the end box.
    QTest::newRow("dist: end 1E+308 ft")
        << "di" << false << none << QStringList{"loadend=1E+308"} << "The end location is too large.";
    QTest::newRow("dist: start 1E+308 kg/m")
        << "di" << true << QStringList{"kg"} << QStringList{"loadmag0=1E+308"} << "The start intensity is too large.";
    // The other intensity is a good 10, which shows that the two boxes are converted and reported
    // separately.
    QTest::newRow("dist: end -1E+308 kg/m")
        << "di" << true << QStringList{"kg"} << QStringList{"loadmag1=-1E+308"} << "The end intensity is too large.";
    // 1E-323 lb/ft is 0 lb/in: a typed load would be lost.
    QTest::newRow("dist: start 1E-323 lb/ft is 0 lb/in")
        << "di" << false << QStringList{"pf"} << QStringList{"loadmag0=1E-323", "loadmag1=0"}
        << "The start intensity is too small to be stored.";
    // A NaN compares false with everything, so it could slip past range checks that are written as
    // comparisons. It has to be turned away as text.
    QTest::newRow("dist: not a number") << "di" << false << none << QStringList{"loadend=nan"}
                                        << "Enter a number for the end location.";
    // Moment.
    QTest::newRow("moment: 1E+308 lb-ft is infinite in lb-in")
        << "mo" << false << QStringList{"pf"} << QStringList{"loadmag=1E+308"} << "The moment magnitude is too large.";
    QTest::newRow("moment: 1E+308 kg-m")
        << "mo" << true << QStringList{"kg"} << QStringList{"loadmag=1E+308"} << "The moment magnitude is too large.";
    QTest::newRow("moment: location 1E+308 ft")
        << "mo" << false << none << QStringList{"loadloc=1E+308"} << "The moment location is too large.";
    // Support.
    QTest::newRow("support: 1E+308 ft")
        << "su" << false << none << QStringList{"suploc=1E+308"} << "The support location is too large.";
    // Without the conversion check this would reach the position check as minus infinity. The
    // message must speak of the size of the number, not of an invalid place.
    QTest::newRow("support: -1E+308 ft")
        << "su" << false << QStringList{"feet"} << QStringList{"suploc=-1E+308"} << "The support location is too large.";
    // Finite after the conversion: the ordinary check.
    QTest::newRow("support: 1E+308 m is off the beam")
        << "su" << true << none << QStringList{"suploc=1E+308"} << "Invalid support location.";
}

void EntryLimitsTest::refused_when_adding_data()
{
    refusal_columns();
    refusal_rows();
}

void EntryLimitsTest::refused_when_adding()
{
    QFETCH(QString, kind);
    QFETCH(bool, metric);
    QFETCH(QStringList, options);
    QFETCH(QStringList, entries);
    QFETCH(QString, message);

    Harness h;
    beam* w = start(h, metric);
    const int controls = w->control_count();
    // Taken before the dialog is opened, so anything that opening or typing might store would be
    // noticed too.
    const Stored before = stored(*h.model);
    FeatureDialog* d = open_add(w, kind);
    const QString caption = d->windowTitle();
    fill(d, kind, options, entries);
    // This is the button that submits the entry, in add mode as well as in edit mode.
    must<QPushButton>(d, "Command1")->click();

    // Compares the whole list, so a second message or a missing one fails the test.
    QCOMPARE(h.prompts.texts(), QStringList{message});
    QVERIFY(same(stored(*h.model), before));
    // No control may have been created for the refused feature, so the window must hold as many as
    // before.
    QCOMPARE(w->control_count(), controls);
    // The dialog stays open with its caption unchanged, and the model must not be left in the
    // editing state, since nothing exists to be edited.
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), caption);
    QVERIFY(!h.model->editing);
    // The refused text stays for correcting.
    for (const QString& e : entries) {
        const qsizetype at = e.indexOf(QLatin1Char('='));
        QCOMPARE(must<QLineEdit>(d, e.left(at).toLatin1().constData())->text(), e.mid(at + 1));
    }
}

void EntryLimitsTest::huge_but_finite_is_accepted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("entries");
    // Has to be one of the names slot_value() knows.
    QTest::addColumn<QString>("value"); // the model variable of slot 1
    // The result is compared bit for bit, so each expected value is written with the operation the
    // conversion uses. Multiplying by a rounded 1/12 instead of dividing by 12 could change the
    // last bit.
    QTest::addColumn<double>("expected");

    const QStringList none;
    QTest::newRow("point: 1E+300 lb") << "pt" << false << none << QStringList{"loadmag=1E+300"} << "point_mag"
                                      << 1e300;
    // A tenth of the refused value: 9.80665E+307 still fits in a double.
    QTest::newRow("point: 1E+307 kg") << "pt" << true << QStringList{"kg"} << QStringList{"loadmag=1E+307"}
                                      << "point_mag" << 1e307 * 9.80665;
    // Newtons are the stored unit, so there is no factor and the number goes in as typed.
    QTest::newRow("point: 1E+308 N") << "pt" << true << none << QStringList{"loadmag=1E+308"} << "point_mag"
                                     << huge;
    // Divided by 12, so it stays finite.
    QTest::newRow("dist: 1E+308 lb/ft") << "di" << false << QStringList{"pf"} << QStringList{"loadmag0=1E+308"}
                                        << "dist_start_mag" << huge / 12.0;
    // Subnormal in lb/in, but not 0: a double holds it.
    QTest::newRow("dist: 1E-310 lb/ft") << "di" << false << QStringList{"pf"} << QStringList{"loadmag1=1E-310"}
                                        << "dist_end_mag" << 1e-310 / 12.0;
    // Lb-in is the stored unit, so the same 1E+308 that is refused in lb-ft is accepted here.
    QTest::newRow("moment: 1E+308 lb-in") << "mo" << false << QStringList{"pi"} << QStringList{"loadmag=1E+308"}
                                          << "moment_mag" << huge;
    // The typed moment is negative, so the sign has to survive the conversion as well:
    // -9.80665E+307.
    QTest::newRow("moment: 1E+307 kg-m") << "mo" << true << QStringList{"kg"} << QStringList{"loadmag=-1E+307"}
                                         << "moment_mag" << -1e307 * 9.80665;
    // A fixed support's box is not read: it goes to the left end.
    QTest::newRow("support: cantilever, 1E+308 ft in the box")
        << "su" << false << QStringList{"cantilever"} << QStringList{"suploc=1E+308"} << "support_loc" << 0.0;
}

void EntryLimitsTest::huge_but_finite_is_accepted()
{
    QFETCH(QString, kind);
    QFETCH(bool, metric);
    QFETCH(QStringList, options);
    QFETCH(QStringList, entries);
    QFETCH(QString, value);
    QFETCH(double, expected);

    Harness h;
    beam* w = start(h, metric);
    FeatureDialog* d = open_add(w, kind);
    fill(d, kind, options, entries);
    must<QPushButton>(d, "Command1")->click();

    QCOMPARE(h.prompts.texts(), QStringList());
    QVERIFY(!d->isVisible());
    // QCOMPARE wants the same type on both sides, hence the cast to the counter's own type.
    QCOMPARE(h.model->feature_count, int16_t(1));
    const double got = slot_value(*h.model, value);
    // Seventeen significant digits are enough to tell any two doubles apart in the failure
    // message.
    QVERIFY2(same_bits(got, expected), qPrintable(QString::number(got, 'g', 17)));
    QVERIFY(feature_label(*w, 1, 3));
    // Drawn to scale like any other: the arrow's length is the ratio to the
    // largest, which must not overflow on the way, so the labels stand
    // on the window above the beam, not lost off it.
    const QLabel* number = feature_label(*w, 1, 0);
    QVERIFY(number);
    const QRect place = number->geometry();
    // The label's geometry is in pixels and the work area in twips, 15 to a pixel.
    QVERIFY2(place.top() >= 0 && place.bottom() <= h.model->work_area_height / 15,
             qPrintable(QStringLiteral("label at %1").arg(place.top())));
}

void EntryLimitsTest::refused_when_editing_data()
{
    refusal_columns();
    // Added after the shared columns, so each row below streams its way of submitting last.
    QTest::addColumn<QString>("how");
    const QStringList none;
    // Doubles the table: each refusal is tried through the button and through a direct call of
    // edit_feature(), which must apply the same checks.
    for (const char* how : {"Submit", "edit_feature(0, 2)"}) {
        const QString h = QString::fromLatin1(how);
        // Returns the row by reference so that the values can be streamed into it. The way of
        // submitting becomes part of the row's name, as rows would otherwise appear twice under
        // one name.
        auto row = [&h](const char* name) -> QTestData& { return QTest::addRow("%s, %s", name, qPrintable(h)); };
        row("point: 1E+308 kg") << "pt" << true << QStringList{"kg"} << QStringList{"loadmag=1E+308"}
                                << "The load magnitude is too large." << h;
        row("point: 1E+308 ft") << "pt" << false << none << QStringList{"loadloc=1E+308"}
                                << "The load location is too large." << h;
        row("point: no number") << "pt" << false << none << QStringList{"loadmag=x"}
                                << "Enter a number for the load magnitude." << h;
        row("dist: end -1E+308 kg/m") << "di" << true << QStringList{"kg"} << QStringList{"loadmag1=-1E+308"}
                                      << "The end intensity is too large." << h;
        // The smallest double is about 4.94E-324 and 1E-323 is two of those steps. Divided by 12
        // that is a sixth of a step, which rounds to 0.
        row("dist: start 1E-323 lb/ft") << "di" << false << QStringList{"pf"} << QStringList{"loadmag0=1E-323"}
                                        << "The start intensity is too small to be stored." << h;
        row("moment: 1E+308 lb-ft") << "mo" << false << QStringList{"pf"} << QStringList{"loadmag=1E+308"}
                                    << "The moment magnitude is too large." << h;
        row("moment: 1E+308 kg-m") << "mo" << true << QStringList{"kg"} << QStringList{"loadmag=1E+308"}
                                   << "The moment magnitude is too large." << h;
        row("support: 1E+308 ft") << "su" << false << QStringList{"feet"} << QStringList{"suploc=1E+308"}
                                  << "The support location is too large." << h;
    }
}

void EntryLimitsTest::refused_when_editing()
{
    QFETCH(QString, kind);
    QFETCH(bool, metric);
    QFETCH(QStringList, options);
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    QFETCH(QString, how);

    Harness h;
    beam* w = start(h, metric);
    FeatureDialog* d = open_add(w, kind);
    // Creates a plain feature with the dialog's own units. The row's options are clicked later,
    // during the edit.
    fill(d, kind, {}, {});
    must<QPushButton>(d, "Command1")->click();
    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(h.model->feature_count, int16_t(1));
    // Taken after the feature was stored, so the comparison below means that the first version
    // survived the refused edit.
    const Stored before = stored(*h.model);
    // Not called caption, because a local of that name would hide the helper function that is
    // called again below.
    const QString value_caption = caption(w, 1, 2);

    // From here on the same dialog object is in edit mode, so d stays valid for the rest of the
    // test.
    edit(h, w, 1);
    QVERIFY(d->isVisible());
    QVERIFY(h.model->editing);
    fill(d, kind, options, entries);
    // The two branches must have the same effect, and the checks after them do not ask which one
    // ran.
    if (how == QLatin1String("Submit"))
        must<QPushButton>(d, "Command1")->click();
    else
        d->edit_feature(0, 2);

    QCOMPARE(h.prompts.texts(), QStringList{message});
    QVERIFY(same(stored(*h.model), before));
    // The label on the window must still show the old value, as the model does.
    QCOMPARE(caption(w, 1, 2), value_caption);
    // Still editing feature 1, for the user to put right.
    QVERIFY(h.model->editing);
    QVERIFY(d->in_edit_mode());
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Edit Feature 1"));
    QCOMPARE(button(d), QStringLiteral("Submit"));

    // Put right, the same dialog stores the edit.
    h.prompts.clear();
    // Retypes the good numbers but does not undo the options, so they are now read in the row's
    // units. The test therefore asks for acceptance and not for the former stored values.
    fill(d, kind, {}, {});
    must<QPushButton>(d, "Command1")->click();
    QCOMPARE(h.prompts.texts(), QStringList());
    // Success ends the edit on both sides: the model leaves the editing state and the dialog is
    // hidden.
    QVERIFY(!h.model->editing);
    QVERIFY(!d->isVisible());
}

QTEST_MAIN(EntryLimitsTest)
#include "test_entry_limits.moc"
