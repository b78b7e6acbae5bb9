// Results as text: the display-unit rules, the "Maximum Values" dialog and
// the "Point Values" dialog, opened from the Calculations Screen.
#include <QtTest>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "loading/beam.h"
#include "model/model.h"
#include "results/display_units.h"
#include "results/maxvalues.h"
#include "results/momdisplay.h"
#include "results/plots.h"
#include "results/pointvalues.h"
#include "support.h"

namespace {

// The harness with its Calculations Screen closed first: the screen keeps
// a reference to the harness's context.
struct Session : Harness {
    // A derived destructor body runs before the base destructor, so the screen goes while the
    // context and the model still exist. Where no screen was opened the pointer is null and the
    // delete does nothing.
    ~Session() { delete ctx.calc_window; }
};

// Brackets one addition with the two draw_beam calls. The fixtures below add their supports and
// loads through it, so the drawing calls keep the same order everywhere.
void add(beam* w, const std::function<void()>& append)
{
    w->draw_beam(15);
    append();
    w->draw_beam(13);
}

void english_section(Model& m)
{
    // With c/I = 5/100 the stress in psi is a twentieth of the moment in lb-in. All three numbers
    // are exact in a float, so the expected texts carry no rounding from the section.
    m.moment_of_inertia = 100.0f;
    m.modulus_of_elasticity = 30e6f; // E I = 3e9 lb-in^2, exactly
    m.fiber_distance = 5.0f;
}

void metric_section(Model& m)
{
    // E I = 1e-4 x 2e11 = 2e7 N-m^2 and c/I = 1000, so the stress in Pa is a thousand times the
    // moment in N-m: 30480 N-m gives 30.48 MPa.
    m.moment_of_inertia = 1e-4f;
    m.modulus_of_elasticity = 2e11f;
    m.fiber_distance = 0.1f;
}

// 100 ft on two simple supports, 1000 lb at mid-span:
// M(x) = 500 min(x, L - x) lb-in, stress M c/I = M/20 psi.
beam* centre_load(Harness& h, float resolution)
{
    beam* w = h.start();
    Model& m = *h.model;
    english_section(m);
    // The number of equal intervals the results are calculated on, so it has to be set before the
    // run. 12 gives 13 points 100 in. apart, and 1200 gives points 1 in. apart, which lets a test
    // pick a location that falls exactly on a point.
    m.resolution = resolution;
    add(w, [&] { h.add_support(0); });
    add(w, [&] { h.add_support(1200); });
    add(w, [&] { h.add_point(1000, 600); });
    return w;
}

// Fixed at x = 0, load P at the free end.
beam* cantilever(Harness& h, bool metric, double P)
{
    beam* w = h.start();
    Model& m = *h.model;
    if (metric) {
        // The switch comes before the section and the loads, so the numbers that follow are taken
        // as metric ones and are not converted.
        w->menu_item(QStringLiteral("metricunits"))->trigger();
        metric_section(m);
    } else {
        english_section(m);
    }
    // Read after the switch, so it is in the unit now in force: 1200 in. or 30.48 m.
    const double L = m.beam_length;
    const char* at = metric ? "m" : "ft";
    add(w, [&] { h.add_support(0, "cant", at); });
    // The position is in the model's length unit even with "ft" beside it: the English rows expect
    // P L = 100 x 1200 = 120000 lb-in at the wall.
    add(w, [&] { h.add_point(P, L, at, metric ? "N" : "lb"); });
    return w;
}

momdisplay* run(Harness& h, beam* w)
{
    // Calculates through the menu and hands back the screen held in the context. The callers check
    // the pointer before using it, and Session deletes the screen, so they must not.
    w->menu_item(QStringLiteral("runcalc"))->trigger();
    return h.ctx.calc_window;
}

// Deletions asked for with deleteLater wait for an event loop, which a test body does not return
// to. Sending the posted events here carries them out at once, for all receivers in the thread.
void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Four values, then the location of each in the same order. The expected lists follow this order,
// so index 3 is the slope and index 7 is where it occurs.
const char* const max_boxes[] = {"maxmo",    "maxstr",    "maxdef",    "maxslope",
                                 "locmaxmo", "locmaxstr", "locmaxdef", "locmaxslope"};

maxvalues* open_max(momdisplay* d)
{
    // The dialog is looked up among the children of the screen, so an earlier one that is closed
    // but not yet deleted could be found instead; flush_deletes must run between two openings.
    // Null means that no dialog was opened, which no_results checks for.
    d->menu_item(QStringLiteral("max"))->trigger();
    return d->findChild<maxvalues*>();
}

QStringList max_texts(momdisplay* d)
{
    // A QPointer turns null by itself when the dialog is deleted, so the guard below covers a
    // dialog that was never opened. The result is then an empty list, which the callers'
    // comparisons fail on.
    QPointer<maxvalues> mv = open_max(d);
    if (!mv) return {};
    QStringList out;
    for (const char* name : max_boxes) out << child<QLineEdit>(mv, name)->text();
    // The texts are copied before the close, and the deletion is carried out before returning, so
    // the screen is ready for the next open_max.
    mv->close();
    flush_deletes();
    return out;
}

pointvalues* open_point(momdisplay* d)
{
    // As with open_max, one dialog at a time: the lookup returns a single child, and a leftover
    // one could be mistaken for the new one.
    d->menu_item(QStringLiteral("point"))->trigger();
    return d->findChild<pointvalues*>();
}

QStringList boxes(pointvalues* pv)
{
    QStringList out;
    // Moment, stress, deflection, slope: the tests index the returned list in this order.
    for (const char* name : {"mom", "str", "def", "slope"}) out << child<QLineEdit>(pv, name)->text();
    return out;
}

// Find Values at `entry`, in feet or (with `inches`) in inches.
QStringList find(pointvalues* pv, const QString& entry, bool inches = false)
{
    (inches ? child<QRadioButton>(pv, "in") : child<QRadioButton>(pv, "ft"))->setChecked(true);
    // The unit choice and the entry are both in place before the click, because the click reads
    // them. The boxes are returned as they stand afterwards, so a refused entry gives back the
    // texts of the previous search.
    child<QLineEdit>(pv, "loc")->setText(entry);
    child<QPushButton>(pv, "Command2")->click();
    return boxes(pv);
}

} // namespace

class ValuesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each data row, also after a failed one, so a dialog that was closed
    // but still waits for its deletion does not reach the next row.
    void cleanup() { flush_deletes(); }
    void moment_text_data();
    void moment_text();
    void stress_text_data();
    void stress_text();
    void deflection_text_data();
    void deflection_text();
    void location_text_data();
    void location_text();
    void slope_text_data();
    void slope_text();

    void maxvalues_boxes_data();
    void maxvalues_boxes();
    void maxvalues_window();
    void no_results_data();
    void no_results();

    void pointvalues_at_opening_data();
    void pointvalues_at_opening();
    void nearest_grid_point_data();
    void nearest_grid_point();
    void feet_or_inches_data();
    void feet_or_inches();
    void unit_per_value_data();
    void unit_per_value();
    void metric_location_in_metres();
    void bad_location_data();
    void bad_location();
    void enter_in_location_finds_values_data();
    void enter_in_location_finds_values();
    void two_values_of_pi();
};

// --- The display-unit rules ---------------------------------------------

void ValuesTest::moment_text_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("basis");
    QTest::addColumn<QString>("text");
    // In English the magnitude of the basis picks the unit: below 1000 lb-in the value stays as it
    // is, from 1000 on it is divided by 12. So -1200 becomes -100 lb.-ft., 1000 becomes 83.3
    // lb.-ft. and 999 stays in lb.-in.
    QTest::newRow("-1200 lb-in") << false << -1200.0 << -1200.0 << QStringLiteral("-100 lb.-ft.");
    QTest::newRow("999 lb-in") << false << 999.0 << 999.0 << QStringLiteral("999 lb.-in.");
    QTest::newRow("-999 lb-in") << false << -999.0 << -999.0 << QStringLiteral("-999 lb.-in.");
    QTest::newRow("1000 lb-in") << false << 1000.0 << 1000.0 << QStringLiteral("83.3 lb.-ft.");
    QTest::newRow("-1000 lb-in") << false << -1000.0 << -1000.0 << QStringLiteral("-83.3 lb.-ft.");
    QTest::newRow("0 lb-in") << false << 0.0 << 0.0 << QStringLiteral("0 lb.-in.");
    // A diagram label takes the unit of the diagram's maximum.
    QTest::newRow("500 on a 1200 scale") << false << 500.0 << 1200.0 << QStringLiteral("41.7 lb.-ft.");
    // Metric has one moment unit and no threshold; the figures alone are limited, so 123456
    // becomes 123000.
    QTest::newRow("N-m at any size") << true << 123456.0 << 123456.0 << QStringLiteral("123000 N-m");
    QTest::newRow("small N-m") << true << -0.5 << -0.5 << QStringLiteral("-0.5 N-m");
}

void ValuesTest::moment_text()
{
    QFETCH(bool, metric);
    QFETCH(double, value);
    QFETCH(double, basis);
    // A bare model is enough, since the text rules need no window and no calculation. The number
    // of figures is set here so that the expected texts do not depend on the default.
    Model m;
    m.display_sig_figs = 3;
    // The slot has the same name as the function under test and hides it, so the leading :: is
    // needed to reach the free function.
    QTEST(::moment_text(m, metric, value, basis), "text");
}

void ValuesTest::stress_text_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("999 Pa") << true << 999.0 << QStringLiteral("999 Pa");
    QTest::newRow("1000 Pa") << true << 1000.0 << QStringLiteral("1 kPa");
    QTest::newRow("-1500 Pa") << true << -1500.0 << QStringLiteral("-1.5 kPa");
    // The unit is picked from the unrounded value and the rounding comes after it: 999999 is below
    // 1e6, so it is divided by 1000, and 999.999 then rounds to 1000 kPa instead of turning into 1
    // MPa.
    QTest::newRow("999999 Pa") << true << 999999.0 << QStringLiteral("1000 kPa");
    QTest::newRow("1e6 Pa") << true << 1e6 << QStringLiteral("1 MPa");
    QTest::newRow("2.5e8 Pa") << true << 2.5e8 << QStringLiteral("250 MPa");
    QTest::newRow("0 psi") << false << 0.0 << QStringLiteral("0 psi");
    // The same order in English: 9999 is below the 10000 limit and stays in psi, although three
    // figures make it read 10000 psi. The next row, at the limit itself, is divided by 1000.
    QTest::newRow("9999 psi") << false << 9999.0 << QStringLiteral("10000 psi");
    QTest::newRow("10000 psi") << false << 10000.0 << QStringLiteral("10 ksi");
    QTest::newRow("-12345 psi") << false << -12345.0 << QStringLiteral("-12.3 ksi");
}

void ValuesTest::stress_text()
{
    QFETCH(bool, metric);
    QFETCH(double, value);
    Model m;
    m.display_sig_figs = 3;
    // The value is its own basis here, so each row shows the unit that its own size selects.
    QTEST(::stress_text(m, metric, value, value), "text");
}

void ValuesTest::deflection_text_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<double>("value"); // length units, positive upward
    QTest::addColumn<QString>("text");
    QTest::newRow("sag in.") << false << -0.5 << QStringLiteral("-0.5 in.");
    QTest::newRow("rise in.") << false << 0.0123 << QStringLiteral("0.0123 in.");
    // Numbers this small turn to exponent form, still with three figures.
    QTest::newRow("tiny in.") << false << -0.0000123456 << QStringLiteral("-1.23E-05 in.");
    // Metric lengths are held in metres and shown in millimetres: -0.0125 x 1000 = -12.5. English
    // deflections are shown in inches without scaling.
    QTest::newRow("sag mm") << true << -0.0125 << QStringLiteral("-12.5 mm");
    QTest::newRow("12 in. in mm") << true << 0.3048 << QStringLiteral("305 mm");
    QTest::newRow("zero mm") << true << 0.0 << QStringLiteral("0 mm");
}

void ValuesTest::deflection_text()
{
    QFETCH(bool, metric);
    QFETCH(double, value);
    Model m;
    m.display_sig_figs = 3;
    QTEST(::deflection_text(m, metric, value), "text");
}

void ValuesTest::location_text_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("inches");
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("60 in. in feet") << false << false << 60.0 << QStringLiteral("5 ft.");
    QTest::newRow("60 in. in inches") << false << true << 60.0 << QStringLiteral("60 in.");
    QTest::newRow("end in feet") << false << false << 1200.0 << QStringLiteral("100 ft.");
    QTest::newRow("start") << false << false << 0.0 << QStringLiteral("0 ft.");
    // 400 / 12 = 33.33..., cut to three figures. Feet are the English default, and inch_display
    // leaves the value in inches.
    QTest::newRow("third in feet") << false << false << 400.0 << QStringLiteral("33.3 ft.");
    QTest::newRow("metres") << true << false << 5.08 << QStringLiteral("5.08 m");
    // inch_display is for English only.
    QTest::newRow("metres with inch display") << true << true << 30.48 << QStringLiteral("30.5 m");
}

void ValuesTest::location_text()
{
    QFETCH(bool, metric);
    QFETCH(bool, inches);
    QFETCH(double, x);
    Model m;
    m.display_sig_figs = 3;
    m.inch_display = inches;
    QTEST(::location_text(m, metric, x), "text");
}

void ValuesTest::slope_text_data()
{
    QTest::addColumn<double>("slope_ei");
    QTest::addColumn<double>("ei");
    QTest::addColumn<double>("pi");
    QTest::addColumn<int>("figures");
    QTest::addColumn<QString>("text");
    // The stored slope is multiplied by E I, so it is divided out before the change to degrees:
    // 9e7 / 3e9 = 0.03 rad, and 0.03 x 180 / pi = 1.719, shown as 1.72.
    QTest::newRow("0.03 rad") << 9e7 << 3e9 << 3.1415927 << 3 << QStringLiteral("1.72 degrees");
    QTest::newRow("-0.03 rad") << -9e7 << 3e9 << 3.14159265 << 3 << QStringLiteral("-1.72 degrees");
    // The two pi differ in the eighth figure of the result.
    QTest::newRow("1 rad, pi of the maxima") << 3e9 << 3e9 << 3.1415927 << 15
                                             << QStringLiteral("57.2957786666617 degrees");
    QTest::newRow("1 rad, pi of a point") << 3e9 << 3e9 << 3.14159265 << 15
                                          << QStringLiteral("57.2957795785523 degrees");
}

void ValuesTest::slope_text()
{
    QFETCH(double, slope_ei);
    QFETCH(double, ei);
    QFETCH(double, pi);
    QFETCH(int, figures);
    Model m;
    // The figures vary by row because three of them would print 57.3 for either pi; fifteen are
    // needed to tell the two apart.
    m.display_sig_figs = static_cast<int16_t>(figures);
    QTEST(::slope_text(m, slope_ei, ei, pi), "text");
}

// --- Maximum values ----------------------------------------------------------

void ValuesTest::maxvalues_boxes_data()
{
    QTest::addColumn<QString>("beam");
    QTest::addColumn<bool>("inches");
    // In the order of max_boxes. A "?" in the last place accepts either end of the beam, and the
    // slope in place 3 is then written without its sign.
    QTest::addColumn<QStringList>("texts");
    // P L/4 = 300000 lb-in; 15000 psi; P L^3/48EI = 12 in.; P L^2/16EI =
    // 0.03 rad at either end.
    QTest::newRow("simple span") << QStringLiteral("simple") << false
                                 << QStringList{"25000 lb.-ft.", "15 ksi", "-12 in.", "1.72 degrees",
                                                "50 ft.",        "50 ft.", "50 ft.", "?"};
    // Hogging: -P L = -120000 lb-in at the wall; 6000 psi; P L^3/3EI =
    // 19.2 in. and P L^2/2EI = 0.024 rad at the tip.
    QTest::newRow("cantilever")
        << QStringLiteral("cantilever") << false
        << QStringList{"-10000 lb.-ft.", "6000 psi", "-19.2 in.", "-1.38 degrees", "0 ft.", "0 ft.", "100 ft.",
                       "100 ft."};
    // The inch display changes the four locations and nothing else: moments stay in lb.-ft. and
    // deflections were in inches already.
    QTest::newRow("cantilever, inch display")
        << QStringLiteral("cantilever") << true
        << QStringList{"-10000 lb.-ft.", "6000 psi", "-19.2 in.", "-1.38 degrees", "0 in.", "0 in.", "1200 in.",
                       "1200 in."};
    // 1000 N at the tip of 30.48 m, E I = 2e7 N-m^2: -30480 N-m,
    // 30.48 MPa, 0.472 m, 0.0232 rad.
    QTest::newRow("metric cantilever")
        << QStringLiteral("metric cantilever") << false
        << QStringList{"-30500 N-m", "30.5 MPa", "-472 mm", "-1.33 degrees", "0 m", "0 m", "30.5 m", "30.5 m"};
}

void ValuesTest::maxvalues_boxes()
{
    QFETCH(QString, beam);
    QFETCH(bool, inches);
    QFETCH(QStringList, texts);
    Session h;
    ::beam* w = beam == QLatin1String("simple")      ? centre_load(h, 10000)
        : beam == QLatin1String("cantilever") ? cantilever(h, false, 100)
                                                     : cantilever(h, true, 1000);
    // Set before the dialog is opened, since the locations are turned into text for it.
    h.model->inch_display = inches;
    momdisplay* d = run(h, w);
    QVERIFY(d);
    QStringList shown = max_texts(d);
    QCOMPARE(shown.size(), 8);
    if (texts[7] == QLatin1String("?")) {
        // The two ends tie in magnitude; the sign tells which end won.
        const bool left_end = shown[7] == QLatin1String("0 ft.");
        QVERIFY2(left_end || shown[7] == QLatin1String("100 ft."), qPrintable(shown[7]));
        // The location that was shown is copied into the expected list and the sign is added to
        // match it, so the whole list can be compared at once: 0 ft. needs -1.72 degrees, 100 ft.
        // needs 1.72 degrees.
        texts[3] = (left_end ? QStringLiteral("-") : QString()) + texts[3];
        texts[7] = shown[7];
    }
    QCOMPARE(shown, texts);
    QCOMPARE(h.prompts.texts(), QStringList());
}

void ValuesTest::maxvalues_window()
{
    Session h;
    momdisplay* d = run(h, centre_load(h, 12));
    QVERIFY(d);
    // Held in a QPointer so that the last check can see the deletion.
    QPointer<maxvalues> mv = open_max(d);
    QVERIFY(mv);
    QVERIFY(mv->isVisible());
    QCOMPARE(mv->windowTitle(), QStringLiteral("Maximum Values"));
    QVERIFY(mv->isModal());
    // At 15 twips to a pixel, 4485 / 15 = 299 and 2715 / 15 = 181.
    QCOMPARE(mv->size(), QSize(299, 181)); // 4485 x 2715 twips
    QVERIFY(!(mv->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    for (const char* name : max_boxes) {
        QLineEdit* box = child<QLineEdit>(mv, name);
        QVERIFY2(box, name);
        QVERIFY(box->isReadOnly());
        // Read-only boxes still take focus by default; without the Tab bit the Tab key passes over
        // them.
        QCOMPARE(box->focusPolicy() & Qt::TabFocus, 0);
    }
    const std::pair<const char*, const char*> labels[] = {{"Label1", "Bending Moment"}, {"Label2", "Maximum Value"},
                                                          {"Label3", "Location"},       {"Label4", "Bending Stress"},
                                                          {"Label5", "Deflection"},     {"Label6", "Slope"}};
    for (const auto& [name, text] : labels) QCOMPARE(child<QLabel>(mv, name)->text(), QString::fromLatin1(text));
    child<QPushButton>(mv, "Command1")->click();
    flush_deletes();
    // Null proves that the button led to the deletion of the dialog and did not merely hide it.
    QVERIFY(mv.isNull());
}

void ValuesTest::no_results_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("never calculated") << QStringLiteral("never");
    QTest::newRow("E I of 0") << QStringLiteral("no section");
}

void ValuesTest::no_results()
{
    QFETCH(QString, state);
    const QString text = QStringLiteral("There are no results to show. Calculate Stress and Deflection first.");
    Session h;
    beam* w = centre_load(h, 12);
    momdisplay* d = nullptr;
    if (state == QLatin1String("never")) {
        // Opens the screen without calculating, so the model holds a beam but no results.
        d = &show_calculations_screen(h.ctx);
    } else {
        d = run(h, w);
        QVERIFY(d);
        h.model->result_moment_of_inertia = 0.0f;
    }
    // Drops anything shown while setting up, so the next comparison sees only what opening the
    // dialog produces.
    h.prompts.clear();

    // Maximum values: the message, and no dialog.
    QVERIFY(!open_max(d));
    QCOMPARE(h.prompts.texts(), QStringList{text});
    h.prompts.clear();

    // Values at a point: the dialog opens; Find Values gives the message
    // and fills nothing.
    QPointer<pointvalues> pv = open_point(d);
    QVERIFY(pv);
    // Four empty strings, one for each result box.
    QCOMPARE(find(pv, QStringLiteral("50")), QStringList(4, QString()));
    QCOMPARE(h.prompts.texts(), QStringList{text});
    QVERIFY(pv->isVisible());
}

// --- Values at a point -------------------------------------------------------

void ValuesTest::pointvalues_at_opening_data()
{
    QTest::addColumn<bool>("metric");
    QTest::newRow("english") << false;
    QTest::newRow("metric") << true;
}

void ValuesTest::pointvalues_at_opening()
{
    // Each showing starts empty with "ft." chosen; metric shows "m" in the
    // place of the feet-or-inches choice.
    QFETCH(bool, metric);
    Session h;
    beam* w = centre_load(h, 12);
    if (metric) w->menu_item(QStringLiteral("metricunits"))->trigger();
    momdisplay* d = run(h, w);
    QVERIFY(d);
    // The second pass is the real test: it must start as empty as the first although the first
    // left an entry, a unit choice and results behind.
    for (int showing = 0; showing < 2; ++showing) {
        QPointer<pointvalues> pv = open_point(d);
        QVERIFY(pv);
        QVERIFY(pv->isVisible());
        QCOMPARE(pv->windowTitle(), QStringLiteral("Point Values"));
        QCOMPARE(child<QLineEdit>(pv, "loc")->text(), QString());
        QVERIFY(child<QRadioButton>(pv, "ft")->isChecked());
        QVERIFY(!child<QRadioButton>(pv, "in")->isChecked());
        QCOMPARE(boxes(pv), QStringList(4, QString()));
        // The frame with the unit choice and the "m" label take turns, so exactly one of them is
        // visible in either system.
        QCOMPARE(child<QGroupBox>(pv, "engframe")->isVisible(), !metric);
        QLabel* met = child<QLabel>(pv, "met");
        QCOMPARE(met->isVisible(), metric);
        QCOMPARE(met->text(), QStringLiteral("m"));
        // Leave something behind for the next showing to drop.
        child<QRadioButton>(pv, "in")->setChecked(true);
        // 10 is on the beam both as inches and as metres, so the search fills the boxes. The check
        // after it makes sure there is something for the next showing to drop.
        find(pv, QStringLiteral("10"), true);
        QVERIFY(!boxes(pv).value(0).isEmpty());
        child<QPushButton>(pv, "Command1")->click();
        flush_deletes();
        QVERIFY(pv.isNull());
    }
}

void ValuesTest::nearest_grid_point_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("inches");
    // Points count from 1, so the expected one is N x/L rounded, plus 1. A half goes to the even
    // neighbour: 250 in. gives 2.5, then 2, then point 3, while 350 in. gives 3.5, then 4, then
    // point 5.
    QTest::addColumn<int>("point");
    // 12 intervals of 100 in.: N x/L is x/100.
    QTest::newRow("x = 0") << QStringLiteral("0") << true << 1;
    QTest::newRow("x = L") << QStringLiteral("1200") << true << 13;
    QTest::newRow("x = L in feet") << QStringLiteral("100") << false << 13;
    QTest::newRow("0.5 to even 0") << QStringLiteral("50") << true << 1;
    QTest::newRow("1.5 to even 2") << QStringLiteral("150") << true << 3;
    QTest::newRow("2.5 to even 2") << QStringLiteral("250") << true << 3;
    QTest::newRow("3.5 to even 4") << QStringLiteral("350") << true << 5;
    QTest::newRow("2.49") << QStringLiteral("249") << true << 3;
    QTest::newRow("2.51") << QStringLiteral("251") << true << 4;
    // 1199.99 / 100 = 11.9999 rounds to 12, the last interval end, which is point 13 and still
    // inside the results.
    QTest::newRow("just short of L") << QStringLiteral("1199.99") << true << 13;
    QTest::newRow("25 ft.") << QStringLiteral("25") << false << 4;
}

void ValuesTest::nearest_grid_point()
{
    // Each point's moment is its own number, so the box names the point.
    QFETCH(QString, entry);
    QFETCH(bool, inches);
    Session h;
    momdisplay* d = run(h, centre_load(h, 12));
    QVERIFY(d);
    Model& m = *h.model;
    // Overwritten after the run, since a calculation would fill the moments again. The numbers 1
    // to 13 stay below the 1000 lb-in limit, so each is printed unscaled and reads back as the
    // point.
    for (int i = 1; i <= 13; ++i) m.bending_moment[static_cast<size_t>(i)] = i;
    QPointer<pointvalues> pv = open_point(d);
    QVERIFY(pv);
    const QStringList shown = find(pv, entry, inches);
    QCOMPARE(h.prompts.texts(), QStringList());
    QFETCH(int, point);
    QCOMPARE(shown.value(0), QString::number(point) + QStringLiteral(" lb.-in."));
}

void ValuesTest::feet_or_inches_data()
{
    QTest::addColumn<bool>("inches");
    QTest::addColumn<QStringList>("texts");
    // 60 in.: 30000 lb-in, 1500 psi, P x (3L^2 - 4x^2)/48EI = 1.794 in.,
    // P (L^2 - 4x^2)/16EI = 0.0297 rad. 5 in.: 2500 lb-in, 125 psi,
    // 0.150 in., 0.0300 rad.
    QTest::newRow("5 ft.") << false << QStringList{"2500 lb.-ft.", "1500 psi", "-1.79 in.", "-1.7 degrees"};
    // 2500 lb-in is over 1000, so it is shown as 2500 / 12 = 208 lb.-ft. With points 1 in. apart,
    // both 60 in. and 5 in. fall exactly on a point.
    QTest::newRow("5 in.") << true << QStringList{"208 lb.-ft.", "125 psi", "-0.15 in.", "-1.72 degrees"};
}

void ValuesTest::feet_or_inches()
{
    QFETCH(bool, inches);
    Session h;
    momdisplay* d = run(h, centre_load(h, 1200));
    QVERIFY(d);
    QPointer<pointvalues> pv = open_point(d);
    QVERIFY(pv);
    QTEST(find(pv, QStringLiteral("5"), inches), "texts");
    QCOMPARE(h.prompts.texts(), QStringList());
}

void ValuesTest::unit_per_value_data()
{
    QTest::addColumn<QString>("inches");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("stress");
    // The maximum shows in lb.-ft. and ksi; each point takes the unit of
    // its own value.
    QTest::newRow("1 in.") << QStringLiteral("1") << QStringLiteral("500 lb.-in.") << QStringLiteral("25 psi");
    // 1.999 in. rounds to the point at 2 in., whose moment is 500 x 2 = 1000 lb-in. That just
    // reaches the limit and gives 83.3 lb.-ft., while the point at 1 in. has 500 and stays in
    // lb.-in.
    QTest::newRow("1.999 in. to 2 in.") << QStringLiteral("1.999") << QStringLiteral("83.3 lb.-ft.")
                                        << QStringLiteral("50 psi");
    QTest::newRow("300 in.") << QStringLiteral("300") << QStringLiteral("12500 lb.-ft.") << QStringLiteral("7500 psi");
    QTest::newRow("600 in.") << QStringLiteral("600") << QStringLiteral("25000 lb.-ft.") << QStringLiteral("15 ksi");
}

void ValuesTest::unit_per_value()
{
    QFETCH(QString, inches);
    Session h;
    momdisplay* d = run(h, centre_load(h, 1200));
    QVERIFY(d);
    // Shows first that the maximum is in lb.-ft.; the small values below must not take over that
    // unit.
    QCOMPARE(max_texts(d).value(0), QStringLiteral("25000 lb.-ft."));
    QPointer<pointvalues> pv = open_point(d);
    QVERIFY(pv);
    const QStringList shown = find(pv, inches, true);
    QTEST(shown.value(0), "moment");
    QTEST(shown.value(1), "stress");
}

void ValuesTest::metric_location_in_metres()
{
    // In metric the entry is in metres whatever the hidden choice says.
    Session h;
    beam* w = centre_load(h, 1200);
    // Switched after the beam was entered, so the model is converted: 1200 in. becomes 30.48 m and
    // 1000 lb becomes 4448.2 N, half of it at each support.
    w->menu_item(QStringLiteral("metricunits"))->trigger();
    momdisplay* d = run(h, w);
    QVERIFY(d);
    QPointer<pointvalues> pv = open_point(d);
    QVERIFY(pv);
    QVERIFY(child<QRadioButton>(pv, "ft")->isChecked());
    // 5 m is nearest to point 198 at 5.0038 m: 2224.1 N x 5.0038 m.
    QCOMPARE(find(pv, QStringLiteral("5")).value(0), QStringLiteral("11100 N-m"));
    // 15.24 m is mid-span: 2224.1 N x 15.24 m = 33895 N-m, shown with three figures.
    QCOMPARE(find(pv, QStringLiteral("15.24")).value(0), QStringLiteral("33900 N-m"));
    QCOMPARE(h.prompts.texts(), QStringList());
    // Just past the end at 30.48 m, so the limit is also compared in metres.
    find(pv, QStringLiteral("30.49"));
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Invalid location.")});
}

void ValuesTest::bad_location_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("inches");
    QTest::addColumn<QString>("message");
    const QString invalid = QStringLiteral("Invalid location.");
    const QString number = QStringLiteral("Enter a number for the location.");
    // The entry itself is checked, before any rounding: -0.001 in. would round to the first point
    // and 1200.001 in. to the last, yet both are refused.
    QTest::newRow("negative") << QStringLiteral("-0.001") << true << invalid;
    QTest::newRow("negative feet") << QStringLiteral("-1") << false << invalid;
    QTest::newRow("past L") << QStringLiteral("1200.001") << true << invalid;
    QTest::newRow("past L in feet") << QStringLiteral("100.001") << false << invalid;
    // 1200 taken as feet is 14400 in.
    QTest::newRow("inches read as feet") << QStringLiteral("1200") << false << invalid;
    // Text that is not a number as a whole gets its own message, whatever number it may begin
    // with.
    QTest::newRow("empty") << QString() << false << number;
    QTest::newRow("word") << QStringLiteral("mid") << false << number;
    QTest::newRow("number with unit") << QStringLiteral("5 ft") << false << number;
    QTest::newRow("comma decimal") << QStringLiteral("2,5") << false << number;
}

void ValuesTest::bad_location()
{
    // The message; the boxes keep what the last Find Values showed and the
    // dialog stays open.
    QFETCH(QString, entry);
    QFETCH(bool, inches);
    Session h;
    momdisplay* d = run(h, centre_load(h, 12));
    QVERIFY(d);
    QPointer<pointvalues> pv = open_point(d);
    QVERIFY(pv);
    // A good search first, so that there are texts to keep: 25 ft. is 300 in., 500 x 300 = 150000
    // lb-in, which is 12500 lb.-ft.
    const QStringList before = find(pv, QStringLiteral("25"));
    QCOMPARE(before.value(0), QStringLiteral("12500 lb.-ft."));
    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(find(pv, entry, inches), before);
    // Exactly one message, which also makes the calls to front() below valid.
    QCOMPARE(h.prompts.texts().size(), 1);
    QTEST(h.prompts.texts().front(), "message");
    QCOMPARE(h.prompts.messages.front().title, QStringLiteral("Spanlox"));
    QCOMPARE(h.prompts.messages.front().buttons, MessageButtons::ok);
    QVERIFY(pv->isVisible());
}

void ValuesTest::enter_in_location_finds_values_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void ValuesTest::enter_in_location_finds_values()
{
    QFETCH(int, key);
    Session h;
    momdisplay* d = run(h, centre_load(h, 12));
    QVERIFY(d);
    QPointer<pointvalues> pv = open_point(d);
    QVERIFY(pv);
    QLineEdit* loc = child<QLineEdit>(pv, "loc");
    QTest::keyClicks(loc, QStringLiteral("50"));
    QCOMPARE(loc->text(), QStringLiteral("50"));
    // Typing alone calculates nothing; the boxes stay empty until the key is pressed.
    QCOMPARE(boxes(pv).value(0), QString());
    QTest::keyClick(loc, static_cast<Qt::Key>(key));
    QCOMPARE(boxes(pv).value(0), QStringLiteral("25000 lb.-ft."));
    QCOMPARE(boxes(pv).value(1), QStringLiteral("15 ksi"));
    // The dialog stays: Enter is no default button's click.
    QVERIFY(pv && pv->isVisible());
}

void ValuesTest::two_values_of_pi()
{
    // The same slope, 1 radian (slope_ei = E I), as a maximum and as a
    // value at a point: each dialog with its own pi.
    Session h;
    momdisplay* d = run(h, centre_load(h, 12));
    QVERIFY(d);
    Model& m = *h.model;
    m.display_sig_figs = 15;
    // Written over the calculated results after the run. Index 1 is the point at x = 0, so a
    // search at 0 reads the same 3e9 that the maximum holds, and 3e9 / 3e9 is 1 radian in both
    // dialogs.
    m.max_slope_ei = 3e9;
    m.max_slope_x = 0;
    m.slope_ei[1] = 3e9;
    QCOMPARE(max_texts(d).value(3), QStringLiteral("57.2957786666617 degrees"));
    QPointer<pointvalues> pv = open_point(d);
    QVERIFY(pv);
    QCOMPARE(find(pv, QStringLiteral("0")).value(3), QStringLiteral("57.2957795785523 degrees"));
}

QTEST_MAIN(ValuesTest)
#include "test_values.moc"
