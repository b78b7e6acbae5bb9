// The two Calculate commands of the Loading Screen: the checks before a
// run and their messages, the reactions written beside the supports for
// each number of fixed ends, the Calculations Screen of the full run, and
// what either run leaves in the model.
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "loading/properties.h"
#include "model/analysis.h"
#include "results/momdisplay.h"
#include "support.h"

namespace {

// These texts are compared whole with what the program shows, so spacing counts too, such as the
// two blanks after "unstable.".
const QString section_text = QStringLiteral("Enter beam properties before calculating deflection.");
const QString unstable_text = QStringLiteral("Beam is unstable.  Add more support.");
const QString no_support_text = QStringLiteral("Add support to beam before calculating reactions.");
const QString singular_text = QStringLiteral("Singular matrix in routine LU_decomp.");

// Metric is chosen in the start-up dialog, before there is a beam, so nothing is converted.
// Converting an English beam is a different path, taken with the metricunits command.
beam* start(Harness& h, bool metric)
{
    if (!metric) return h.start();
    properties* p = h.open_start();
    p->findChild<QRadioButton*>(QStringLiteral("met"))->click();
    p->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    return h.ctx.main_window;
}

// Writes the section straight into the model, in the units it has at the moment of the call, so it
// must come after any change of units. A full run is refused while one of the three is 0.
void set_section(Model& m)
{
    if (m.metric) {
        m.moment_of_inertia = 1.0e-4f;
        m.modulus_of_elasticity = 2.0e11f;
        m.fiber_distance = 0.2f;
    } else {
        m.moment_of_inertia = 300.0f;
        m.modulus_of_elasticity = 29.0e6f;
        m.fiber_distance = 6.0f;
    }
}

void menu(beam* w, const char* name) { w->menu_item(QString::fromLatin1(name))->trigger(); }

// Builds the loading as the dialogs would, one feature at a time. Places
// are in feet (English) or metres, forces in lb or N, intensities in lb/in
// or N/m, moments in lb-in or N-m:
//   "simp x", "cant x", "point P x", "dist a b w1 w2", "moment M x",
//   "remove n" (Remove Feature from the menu).
void build(Harness& h, beam* w, const QStringList& steps)
{
    const bool metric = h.model->metric;
    // English places are stored in inches, so "simp 100" becomes 1200; metric places are stored in
    // metres as written. Forces, intensities and moments are passed on unscaled.
    const double to_stored = metric ? 1.0 : 12.0;
    const char* loc = metric ? "m" : "ft";
    for (const QString& step : steps) {
        const QStringList p = step.split(QLatin1Char(' '));
        // Piece 0 is the kind and the numbers start at 1. A step must carry every number of its
        // kind, since v indexes without a check; text that is not a number reads as 0.
        auto v = [&p](int i) { return p[i].toDouble(); };
        // A removal goes through the program's own command, so its effects on labels and flags are
        // the real ones. The number is queued first because the command asks for it while it runs.
        // The draw pair below is for features written straight into the model.
        if (p[0] == QLatin1String("remove")) {
            h.prompts.input_replies.push_back(p[1]);
            menu(w, "removefeature");
            continue;
        }
        w->draw_beam(15);
        if (p[0] == QLatin1String("simp") || p[0] == QLatin1String("cant"))
            h.add_support(v(1) * to_stored, p[0].toLatin1().constData(), loc);
        else if (p[0] == QLatin1String("point"))
            h.add_point(v(1), v(2) * to_stored, loc, metric ? "N" : "lb");
        else if (p[0] == QLatin1String("dist"))
            h.add_dist(v(1) * to_stored, v(2) * to_stored, v(3), v(4), loc, metric ? "N" : "pi");
        else if (p[0] == QLatin1String("moment"))
            h.add_moment(v(1), v(2) * to_stored, loc, metric ? "N" : "pi");
        else
            qFatal("unknown step %s", qPrintable(step));
        w->draw_beam(13);
    }
    // Tests look at the messages of the command they run after build, so what the prompts gathered
    // during building must not be left over. A test therefore checks messages before it calls
    // build again.
    h.prompts.clear();
}

// A feature id is the kind followed by its slot, such as "su2", and rfind with position 0 tests
// the start only. A removed support still answers true, because it keeps its id.
bool is_support(const Model& m, int k) { return m.feature_id[static_cast<size_t>(k)].rfind("su", 0) == 0; }

// The reaction label (the fourth) of every support, in feature order.
QStringList reactions(const beam* w)
{
    // Features are numbered from 1. A removed support stays in the list with its empty caption, so
    // the positions of the others do not move after a removal.
    const Model& m = w->model();
    QStringList out;
    for (int k = 1; k <= m.feature_count; ++k)
        if (is_support(m, k)) out << feature_label(*w, k, 3)->text();
    return out;
}

QStringList empty_reactions(const beam* w) { return QStringList(reactions(w).size(), QString()); }

// The offscreen screen is not the harness's work area: give the window the
// work area's size, as maximizing does on the real screen.
void as_maximized(momdisplay* screen)
{
    screen->showNormal();
    // At 15 twips to the pixel, 15360 / 15 = 1024 and 11070 / 15 = 738.
    screen->resize(1024, 738); // 15360 x 11070 twips
    // A QVERIFY here would return from this helper only and let the test go on with a window that
    // is not shown; qFatal ends the program.
    if (!QTest::qWaitForWindowExposed(screen)) qFatal("Calculations Screen not shown");
}

// A new canvas keeps a stray pixel at its top-left corner (see
// fresh_screen_is_background_where_nothing_is_drawn); pictures are compared
// without it.
QImage corner_left_out(QImage picture)
{
    // Both pictures of a comparison get the same colour here, so this pixel cannot make them
    // differ. The argument is a copy and the canvas keeps its own image.
    picture.setPixelColor(0, 0, Qt::black);
    return picture;
}

// The Calculations Screen of one full run of a fresh model.
QImage first_run_picture(const QStringList& steps)
{
    // Call this before the test makes its own Harness: the one here deletes every top-level window
    // of the application when it ends, which would include the windows of the test. The returned
    // QImage shares or owns its pixels and outlives the canvas.
    Harness h;
    beam* w = h.start();
    set_section(*h.model);
    build(h, w, steps);
    menu(w, "runcalc");
    if (!h.ctx.calc_window || !h.prompts.messages.empty()) qFatal("the run did not go through");
    return h.ctx.calc_window->canvas().image();
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data adds. Tests
// build their own Harness, so neither model nor windows pass from one row to the next. The usual
// path is start, set_section, build, a menu command, then checks of prompts, labels and model.
class CalculationTest : public QObject {
    Q_OBJECT
private slots:
    void checks_before_a_run_data();
    void checks_before_a_run();
    void refusal_leaves_the_labels_data();
    void refusal_leaves_the_labels();
    void reaction_captions_data();
    void reaction_captions();
    void caption_look();
    void removed_support_label_untouched_data();
    void removed_support_label_untouched();
    void propped_cantilever_order_does_not_matter_data();
    void propped_cantilever_order_does_not_matter();
    void calc_done_follows_the_beam();
    void calculations_screen_opened_and_reused();
    void fresh_screen_is_background_where_nothing_is_drawn();
    void rerun_in_a_smaller_window_clears_the_whole_drawing();
    void reactions_only_keeps_the_diagrams();
    void relabelling_empties_reactions_data();
    void relabelling_empties_reactions();
    void full_run_records_its_inputs_data();
    void full_run_records_its_inputs();
    void reactions_only_keeps_the_record();
    void singular_matrix_ends_the_run_data();
    void singular_matrix_ends_the_run();
};

void CalculationTest::checks_before_a_run_data()
{
    QTest::addColumn<QString>("command");
    // Holds any of the letters I, E and c; the test sets a full section first and then zeroes the
    // named properties.
    QTest::addColumn<QString>("zero"); // the section properties left at 0
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message"); // empty: the run goes through

    const QStringList simply = {"simp 0", "simp 100", "point 1000 50"};
    QTest::newRow("full, nothing entered") << "runcalc" << "IEc" << simply << section_text;
    QTest::newRow("full, I is 0") << "runcalc" << "I" << simply << section_text;
    QTest::newRow("full, E is 0") << "runcalc" << "E" << simply << section_text;
    QTest::newRow("full, c is 0") << "runcalc" << "c" << simply << section_text;
    // This beam lacks supports as well, so the row would get the no-support text if the two checks
    // ran in the other order.
    QTest::newRow("full, section message before support message")
        << "runcalc" << "I" << QStringList{"point 1000 50"} << section_text;
    QTest::newRow("full, one simple support") << "runcalc" << "" << QStringList{"simp 50", "point 1000 50"}
                                              << unstable_text;
    QTest::newRow("full, no support") << "runcalc" << "" << QStringList{"point 1000 50"} << no_support_text;
    // Removal does not renumber: after "remove 1" the support at 100 ft is still feature 3, the
    // point load being feature 2.
    QTest::newRow("full, every support removed")
        << "runcalc" << "" << QStringList{"simp 0", "point 1000 50", "simp 100", "remove 1", "remove 3"}
        << no_support_text;
    QTest::newRow("full, one simple support left")
        << "runcalc" << "" << QStringList{"simp 0", "simp 100", "point 1000 50", "remove 1"} << unstable_text;
    // One fixed end holds the beam by itself, so the removal leaves a beam that can be solved,
    // unlike the row above, where one simple support is left.
    QTest::newRow("full, fixed end left, simple support removed")
        << "runcalc" << "" << QStringList{"cant 0", "simp 100", "point 1000 50", "remove 2"} << "";
    QTest::newRow("full, lone fixed end") << "runcalc" << "" << QStringList{"cant 0", "point 1000 100"} << "";
    QTest::newRow("full, fixed end entered after a simple support")
        << "runcalc" << "" << QStringList{"simp 100", "cant 0", "point 1000 50"} << "";
    QTest::newRow("full, simply supported") << "runcalc" << "" << simply << "";

    // The reactions command takes the same loading without a section: I, E and c at 0 do not stop
    // it, while the support checks below still apply.
    QTest::newRow("reactions, I is 0") << "supreact" << "I" << simply << "";
    QTest::newRow("reactions, nothing entered") << "supreact" << "IEc" << simply << "";
    QTest::newRow("reactions, one simple support")
        << "supreact" << "IEc" << QStringList{"simp 50", "point 1000 50"} << unstable_text;
    QTest::newRow("reactions, no support") << "supreact" << "IEc" << QStringList{"point 1000 50"} << no_support_text;
    QTest::newRow("reactions, nothing at all") << "supreact" << "" << QStringList{} << no_support_text;
    QTest::newRow("reactions, every support removed")
        << "supreact" << "" << QStringList{"cant 0", "simp 100", "point 1000 50", "remove 2", "remove 1"}
        << no_support_text;
    // The check has to go by the supports that are left. A fixed end still counted after its
    // removal would let this beam, now on one simple support, through.
    QTest::newRow("reactions, fixed end removed")
        << "supreact" << "" << QStringList{"cant 0", "simp 50", "point 1000 50", "remove 1"} << unstable_text;
    QTest::newRow("reactions, simple support entered before the fixed end")
        << "supreact" << "" << QStringList{"simp 50", "cant 0", "point 1000 50"} << "";
    // The fixed end that stays is the one entered second and at the far end, so neither its place
    // in the order nor x = 0 may be taken for granted.
    QTest::newRow("reactions, fixed end left at x = L")
        << "supreact" << "" << QStringList{"cant 0", "cant 100", "point 1000 50", "remove 1"} << "";
}

void CalculationTest::checks_before_a_run()
{
    QFETCH(QString, command);
    QFETCH(QString, zero);
    QFETCH(QStringList, steps);
    QFETCH(QString, message);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    set_section(m);
    if (zero.contains(QLatin1Char('I'))) m.moment_of_inertia = 0.0f;
    if (zero.contains(QLatin1Char('E'))) m.modulus_of_elasticity = 0.0f;
    if (zero.contains(QLatin1Char('c'))) m.fiber_distance = 0.0f;
    build(h, w, steps);
    // Building must not set the flag by itself, or the checks after the command would prove
    // nothing.
    QVERIFY(!m.calc_done);
    menu(w, command.toLatin1().constData());

    const bool full = command == QLatin1String("runcalc");
    if (!message.isEmpty()) {
        QCOMPARE(h.prompts.texts(), QStringList{message});
        // The comparison above has shown that there is exactly one message, so index 0 is valid.
        QCOMPARE(h.prompts.messages[0].buttons, MessageButtons::ok);
        QVERIFY(!m.calc_done);
        QVERIFY(!m.results_valid);
        QVERIFY(!h.ctx.calc_window);
        QCOMPARE(reactions(w), empty_reactions(w));
        return;
    }
    QCOMPARE(h.prompts.texts(), QStringList{});
    QVERIFY(m.calc_done);
    // Both commands set calc_done, but results_valid and the Calculations Screen belong to the
    // full run. For supreact these two lines therefore expect false and no window.
    QCOMPARE(m.results_valid, full);
    QCOMPARE(h.ctx.calc_window != nullptr, full);
    // Every live support has its reaction.
    for (int k = 1; k <= m.feature_count; ++k) {
        if (!is_support(m, k)) continue;
        // The slot is the number after "su": "su2" gives 2. A place that is not >= 0 marks a
        // removed support, whose label must be empty; a live one must have text.
        const int slot = std::stoi(m.feature_id[static_cast<size_t>(k)].substr(2));
        QCOMPARE(feature_label(*w, k, 3)->text().isEmpty(), !(m.support_loc[slot] >= 0));
    }
}

void CalculationTest::refusal_leaves_the_labels_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("zero");
    QTest::addColumn<QString>("message");
    QTest::newRow("full, I set to 0") << "runcalc" << "I" << section_text;
    QTest::newRow("full, support removed") << "runcalc" << "" << unstable_text;
    QTest::newRow("reactions, support removed") << "supreact" << "" << unstable_text;
}

void CalculationTest::refusal_leaves_the_labels()
{
    QFETCH(QString, command);
    QFETCH(QString, zero);
    QFETCH(QString, message);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    set_section(m);
    build(h, w, {"simp 0", "simp 100", "point 1000 25"});
    menu(w, "supreact");
    // The load stands at a quarter of the span: 1000 * 75 / 100 = 750 at the near support and 250
    // at the far one.
    QCOMPARE(reactions(w), (QStringList{"750 lb.", "250 lb."}));

    QStringList expected{"750 lb.", "250 lb."};
    if (zero == QLatin1String("I")) {
        // Set in the model directly, which leaves the labels alone, so the refused run must leave
        // the earlier captions standing.
        m.moment_of_inertia = 0.0f;
    } else {
        // The removal itself leaves no reaction of the earlier beam.
        build(h, w, {"remove 2"});
        // Both entries are empty, the one of the support that stays included, because its 750 lb.
        // belonged to the beam before the removal.
        expected = QStringList{QString(), QString()};
    }
    // Copied after the removal and just before the command. If the right-hand side is unchanged
    // afterwards, the refusal came before any new equations were set up or solved in it.
    const std::array<double, max_unknowns + 1> solved = m.eq_rhs;
    menu(w, command.toLatin1().constData());

    QCOMPARE(h.prompts.texts(), QStringList{message});
    QCOMPARE(reactions(w), expected);
    QVERIFY(m.eq_rhs == solved);
    QVERIFY(!h.ctx.calc_window);
}

void CalculationTest::reaction_captions_data()
{
    QTest::addColumn<QString>("units"); // "english", "metric", or English converted by the menu
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("captions"); // of the supports, in feature order

    // Textbook reactions of a 100 ft (100 m) beam, upward and
    // counterclockwise positive.
    QTest::newRow("simply supported, central load")
        << "english" << QStringList{"simp 0", "simp 100", "point 1000 50"} << QStringList{"500 lb.", "500 lb."};
    // Captions follow the order of entry, not the place: the support at 100 ft comes first with
    // 1000 * 25 / 100 = 250, then the one at 0 with 750.
    QTest::newRow("simply supported, right support first, quarter-span load")
        << "english" << QStringList{"simp 100", "simp 0", "point 1000 25"} << QStringList{"250 lb.", "750 lb."};
    // Moments about x = 0 give 1000 * 100 / 50 = 2000 at the second support, so the first must
    // pull down with 1000 - 2000 = -1000.
    QTest::newRow("simply supported, uplift at an overhang")
        << "english" << QStringList{"simp 0", "simp 50", "point 1000 100"} << QStringList{"-1000 lb.", "2000 lb."};
    // Propped cantilever, P at midspan: 11P/16 and 3PL/16 at the fixed
    // end, 5P/16 at the prop.
    QTest::newRow("propped cantilever")
        << "english" << QStringList{"cant 0", "simp 100", "point 1600 50"}
        << QStringList{"1100 lb., 360000 lb.-in.", "500 lb."};
    // With P = 1600 lb and L = 1200 in, 11P/16 is 1100, 3PL/16 is 360000 and 5P/16 is 500. The
    // captions are those of the row above in swapped order.
    QTest::newRow("propped cantilever, prop entered first")
        << "english" << QStringList{"simp 100", "cant 0", "point 1600 50"}
        << QStringList{"500 lb.", "1100 lb., 360000 lb.-in."};
    QTest::newRow("single cantilever, load at the tip")
        << "english" << QStringList{"cant 0", "point 1000 100"} << QStringList{"1000 lb., 1200000 lb.-in."};
    // 12.5 lb at 2 ft and a counterclockwise 600 lb-in.
    QTest::newRow("single cantilever, clockwise end moment")
        << "english" << QStringList{"cant 0", "point 12.5 2", "moment 600 5"} << QStringList{"12.5 lb., -300 lb.-in."};
    // The fixed end at x = L is what remains after the one at 0 is removed. Its moment is 1000 *
    // 600 = 600000 lb-in, negative because it acts clockwise; the first caption belongs to the
    // removed end.
    QTest::newRow("lone fixed end at x = L")
        << "english" << QStringList{"cant 0", "cant 100", "point 1000 50", "remove 1"}
        << QStringList{"", "1000 lb., -600000 lb.-in."};
    // The mirror image of the propped cantilever: same forces, opposite sign of the moment. The
    // prop is added last, so its caption stands third, after the empty one of the removed fixed
    // end.
    QTest::newRow("propped cantilever fixed at x = L")
        << "english" << QStringList{"cant 0", "cant 100", "remove 1", "simp 0", "point 1600 50"}
        << QStringList{"", "1100 lb., -360000 lb.-in.", "500 lb."};
    // Fixed both ends, P at a = 40 ft, b = 60 ft: Pab^2/L^2, Pa^2b/L^2,
    // Pb^2(3a+b)/L^3, Pa^2(a+3b)/L^3.
    QTest::newRow("fixed both ends")
        << "english" << QStringList{"cant 0", "cant 100", "point 1000 40"}
        << QStringList{"648 lb., 173000 lb.-in.", "352 lb., -115000 lb.-in."};
    // Forces are 1000 * 3600 * 180 / 10^6 = 648 and 1000 * 1600 * 220 / 10^6 = 352. In inches the
    // moments are 172800 and 115200, which the captions round to three figures: 173000 and 115000.
    QTest::newRow("fixed both ends, right end first")
        << "english" << QStringList{"cant 100", "cant 0", "point 1000 40"}
        << QStringList{"352 lb., -115000 lb.-in.", "648 lb., 173000 lb.-in."};
    // Uniform 1 lb/in with supports at the quarter points: by symmetry four
    // fixed-fixed spans of 300 in, wl/2 and wl^2/12 at their ends.
    QTest::newRow("fixed both ends, simple supports between")
        << "english" << QStringList{"cant 0", "simp 25", "simp 50", "simp 75", "cant 100", "dist 0 100 1 1"}
        << QStringList{"150 lb., 7500 lb.-in.", "300 lb.", "300 lb.", "300 lb.", "150 lb., -7500 lb.-in."};
    // Each span of 300 in gives wl/2 = 150 and wl^2/12 = 7500 at its ends. An inner support
    // carries two half spans, 300, and its two moments cancel. The forces add up to 1200, the
    // whole load. Here the right end stands in the middle of the entry order.
    QTest::newRow("fixed both ends, supports entered before and after the right end")
        << "english" << QStringList{"cant 0", "simp 25", "cant 100", "simp 50", "simp 75", "dist 0 100 1 1"}
        << QStringList{"150 lb., 7500 lb.-in.", "300 lb.", "150 lb., -7500 lb.-in.", "300 lb.", "300 lb."};
    // 1600 lb at 25 ft, a support at midspan (slope-deflection): the
    // unloaded span pulls the right end down.
    QTest::newRow("fixed both ends, one support between, right end first")
        << "english" << QStringList{"cant 100", "simp 50", "cant 0", "point 1600 25"}
        << QStringList{"-150 lb., 30000 lb.-in.", "800 lb.", "950 lb., 150000 lb.-in."};
    // The loaded span of 600 in starts from PL/8 = 120000 at both ends. Releasing the middle joint
    // shares that equally and carries 30000 to each far end, which gives 150000 and 30000. The
    // forces follow as 950, 800 and -150, together 1600.
    QTest::newRow("fixed both ends, one support between, left end first")
        << "english" << QStringList{"cant 0", "simp 50", "cant 100", "point 1600 25"}
        << QStringList{"950 lb., 150000 lb.-in.", "800 lb.", "-150 lb., 30000 lb.-in."};

    QTest::newRow("metric, simply supported")
        << "metric" << QStringList{"simp 0", "simp 100", "point 1000 50"} << QStringList{"500 N", "500 N"};
    QTest::newRow("metric, propped cantilever")
        << "metric" << QStringList{"cant 0", "simp 100", "point 1600 50"} << QStringList{"1100 N, 30000 N-m", "500 N"};
    QTest::newRow("metric, single cantilever")
        << "metric" << QStringList{"cant 0", "point 1000 100"} << QStringList{"1000 N, 100000 N-m"};
    // Spans of 50 m start from 1600 * 50 / 8 = 10000; the carry-over of 2500 gives 12500 at the
    // loaded end and 2500 at the other. The forces are those of the English beam, as they do not
    // depend on the unit of length.
    QTest::newRow("metric, fixed both ends, one support between")
        << "metric" << QStringList{"cant 100", "simp 50", "cant 0", "point 1600 25"}
        << QStringList{"-150 N, 2500 N-m", "800 N", "950 N, 12500 N-m"};
    // 1100 lb = 4893 N, 360000 lb-in = 40675 N-m.
    QTest::newRow("converted to metric, propped cantilever")
        << "converted" << QStringList{"cant 0", "simp 100", "point 1600 50"}
        << QStringList{"4890 N, 40700 N-m", "2220 N"};
    // The fixed end at x = L is found by its converted place.
    QTest::newRow("converted to metric, fixed both ends, one support between")
        << "converted" << QStringList{"cant 100", "simp 50", "cant 0", "point 1600 25"}
        << QStringList{"-667 N, 3390 N-m", "3560 N", "4230 N, 16900 N-m"};
}

void CalculationTest::reaction_captions()
{
    QFETCH(QString, units);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, captions);

    // Both commands must write the same captions. A new Harness for each keeps the second from
    // passing on labels that the first has written.
    for (const char* command : {"supreact", "runcalc"}) {
        Harness h;
        beam* w = start(h, units == QLatin1String("metric"));
        QCOMPARE(static_cast<double>(h.model->beam_length), units == QLatin1String("metric") ? 100.0 : 1200.0);
        build(h, w, steps);
        // Converted only after build, so that the steps are read as feet and pounds and the stored
        // beam is what gets converted. set_section comes later still and picks the metric values.
        if (units == QLatin1String("converted")) menu(w, "metricunits");
        set_section(*h.model);
        menu(w, command);

        QVERIFY2(h.prompts.messages.empty(), qPrintable(h.prompts.texts().join(QLatin1Char('|'))));
        QVERIFY(h.model->calc_done);
        QCOMPARE(reactions(w), captions);
    }
}

// Looks at the same labels before and after the run, which shows that the bold face comes from
// writing the reaction and not from making the label.
void CalculationTest::caption_look()
{
    Harness h;
    beam* w = h.start();
    set_section(*h.model);
    build(h, w, {"cant 0", "simp 50", "cant 100", "point 1600 25"});
    for (int k = 1; k <= 3; ++k) {
        const QLabel* l = feature_label(*w, k, 3);
        QVERIFY(l->text().isEmpty());
        QVERIFY(!l->font().bold());
    }
    menu(w, "supreact");

    for (int k = 1; k <= 3; ++k) {
        const QLabel* l = feature_label(*w, k, 3);
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(185, 0, 0));
        QVERIFY(l->font().bold());
        // isVisibleTo asks whether the label would show if w did, so the answer does not depend on
        // the state of the window itself.
        QVERIFY(l->isVisibleTo(w));
        // Sized to its whole caption.
        QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance(l->text()));
    }
    // The load's labels keep their look.
    QVERIFY(!feature_label(*w, 4, 3)->font().bold());
    // Feature 4 is the point load. Its fourth label must not take the colour, which would happen
    // if the run styled the labels of all features.
    QVERIFY(feature_label(*w, 4, 3)->palette().color(QPalette::WindowText) != QColor(185, 0, 0));
}

void CalculationTest::removed_support_label_untouched_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("reactions") << "supreact";
    QTest::newRow("full") << "runcalc";
}

void CalculationTest::removed_support_label_untouched()
{
    QFETCH(QString, command);

    Harness h;
    beam* w = h.start();
    set_section(*h.model);
    build(h, w, {"simp 0", "simp 50", "simp 100", "point 1000 50"});
    menu(w, command.toLatin1().constData());
    QCOMPARE(reactions(w).size(), 3);
    // The middle support must have a caption first, or finding it empty after the removal would
    // prove nothing.
    QVERIFY(!reactions(w)[1].isEmpty());

    build(h, w, {"remove 2"});
    // The removal has already emptied the label; the run that follows must skip this support and
    // leave it so.
    QCOMPARE(reactions(w)[1], QString());
    menu(w, command.toLatin1().constData());

    QVERIFY(h.prompts.messages.empty());
    // The load is midway between the two supports left, so each takes 500. The removed one keeps
    // its place in the list.
    QCOMPARE(reactions(w), (QStringList{"500 lb.", "", "500 lb."}));
}

void CalculationTest::propped_cantilever_order_does_not_matter_data()
{
    QTest::addColumn<bool>("metric");
    QTest::newRow("english") << false;
    QTest::newRow("metric") << true;
}

void CalculationTest::propped_cantilever_order_does_not_matter()
{
    QFETCH(bool, metric);

    // The same beam with the fixed end entered first and last, run in full
    // one after the other (a harness closes every window when it ends).
    struct Outcome {
        QStringList reactions;
        Model model;
    };
    auto run = [metric](const QStringList& steps) {
        Harness h;
        beam* w = start(h, metric);
        build(h, w, steps);
        set_section(*h.model);
        menu(w, "runcalc");
        // The lambda returns a value, so the QVERIFY macros, which leave with a plain return,
        // cannot be used in it.
        if (!h.prompts.messages.empty()) qFatal("%s", qPrintable(h.prompts.texts().join(QLatin1Char('|'))));
        // The captions and the model are copied out here, because the Harness, its windows and its
        // model end with this call.
        return std::make_unique<Outcome>(Outcome{reactions(w), *h.model});
    };
    const auto first = run({"cant 0", "point 1000 30", "simp 80", "dist 40 100 2 5"});
    const auto last = run({"simp 80", "point 1000 30", "cant 0", "dist 40 100 2 5"});

    const QStringList& ra = first->reactions;
    QCOMPARE(ra.size(), 2);
    QVERIFY(!ra[0].isEmpty() && !ra[1].isEmpty());
    // The fixed end is feature 1 in the first run and feature 3 in the last, the prop the other
    // way round, so equal beams give the two captions swapped.
    QCOMPARE(last->reactions, (QStringList{ra[1], ra[0]}));
    const Model& p = first->model;
    const Model& q = last->model;
    QCOMPARE(p.cantilever_count, q.cantilever_count);
    QCOMPARE(p.max_bending_moment, q.max_bending_moment);
    QCOMPARE(p.max_bending_moment_x, q.max_bending_moment_x);
    QCOMPARE(p.max_deflection_ei, q.max_deflection_ei);
    QCOMPARE(p.max_deflection_x, q.max_deflection_x);
    QCOMPARE(p.max_slope_ei, q.max_slope_ei);
    // With == the curves must be equal outright, while QCOMPARE on the doubles above allows a tiny
    // relative difference. The order of entry may thus not even change the rounding.
    QVERIFY(p.bending_moment == q.bending_moment);
    QVERIFY(p.deflection_ei == q.deflection_ei);
}

void CalculationTest::calc_done_follows_the_beam()
{
    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    set_section(m);
    build(h, w, {"simp 0", "simp 100", "point 1000 50"});
    menu(w, "supreact");
    QVERIFY(m.calc_done);

    // A change of the beam clears it, a refused run does not set it, and
    // the next run sets it again.
    build(h, w, {"remove 1"});
    QVERIFY(!m.calc_done);
    menu(w, "runcalc");
    QCOMPARE(h.prompts.texts(), QStringList{unstable_text});
    QVERIFY(!m.calc_done);
    // The support comes back as a new feature at the end of the list, and the beam is stable
    // again. build also clears the message checked above.
    build(h, w, {"simp 0"});
    menu(w, "supreact");
    QVERIFY(m.calc_done);
}

void CalculationTest::calculations_screen_opened_and_reused()
{
    // Drawn before this test has a Harness of its own, since the one inside the helper takes every
    // open window with it. All four steps are in its loading, the sum of the two builds below.
    const QImage expected = first_run_picture({"simp 0", "simp 100", "point 1000 50", "point 3000 80"});
    Harness h;
    beam* w = h.start();
    set_section(*h.model);
    build(h, w, {"simp 0", "simp 100", "point 1000 50"});
    QVERIFY(!h.ctx.calc_window);
    menu(w, "runcalc");

    // A QPointer turns null when the window is deleted, so the later checks can tell a window that
    // was reused from one that was destroyed.
    QPointer<momdisplay> screen = h.ctx.calc_window;
    QVERIFY(screen);
    QVERIFY(screen->isVisible());
    QVERIFY(screen->isMaximized());
    QCOMPARE(screen->windowTitle(), QStringLiteral("Spanlox: Calculations Screen"));
    as_maximized(screen);

    // A second run with another loading draws on the same window, which
    // then shows just what a first run of that loading shows.
    build(h, w, {"point 3000 80"});
    menu(w, "runcalc");
    QVERIFY(h.prompts.messages.empty());
    QVERIFY(screen);
    // The same address after the second run: the window was drawn on again, not replaced by a new
    // one.
    QCOMPARE(h.ctx.calc_window, screen.data());
    QVERIFY(screen->isVisible());
    // QImage equality covers size and pixels, so a leftover of the first diagrams anywhere on the
    // canvas fails here, apart from the corner pixel.
    QVERIFY(corner_left_out(screen->canvas().image()) == corner_left_out(expected));

    // Closed by the user, it is made again by the next run.
    screen->close();
    // The deletion after close() waits in the event queue, and no event loop runs in between.
    // Delivering it here lets the checks below see the window gone and the pointer in the context
    // cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!screen);
    QVERIFY(!h.ctx.calc_window);
    menu(w, "runcalc");
    QVERIFY(h.ctx.calc_window);
    QVERIFY(h.ctx.calc_window->isVisible());
}

void CalculationTest::fresh_screen_is_background_where_nothing_is_drawn()
{
    Harness h;
    beam* w = h.start();
    set_section(*h.model);
    build(h, w, {"simp 0", "simp 100", "point 1000 50"});
    menu(w, "runcalc");
    momdisplay* screen = h.ctx.calc_window;
    QVERIFY(screen);
    const QImage& picture = screen->canvas().image();
    const QColor background = screen->canvas().background();
    QCOMPARE(picture.pixelColor(1, 1), background);
    // Pixel indexes start at 0, so width - 1 and height - 1 name the last pixel inside the
    // picture.
    QCOMPARE(picture.pixelColor(picture.width() - 1, picture.height() - 1), background);
    // The corner too: the surface's start image must not show through.
    QCOMPARE(picture.pixelColor(0, 0), background);
}

void CalculationTest::rerun_in_a_smaller_window_clears_the_whole_drawing()
{
    const QImage expected = first_run_picture({"simp 0", "simp 100", "point 1000 50", "point 3000 80"});
    Harness h;
    beam* w = h.start();
    set_section(*h.model);
    build(h, w, {"simp 0", "simp 100", "point 1000 50"});
    menu(w, "runcalc");
    QPointer<momdisplay> screen = h.ctx.calc_window;
    QVERIFY(screen);

    // The window made smaller, a second run, the window at full size
    // again: nothing of the first diagrams may show.
    screen->showNormal();
    // Much smaller than the 1024 x 738 of the work area, so during the second run a large part of
    // the first drawing lies outside the window.
    screen->resize(600, 400);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    build(h, w, {"point 3000 80"});
    menu(w, "runcalc");
    QVERIFY(screen);
    as_maximized(screen);
    // The diagrams stand on the whole work area, beyond the restored
    // window: clearing only the window's size would leave old curves and
    // scale texts under the new ones.
    QVERIFY(corner_left_out(screen->canvas().image()) == corner_left_out(expected));
}

void CalculationTest::reactions_only_keeps_the_diagrams()
{
    Harness h;
    beam* w = h.start();
    set_section(*h.model);
    build(h, w, {"simp 0", "simp 100", "point 1000 50"});
    menu(w, "runcalc");
    QVERIFY(h.ctx.calc_window);
    // QImage shares its pixels until one side is changed. Drawing on the canvas later would detach
    // it and leave this copy as it was, so the comparison is a real one.
    const QImage before = h.ctx.calc_window->canvas().image();
    const double max_moment = h.model->max_bending_moment;

    build(h, w, {"point 3000 80"});
    menu(w, "supreact");

    QVERIFY(h.prompts.messages.empty());
    QVERIFY(h.ctx.calc_window);
    QVERIFY(h.ctx.calc_window->canvas().image() == before);
    // The maximum belongs with the diagrams: it stays that of the single 1000 lb load, although
    // the beam now carries 3000 lb more.
    QCOMPARE(h.model->max_bending_moment, max_moment);
    // The labels have the new reactions: 500 + 600 and 500 + 2400.
    QCOMPARE(reactions(w), (QStringList{"1100 lb.", "2900 lb."}));
}

void CalculationTest::relabelling_empties_reactions_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("after"); // the captions of the next run
    // Four figures change nothing in these captions, as 1100, 360000 and 500 need no more than
    // two. Only the emptying in between shows that the command relabelled.
    QTest::newRow("significant figures") << "significantfigs" << "4" << QStringList{"1100 lb., 360000 lb.-in.", "500 lb."};
    QTest::newRow("metric") << "metricunits" << "" << QStringList{"4890 N, 40700 N-m", "2220 N"};
}

void CalculationTest::relabelling_empties_reactions()
{
    QFETCH(QString, item);
    QFETCH(QString, reply);
    QFETCH(QStringList, after);

    Harness h;
    beam* w = h.start();
    set_section(*h.model);
    build(h, w, {"cant 0", "simp 100", "point 1600 50"});
    menu(w, "supreact");
    QCOMPARE(reactions(w), (QStringList{"1100 lb., 360000 lb.-in.", "500 lb."}));

    // Only the figures command asks for a number. The metric row queues nothing, so no unused
    // reply is left waiting.
    if (!reply.isEmpty()) h.prompts.input_replies.push_back(reply);
    menu(w, item.toLatin1().constData());
    QVERIFY(h.prompts.messages.empty());
    // The captions must not stand in the old form beside values in the new one; they come back
    // with the next run.
    QCOMPARE(reactions(w), (QStringList{"", ""}));
    // The other value labels are written again, not emptied.
    QVERIFY(!feature_label(*w, 2, 2)->text().isEmpty());

    menu(w, "supreact");
    QCOMPARE(reactions(w), after);
}

void CalculationTest::full_run_records_its_inputs_data()
{
    QTest::addColumn<bool>("metric");
    QTest::newRow("english") << false;
    QTest::newRow("metric") << true;
}

// Runs with values set by the test and compares the stored copies with the inputs. The greatest
// moment is PL/4: 1000 * 1200 / 4 = 300000 lb-in in English units and 1000 * 100 / 4 = 25000 N-m
// in metric.
void CalculationTest::full_run_records_its_inputs()
{
    QFETCH(bool, metric);

    Harness h;
    beam* w = start(h, metric);
    Model& m = *h.model;
    set_section(m);
    build(h, w, {"simp 0", "simp 100", "point 1000 50"});
    m.resolution = 5000.0f;
    QVERIFY(!m.results_valid);
    menu(w, "runcalc");

    QVERIFY(h.prompts.messages.empty());
    QVERIFY(m.results_valid);
    QCOMPARE(m.result_resolution, 5000.0f);
    // The record keeps the length as a double and the model does not, hence the cast for QCOMPARE.
    QCOMPARE(m.result_beam_length, static_cast<double>(m.beam_length));
    QCOMPARE(m.result_moment_of_inertia, m.moment_of_inertia);
    QCOMPARE(m.result_modulus_of_elasticity, m.modulus_of_elasticity);
    QCOMPARE(m.result_metric, metric);
    // PL/4 at midspan.
    QCOMPARE(m.max_bending_moment, metric ? 25000.0 : 300000.0);
}

void CalculationTest::reactions_only_keeps_the_record()
{
    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    set_section(m);
    build(h, w, {"simp 0", "simp 100", "point 1000 50"});
    menu(w, "supreact");
    // Reactions alone must not mark results as valid, as no full run has filled the record yet.
    QVERIFY(!m.results_valid);

    menu(w, "runcalc");
    QVERIFY(m.results_valid);
    // Taken from the record and not from the inputs, because the inputs are about to change.
    const float resolution = m.result_resolution;
    const float I = m.result_moment_of_inertia;
    const float E = m.result_modulus_of_elasticity;
    const double L = m.result_beam_length;

    // New section and resolution, then reactions only.
    m.resolution = 2000.0f;
    m.moment_of_inertia = 50.0f;
    m.modulus_of_elasticity = 10.0e6f;
    // The loading changes as well as the section, so by the end neither the load nor the inputs
    // match the recorded run.
    build(h, w, {"point 500 10"});
    menu(w, "supreact");

    QVERIFY(h.prompts.messages.empty());
    // results_valid says that a full run has left a record, not that it fits the beam as it is
    // now; the latter is what results_current answers at the end.
    QVERIFY(m.results_valid);
    QCOMPARE(m.result_resolution, resolution);
    QCOMPARE(m.result_moment_of_inertia, I);
    QCOMPARE(m.result_modulus_of_elasticity, E);
    QCOMPARE(m.result_beam_length, L);
    QCOMPARE(m.result_metric, false);
    // Kept, but of another beam.
    QVERIFY(!results_current(m));
}

void CalculationTest::singular_matrix_ends_the_run_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("steps");
    // The support dialog refuses a second support on a place; the model
    // can still be given one.
    const QStringList same = {"simp 50", "simp 50", "point 1000 20"};
    // These beams have enough supports to pass the check before a run, which does not compare
    // places. Two supports at 60 ft give the same equation twice, so the matrix has no inverse and
    // the solver has to stop the run.
    const QStringList three = {"simp 0", "simp 60", "simp 60", "point 1000 20"};
    // A fixed end already holds the deflection at x = 0 at zero, so a simple support there adds an
    // unknown but no new condition.
    const QStringList on_fixed = {"cant 0", "simp 0", "point 1000 20"};
    QTest::newRow("full, two supports at one place") << "runcalc" << same;
    QTest::newRow("reactions, two supports at one place") << "supreact" << same;
    QTest::newRow("full, two of three at one place") << "runcalc" << three;
    QTest::newRow("reactions, two of three at one place") << "supreact" << three;
    QTest::newRow("full, simple support on the fixed end") << "runcalc" << on_fixed;
    QTest::newRow("reactions, simple support on the fixed end") << "supreact" << on_fixed;
}

void CalculationTest::singular_matrix_ends_the_run()
{
    QFETCH(QString, command);
    QFETCH(QStringList, steps);

    Harness h;
    beam* w = h.start();
    set_section(*h.model);
    build(h, w, steps);
    menu(w, command.toLatin1().constData());

    // One message only: neither command may go on after the solver gives up, or report the failure
    // a second time.
    QCOMPARE(h.prompts.texts(), QStringList{singular_text});
    QCOMPARE(h.prompts.messages[0].buttons, MessageButtons::ok);
    QVERIFY(!h.ctx.calc_window);
    QVERIFY(!h.model->results_valid);
    // No reaction may be written from a system without a solution, so the captions stay empty,
    // just as after a refused run.
    QCOMPARE(reactions(w), empty_reactions(w));
}

QTEST_MAIN(CalculationTest)
#include "test_calculation.moc"
