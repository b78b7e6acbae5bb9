// Results belong to the beam on screen: the reaction captions, the
// Calculations Screen, its value dialogs and the report after the beam
// changes, and calculations whose results would not be finite numbers.
// Everything is driven through the windows as a user does.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>

#include "files/Saveload.h"
#include "files/getload.h"
#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "loading/load_info.h"
#include "loading/properties.h"
#include "loading/support_info.h"
#include "model/analysis.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "results/maxvalues.h"
#include "results/momdisplay.h"
#include "results/pointvalues.h"
#include "results/print_info.h"
#include "sections/BeamProp.h"
#include "dialog_helpers.h"
#include "support.h"

namespace {

// Compared whole with the messages shown, so a change of wording in the program must be made here
// too.
const QString too_large = QStringLiteral(
    "The loads or lengths are too large to analyse: a result exceeds the largest number the program can hold.");

// A dialog closed with deleteLater stays a child of its window until this event is delivered. The
// helpers below call this so that findChild does not hand back the closed dialog in place of the
// new one.
void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// setText emits textChanged but not textEdited, so a handler tied to the latter does not run here
// as it would for a user's keys.
void type(QWidget* dialog, const char* box, const QString& text) { must<QLineEdit>(dialog, box)->setText(text); }
// click() does nothing on a disabled button, so a step that depends on the click shows its failure
// later, in the values compared.
void click(QWidget* dialog, const char* button) { must<QAbstractButton>(dialog, button)->click(); }
void menu(QMainWindow* w, const char* item)
{
    QAction* a = w->findChild<QAction*>(QString::fromLatin1(item));
    // qFatal ends the whole test program. QVERIFY would not do in a helper, since it returns only
    // from the function it stands in and the test would carry on.
    if (!a) qFatal("no menu item %s", item);
    a->trigger();
}

// The start-up dialog: an English beam, its length typed in inches.
beam* start_inches(Harness& h, const QString& length)
{
    properties* p = h.open_start();
    click(p, "inch");
    type(p, "Length", length);
    click(p, "Command1");
    // Messages from the start are dropped, so the tests that compare the whole list of prompts see
    // only what their own steps caused.
    h.prompts.clear();
    return h.ctx.main_window;
}

// Beam > Properties, the three boxes typed, Continue.
void section(beam* w, const QString& I, const QString& E, const QString& c)
{
    // Tests call this more than once on the same window. The flush here removes a Beam Properties
    // dialog left from before, and the one at the end removes this one, so the boxes typed belong
    // to the dialog just opened.
    flush_deletes();
    menu(w, "beamproperties");
    auto* d = w->findChild<BeamProp*>();
    if (!d) qFatal("no Beam Properties");
    type(d, "MomOfI", I);
    type(d, "ModE", E);
    type(d, "cdist", c);
    click(d, "Command1");
    flush_deletes();
}

// A point load through its dialog, in lb at a place in inches.
void point_load(beam* w, const QString& P, const QString& x)
{
    menu(w, "addpointload");
    load_info* d = w->point_dialog();
    click(d, "inch");
    type(d, "loadmag", P);
    type(d, "loadloc", x);
    click(d, "Command1");
}

// A support through its dialog: a fixed end (which stands at x = 0 first)
// or a simple support at a place in inches.
void support(beam* w, bool fixed, const QString& x = QString())
{
    menu(w, "addsupport");
    support_info* d = w->support_dialog();
    // A fixed end takes no place, so x is ignored for it; a simple support needs x, as the empty
    // default would be typed into the box.
    if (fixed) {
        click(d, "cantilever");
    } else {
        click(d, "simple");
        click(d, "inch");
        type(d, "suploc", x);
    }
    click(d, "Command1");
}

// The reply is queued, so this has to come before the command that asks for it.
void answer(Harness& h, const QString& reply) { h.prompts.input_replies.push_back(reply); }

// Edit Feature n: a point load's magnitude retyped, Submit.
void edit_point(Harness& h, beam* w, int n, const QString& P)
{
    // Only the magnitude is retyped; place and unit stay as the dialog shows them. Load 2 of the
    // cantilever changed to 1500 still stands at 240 in, which gives 1500 × 240 = 360000 lb.-in.
    // at the wall.
    edit(h, w, n);
    load_info* d = w->point_dialog();
    type(d, "loadmag", P);
    click(d, "Command1");
}

// The 20 ft cantilever with 1000 lb at its tip, its section entered.
beam* cantilever(Harness& h)
{
    // The order fixes the feature numbers the tests use: the support is feature 1, this load
    // feature 2, and a load added later feature 3. The moment at the wall is 1000 × 240 = 240000
    // lb.-in., or 20000 lb.-ft.
    beam* w = start_inches(h, QStringLiteral("240"));
    section(w, QStringLiteral("100"), QStringLiteral("30000000"), QStringLiteral("5"));
    support(w, true);
    point_load(w, QStringLiteral("1000"), QStringLiteral("240"));
    h.prompts.clear();
    return w;
}

// Label 3 of a support carries its reaction. Feature 1 is a support because each beam here gets
// its supports before its loads; once that support is removed, another feature takes the number.
QString reaction(beam* w) { return feature_label(*w, 1, 3)->text(); }

// The eight boxes of Maximum Values, or nothing when it does not open.
QStringList max_texts(Harness& h)
{
    // An empty list means there was no screen or no dialog. Callers that want one text use
    // value(0), which gives an empty string for an empty list where [0] would be out of range.
    momdisplay* d = h.ctx.calc_window;
    if (!d) return {};
    menu(d, "max");
    QPointer<maxvalues> mv = d->findChild<maxvalues*>();
    if (!mv) return {};
    QStringList out;
    // The order is part of the result: four values, then their four places. extreme_beams() reads
    // the moment at index 0 and the deflection at index 2.
    for (const char* name :
         {"maxmo", "maxstr", "maxdef", "maxslope", "locmaxmo", "locmaxstr", "locmaxdef", "locmaxslope"})
        out << must<QLineEdit>(mv, name)->text();
    // The texts are read before this click, since the dialog may be gone after it and the flush.
    click(mv, "Command1");
    flush_deletes();
    return out;
}

// The four boxes of Point Values at a place in inches.
QStringList point_texts(Harness& h, const QString& x)
{
    momdisplay* d = h.ctx.calc_window;
    if (!d) return {};
    menu(d, "point");
    QPointer<pointvalues> pv = d->findChild<pointvalues*>();
    if (!pv) return {};
    // The inch button may be absent, and then the place is typed as it is.
    if (QRadioButton* in = pv->findChild<QRadioButton*>(QStringLiteral("in"))) in->click();
    type(pv, "loc", x);
    // Command2 has to come before the boxes are read, as it works out the values for the place
    // typed; Command1 then ends the dialog.
    click(pv, "Command2");
    QStringList out;
    for (const char* name : {"mom", "str", "def", "slope"}) out << must<QLineEdit>(pv, name)->text();
    click(pv, "Command1");
    flush_deletes();
    return out;
}

// A report printed from the screen that opens it, with the boxes named
// checked where the dialog takes them.
QStringList report(Harness& h, QMainWindow* from, const QStringList& boxes, const QString& location = QString())
{
    flush_deletes();
    // The printer keeps what it was sent, so both lists are emptied to make the lines returned,
    // and the images a caller counts afterwards, those of this report alone.
    h.printer.lines.clear();
    h.printer.images.clear();
    // The two screens have different commands for the same kind of dialog; a window other than the
    // Loading Screen is taken to be the Calculations Screen.
    menu(from, from == h.ctx.main_window ? "printload" : "printcalc");
    QPointer<print_info> d = from->findChild<print_info*>();
    if (!d) qFatal("no Print dialog");
    for (const QString& name : boxes) {
        auto* box = must<QCheckBox>(d, name.toLatin1().constData());
        // A disabled box is passed over without complaint, so a caller naming one gets a report
        // without that part. The click toggles, so it relies on the boxes starting unchecked.
        if (box->isEnabled()) box->click();
    }
    if (!location.isEmpty()) {
        click(d, "inch");
        type(d, "loctext", location);
    }
    click(d, "Command2");
    // The QPointer turns null if printing has already deleted the dialog; otherwise it is closed
    // here so that the next report opens a new one.
    if (d) d->close();
    flush_deletes();
    return h.printer.lines;
}

// Every feature's labels stand on the Loading Screen (a label may start a
// little left of the drawing).
bool labels_on_screen(beam* w)
{
    const Model& m = w->model();
    // Features are numbered from 1 and their labels from 0, so the last feature is feature_count
    // itself.
    for (int k = 1; k <= m.feature_count; ++k)
        for (int j = 0; j < 4; ++j) {
            const QLabel* l = feature_label(*w, k, j);
            const double x = label_left(l), y = label_top(l);
            // Written as the negation of a range so that a NaN coordinate fails too: each
            // comparison with NaN is false, and the whole becomes true. Testing for x <= -2000 or
            // x >= the width would let NaN through.
            if (!(x > -2000 && x < m.work_area_width && y >= 0 && y < m.work_area_height)) {
                qWarning("label %d of feature %d at %g, %g", j, k, x, y);
                return false;
            }
        }
    return true;
}

bool has_reaction_line(const QStringList& lines)
{
    for (const QString& l : lines)
        if (l.contains(QLatin1String("Reaction="))) return true;
    return false;
}

} // namespace

class CurrentResultsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each function and each data row. extreme_beams() reads the texts of all widgets
    // alive, so a window left from the row before would mix its texts into the next.
    void init() { flush_deletes(); }
    void caption_empties_when_the_beam_changes();
    void printed_reactions_belong_to_the_beam();
    void open_screen_follows_the_beam_data();
    void open_screen_follows_the_beam();
    void open_screen_follows_an_opened_file();
    void unchanged_edit_keeps_the_results();
    void overflowing_load_says_so();
    void stopped_run_leaves_no_maximum();
    void conversion_past_a_double_changes_nothing();
    void extreme_beams_data();
    void extreme_beams();
};

void CurrentResultsTest::caption_empties_when_the_beam_changes()
{
    Harness h;
    beam* w = cantilever(h);
    menu(w, "runcalc");
    QCOMPARE(reaction(w), QStringLiteral("1000 lb., 240000 lb.-in."));
    // Going back this way closes the Calculations Screen, so the next change has no open screen to
    // recalculate for and the old reactions must simply vanish. open_screen_follows_the_beam()
    // covers the other case.
    menu(h.ctx.calc_window, "showloading");
    flush_deletes();

    point_load(w, QStringLiteral("500"), QStringLiteral("120"));
    QCOMPARE(reaction(w), QString());
    QVERIFY(!h.model->calc_done);
    menu(w, "supreact");
    // This command works out the reactions without the full results: 1000 + 500 = 1500 lb, and
    // 1000 × 240 + 500 × 120 = 300000 lb.-in.
    QCOMPARE(reaction(w), QStringLiteral("1500 lb., 300000 lb.-in."));

    // A change that only the full results depend on keeps the reactions.
    section(w, QStringLiteral("200"), QStringLiteral("30000000"), QStringLiteral("5"));
    QCOMPARE(reaction(w), QStringLiteral("1500 lb., 300000 lb.-in."));
    QVERIFY(h.prompts.messages.empty());
}

void CurrentResultsTest::printed_reactions_belong_to_the_beam()
{
    Harness h;
    beam* w = cantilever(h);
    menu(w, "runcalc");
    menu(h.ctx.calc_window, "showloading");
    flush_deletes();
    const QStringList before = report(h, w, {"LoadText", "SupReac"});
    // Shows that the report does print reactions while they are current, which gives the check for
    // their absence below its meaning.
    QVERIFY(has_reaction_line(before));

    point_load(w, QStringLiteral("500"), QStringLiteral("120"));
    const QStringList after = report(h, w, {"LoadImage", "LoadText", "SupReac"});
    QVERIFY(!has_reaction_line(after));
    // One line for each of the two loads, so the report was printed and only the reactions are
    // left out.
    QCOMPARE(after.filter(QStringLiteral(" lb., x=")).size(), 2);
    // The printed picture of the Loading Screen carries no reaction either.
    QCOMPARE(h.printer.images.size(), size_t(1));
    QCOMPARE(reaction(w), QString());
    QVERIFY(h.prompts.messages.empty());
}

void CurrentResultsTest::open_screen_follows_the_beam_data()
{
    QTest::addColumn<std::function<void(Harness&, beam*)>>("change");
    QTest::addColumn<QString>("caption");
    // An empty moment stands for a screen that must close. The test then returns before it reads
    // the resolution, so those rows give 0.
    QTest::addColumn<QString>("largest_moment");
    QTest::addColumn<float>("resolution");
    using Change = std::function<void(Harness&, beam*)>;
    // The added load brings 500 × 120 = 60000 lb.-in., making 300000, and 300000 / 12 = 25000
    // lb.-ft. The moment is negative, as the wall holds up a load on the free side.
    QTest::newRow("load added") << Change([](Harness&, beam* w) { point_load(w, "500", "120"); })
                                << QStringLiteral("1500 lb., 300000 lb.-in.") << QStringLiteral("-25000 lb.-ft.")
                                << 10000.0f;
    QTest::newRow("load edited") << Change([](Harness& h, beam* w) { edit_point(h, w, 2, "1500"); })
                                 << QStringLiteral("1500 lb., 360000 lb.-in.") << QStringLiteral("-30000 lb.-ft.")
                                 << 10000.0f;
    QTest::newRow("load removed") << Change([](Harness& h, beam* w) { remove_by_menu(h, w, 2); })
                                  << QStringLiteral("0 lb., 0 lb.-in.") << QStringLiteral("0 lb.-in.") << 10000.0f;
    // The one row that moves the resolution from 10000. The loads are the same, so the reactions
    // and the largest moment must not change with it.
    QTest::newRow("new resolution") << Change([](Harness& h, beam* w) {
        answer(h, "240");
        menu(w, "changerltn");
    }) << QStringLiteral("1000 lb., 240000 lb.-in.")
                                    << QStringLiteral("-20000 lb.-ft.") << 240.0f;
    // The beam no longer passes the calculation's checks: the screen goes.
    QTest::newRow("support removed") << Change([](Harness& h, beam* w) { remove_by_menu(h, w, 1); }) << QString()
                                     << QString() << 0.0f;
    // The reactions of a cantilever do not depend on its section, so the caption stays although
    // the screen closes.
    QTest::newRow("section emptied") << Change([](Harness&, beam* w) { section(w, "0", "30000000", "5"); })
                                     << QStringLiteral("1000 lb., 240000 lb.-in.") << QString() << 0.0f;
    QTest::newRow("reinitialized") << Change([](Harness& h, beam* w) {
        // Not saved first; the length stays.
        h.prompts.replies.push_back(MessageReply::no);
        h.prompts.replies.push_back(MessageReply::no);
        menu(w, "reinitialize");
    }) << QString() << QString() << 0.0f;
}

void CurrentResultsTest::open_screen_follows_the_beam()
{
    // With the Calculations Screen open the user goes back to the Loading
    // Screen and changes the beam: the screen shows the new beam at once,
    // or closes when it can no longer be calculated, and asks nothing.
    QFETCH(std::function<void(Harness&, beam*)>, change);
    QFETCH(QString, caption);
    QFETCH(QString, largest_moment);
    QFETCH(float, resolution);
    Harness h;
    beam* w = cantilever(h);
    menu(w, "runcalc");
    // Held by QPointer so that the test can tell the window being deleted from the context merely
    // dropping its pointer.
    QPointer<momdisplay> screen = h.ctx.calc_window;
    QVERIFY(screen);
    QCOMPARE(max_texts(h).value(0), QStringLiteral("-20000 lb.-ft."));

    // Turned on after the first run, so any drawing recorded comes from the change.
    screen->canvas().set_recording(true);
    change(h, w);
    for (const QString& m : h.prompts.texts())
        QVERIFY2(!m.startsWith(QLatin1String("Enter beam")) && !m.startsWith(QLatin1String("Beam is"))
                     && !m.startsWith(QLatin1String("Add support")),
                 qPrintable(m));
    // Reinitializing leaves no features, and so no label to read. With the support removed,
    // feature 1 is the load, whose reaction label is empty.
    if (w->model().feature_count > 0) QCOMPARE(reaction(w), caption);
    if (largest_moment.isEmpty()) {
        QVERIFY(!h.ctx.calc_window);
        // Closing only schedules the deletion, so the pointer turns null after the flush, not
        // before.
        flush_deletes();
        QVERIFY(!screen);
        QVERIFY(!results_current(*h.model));
        return;
    }
    // The same window must go on; closing it and opening a new one would fail here.
    QCOMPARE(h.ctx.calc_window, screen.data());
    QVERIFY(!screen->canvas().ops().empty());
    QCOMPARE(h.model->result_resolution, resolution);
    QCOMPARE(max_texts(h).value(0), largest_moment);
    // The moment of each of these beams is largest at the wall, x = 0, so the value at that point
    // has to equal the maximum. This checks two dialogs against each other.
    QCOMPARE(point_texts(h, QStringLiteral("0")).value(0), largest_moment);
    const QStringList printed = report(h, screen, {"LoadText", "SupReac", "MaxVal"});
    QVERIFY(printed.contains(QStringLiteral("        Maximum Bending Moment = ") + largest_moment
                             + QStringLiteral(" at x=0 ft.")));
    QVERIFY(has_reaction_line(printed));
}

void CurrentResultsTest::open_screen_follows_an_opened_file()
{
    Harness h;
    // Files are saved in, and later listed from, the directory the test runs in.
    h.model->pref_work_path = QDir::currentPath().toStdString();
    beam* w = cantilever(h);
    auto save_as = [w](const QString& name) {
        flush_deletes();
        menu(w, "saveas");
        auto* save = w->findChild<Saveload*>();
        type(save, "Savename", name);
        click(save, "savebutton");
    };
    // The cantilever with a second load, saved; then the plain one, saved
    // and calculated.
    point_load(w, QStringLiteral("500"), QStringLiteral("120"));
    save_as(QStringLiteral("heavier"));
    // Feature 3 is the 500 lb load just added, so what is left is the plain cantilever under a
    // second file name.
    remove_by_menu(h, w, 3);
    save_as(QStringLiteral("lighter"));
    menu(w, "runcalc");
    QVERIFY(h.ctx.calc_window);
    QCOMPARE(h.ctx.calc_window->windowTitle(), QStringLiteral("Spanlox: Calculations Screen: lighter.lod"));
    QCOMPARE(max_texts(h).value(0), QStringLiteral("-20000 lb.-ft."));
    QCOMPARE(h.prompts.texts(), QStringList());

    menu(w, "openloadcfg");
    auto* open = w->findChild<getload*>();
    auto* list = must<QListWidget>(open, "flist");
    const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("heavier.lod"), Qt::MatchExactly);
    // Guards the front() below, which must not be called on an empty list.
    QCOMPARE(found.size(), 1);
    list->setCurrentItem(found.front());
    click(open, "loadbutton");
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: heavier.lod"));
    // Opening a file counts as a change of beam: the screen stays open and shows the title and
    // results of the new one, 300000 / 12 = 25000 lb.-ft.
    QVERIFY(h.ctx.calc_window);
    QCOMPARE(h.ctx.calc_window->windowTitle(), QStringLiteral("Spanlox: Calculations Screen: heavier.lod"));
    QCOMPARE(max_texts(h).value(0), QStringLiteral("-25000 lb.-ft."));
    QCOMPARE(reaction(w), QStringLiteral("1500 lb., 300000 lb.-in."));
}

void CurrentResultsTest::unchanged_edit_keeps_the_results()
{
    Harness h;
    beam* w = cantilever(h);
    menu(w, "runcalc");
    QPointer<momdisplay> screen = h.ctx.calc_window;
    // Recording starts after the first run, so the empty list below shows that submitting the
    // dialog untouched redrew nothing.
    screen->canvas().set_recording(true);
    answer(h, QStringLiteral("2"));
    menu(w, "editfeature");
    click(w->point_dialog(), "Command1");
    QVERIFY(screen->canvas().ops().empty());
    QCOMPARE(reaction(w), QStringLiteral("1000 lb., 240000 lb.-in."));
    QVERIFY(results_current(*h.model));
}

void CurrentResultsTest::overflowing_load_says_so()
{
    // Every box takes its value; the analysis cannot hold the moment.
    Harness h;
    beam* w = start_inches(h, QStringLiteral("240"));
    section(w, QStringLiteral("100"), QStringLiteral("30000000"), QStringLiteral("5"));
    support(w, true);
    // The load itself fits a double, whose largest value is about 1.8e308, but 1e308 × 240 =
    // 2.4e310 does not. That is why entering it brings no message and the run does.
    point_load(w, QStringLiteral("1e308"), QStringLiteral("240"));
    QCOMPARE(h.prompts.texts(), QStringList());
    menu(w, "runcalc");
    QCOMPARE(h.prompts.texts(), QStringList{too_large});
    QVERIFY(!h.ctx.calc_window);
    QCOMPARE(reaction(w), QString());
    QVERIFY(!h.model->calc_done);
    const QStringList printed = report(h, w, {"LoadText", "SupReac"});
    QVERIFY(!has_reaction_line(printed));
}

void CurrentResultsTest::stopped_run_leaves_no_maximum()
{
    // A beam calculated, then its load made too large: with the screen
    // open the change stops the new run, without the screen the command
    // does; either way no maximum of either beam stays to be read.
    for (bool screen_open : {true, false}) {
        Harness h;
        beam* w = cantilever(h);
        menu(w, "runcalc");
        if (!screen_open) {
            menu(h.ctx.calc_window, "showloading");
            flush_deletes();
        }
        // With the screen open this edit starts the new run by itself. Without it nothing is
        // calculated yet, so no message may appear until runcalc is given below.
        edit_point(h, w, 2, QStringLiteral("1e308"));
        if (!screen_open) {
            QCOMPARE(h.prompts.texts(), QStringList());
            menu(w, "runcalc");
        }
        // One message exactly in both cases: the run that the edit starts must not report twice.
        QCOMPARE(h.prompts.texts(), QStringList{too_large});
        QVERIFY(!h.ctx.calc_window);
        QVERIFY(labels_on_screen(w));
        // The earlier maximum of -20000 lb.-ft. must be out of reach as well, so no dialog may
        // open to show it.
        QCOMPARE(max_texts(h), QStringList());
        QCOMPARE(reaction(w), QString());
        QVERIFY(!results_current(*h.model));
        QVERIFY(!h.model->calc_done);
    }
}

void CurrentResultsTest::conversion_past_a_double_changes_nothing()
{
    // From either screen: the message, the beam as it was, in its units,
    // and the screen still showing it. A load past the largest double once
    // in newtons (the Loading Screen), or a modulus past the largest single
    // once in pascals (the Calculations Screen).
    const QString unconvertible = QStringLiteral(
        "The loads or lengths are too large to convert: a value would exceed the largest number the program can hold.");
    for (bool from_calculations : {false, true}) {
        Harness h;
        beam* w = cantilever(h);
        QMainWindow* screen = w;
        if (!from_calculations) {
            // A pound is about 4.45 N, so 1e308 lb would be 4.45e308 N, past the largest double of
            // about 1.8e308.
            point_load(w, QStringLiteral("1e308"), QStringLiteral("120"));
        } else {
            // 3e38 psi fits a single, whose largest value is about 3.4e38, but one psi is about
            // 6895 Pa and the product, about 2e42, does not.
            section(w, QStringLiteral("100"), QStringLiteral("3e38"), QStringLiteral("5"));
            menu(w, "runcalc");
            QVERIFY2(h.ctx.calc_window, qPrintable(h.prompts.texts().join(QLatin1Char('|'))));
            screen = h.ctx.calc_window;
        }
        h.prompts.clear();
        // The texts are kept before the command and compared after it. From the Loading Screen no
        // screen is open, so the maxima are an empty string both times.
        const QString load = feature_label(*w, 2, 2)->text();
        const QString maxima = max_texts(h).join(QLatin1Char('|'));
        menu(screen, "metricunits");
        QCOMPARE(h.prompts.texts(), QStringList{unconvertible});
        QVERIFY(!h.model->metric);
        QCOMPARE(feature_label(*w, 2, 2)->text(), load);
        QCOMPARE(load, QStringLiteral("1000 lb."));
        QCOMPARE(h.model->modulus_of_elasticity, from_calculations ? 3e38f : 30000000.0f);
        // The command for metric units must stay available, since the beam is still in English
        // units.
        QVERIFY(screen->findChild<QAction*>(QStringLiteral("metricunits"))->isEnabled());
        QCOMPARE(h.ctx.calc_window != nullptr, from_calculations);
        QCOMPARE(max_texts(h).join(QLatin1Char('|')), maxima);
        if (from_calculations) QCOMPARE(reaction(w), QStringLiteral("1000 lb., 240000 lb.-in."));
    }
}

void CurrentResultsTest::extreme_beams_data()
{
    // Beam length and places in inches, the section (I in^4, E psi, c in;
    // single precision), the supports ("fixed" or the simple supports'
    // places) and the point loads (lb at a place). Either the calculation
    // gives finite results, or it stops with the message; a closed form
    // where the beam is one from the textbook.
    QTest::addColumn<QString>("length");
    QTest::addColumn<QStringList>("sect");
    QTest::addColumn<QStringList>("supports");
    QTest::addColumn<QStringList>("loads");
    QTest::addColumn<bool>("finite");
    QTest::addColumn<QString>("largest_moment");
    QTest::addColumn<QString>("largest_deflection");
    const QStringList steel{"100", "30000000", "5"};
    const QStringList fixed{"fixed"};
    // With P = 1000, L = 240, E = 3e7 and I = 100 the deflection is 1000 × 240³ / (3 × 3e9) =
    // 1.536, shown as 1.54 at three figures.
    QTest::newRow("cantilever PL, PL^3/3EI") << "240" << steel << fixed << QStringList{"1000", "240"} << true
                                            << "-20000 lb.-ft." << "-1.54 in.";
    // PL/4 is 1000 × 1200 / 4 = 300000 lb.-in. = 25000 lb.-ft., and PL³/48EI is 1.728e12 / 1.44e11
    // = 12 in.
    QTest::newRow("simple span PL/4, PL^3/48EI") << "1200" << steel << QStringList{"0", "1200"}
                                                << QStringList{"1000", "600"} << true << "25000 lb.-ft."
                                                << "-12 in.";
    QTest::newRow("load 1e308") << "240" << steel << fixed << QStringList{"1e308", "240"} << false << "" << "";
    QTest::newRow("load -1e308") << "240" << steel << fixed << QStringList{"-1e308", "240"} << false << "" << "";
    QTest::newRow("load 1e-308") << "240" << steel << fixed << QStringList{"1e-308", "240"} << true << "" << "";
    QTest::newRow("subnormal load") << "240" << steel << fixed << QStringList{"4.9e-324", "240"} << true << ""
                                    << "";
    // The exact steps take the grid step (1e304 here) to its third power,
    // so only the deflection passes a double.
    QTest::newRow("length 1e308, no load, deflection only") << "1e308" << steel << QStringList{"0", "1e308"}
                                                            << QStringList{} << false << "" << "";
    // Without a load only the grid step matters: 1e60 / 10000 = 1e56, and its third power, 1e168,
    // still fits a double.
    QTest::newRow("length 1e60, no load") << "1e60" << steel << QStringList{"0", "1e60"} << QStringList{}
                                          << true << "0 lb.-in." << "0 in.";
    // The moment, 1 × 1e308, still fits; the deflection grows with the cube of the length and does
    // not.
    QTest::newRow("length 1e308, load at the end") << "1e308" << steel << fixed << QStringList{"1", "1e308"}
                                                   << false << "" << "";
    QTest::newRow("length 1e308, tiny load") << "1e308" << steel << fixed << QStringList{"1e-300", "1e308"}
                                             << false << "" << "";
    QTest::newRow("length 1e-308") << "1e-308" << steel << fixed << QStringList{"1000", "1e-308"} << false << ""
                                   << "";
    QTest::newRow("subnormal length") << "4.9e-324" << steel << fixed << QStringList{"1000", "4.9e-324"} << false
                                      << "" << "";
    QTest::newRow("largest section") << "240" << QStringList{"3e38", "3e38", "3e38"} << fixed
                                     << QStringList{"1000", "240"} << true << "-20000 lb.-ft." << "";
    QTest::newRow("smallest section") << "240" << QStringList{"1.2e-38", "1.2e-38", "1.2e-38"} << fixed
                                       << QStringList{"1000", "240"} << true << "-20000 lb.-ft." << "";
    QTest::newRow("deflection beyond a double") << "240" << QStringList{"1.2e-38", "1.2e-38", "1"} << fixed
                                                << QStringList{"1e290", "240"} << false << "" << "";
    // The moment is 2.4e252, and times c / I = 2.5e76 the stress is 6e328, past a double. The
    // deflection, about 1.3e287, fits.
    QTest::newRow("stress beyond a double") << "240" << QStringList{"1.2e-38", "30000000", "3e38"} << fixed
                                            << QStringList{"1e250", "240"} << false << "" << "";
    QTest::newRow("combined large") << "1e200" << QStringList{"3e38", "3e38", "3e38"}
                                    << QStringList{"0", "1e200"} << QStringList{"1e200", "5e199", "-1e200", "1e200"}
                                    << false << "" << "";
    QTest::newRow("combined large, stress past a double") << "1e150" << QStringList{"3e38", "3e38", "3e38"}
                                    << QStringList{"0", "1e150"} << QStringList{"1e150", "5e149", "-1e150", "1e150"}
                                    << false << "" << "";
    // Only the deflection passes a double: the iteration between the
    // supports asks its question first.
    QTest::newRow("combined large, deflection only") << "1e150" << QStringList{"1", "30000000", "1"}
                                    << QStringList{"0", "1e150"} << QStringList{"1e150", "5e149", "-1e150", "1e150"}
                                    << false << "" << "";
    // The product of load and length, 1e-600, underflows to zero. That is a finite result, so no
    // message is expected.
    QTest::newRow("combined small") << "1e-300" << QStringList{"1.2e-38", "1.2e-38", "1.2e-38"} << fixed
                                    << QStringList{"1e-300", "1e-300"} << true << "" << "";
}

void CurrentResultsTest::extreme_beams()
{
    QFETCH(QString, length);
    QFETCH(QStringList, sect);
    QFETCH(QStringList, supports);
    QFETCH(QStringList, loads);
    QFETCH(bool, finite);
    QFETCH(QString, largest_moment);
    QFETCH(QString, largest_deflection);
    Harness h;
    beam* w = start_inches(h, length);
    section(w, sect[0], sect[1], sect[2]);
    if (supports == QStringList{"fixed"})
        support(w, true);
    else
        for (const QString& x : supports) support(w, false, x);
    // The list holds pairs of magnitude and place, so four entries make two loads and an empty
    // list makes none.
    for (int i = 0; i + 1 < loads.size(); i += 2) point_load(w, loads[i], loads[i + 1]);
    // The dialogs must accept each value, however extreme, so that a message later can come only
    // from the calculation.
    QVERIFY2(h.prompts.messages.empty(), qPrintable(h.prompts.texts().join(QLatin1Char('|'))));

    w->canvas().set_recording(true);
    menu(w, "runcalc");
    QStringList texts;
    if (finite) {
        QVERIFY2(h.prompts.messages.empty(), qPrintable(h.prompts.texts().join(QLatin1Char('|'))));
        QVERIFY(h.ctx.calc_window);
        QVERIFY(!reaction(w).isEmpty());
        // The diagrams drawn again, to read their labels.
        Canvas& c = h.ctx.calc_window->canvas();
        c.set_recording(true);
        // Three significant figures are set before the maxima are read, and the expected texts are
        // written to match: 1.536 appears as -1.54 in.
        answer(h, QStringLiteral("3"));
        menu(h.ctx.calc_window, "changesignificantfigures");
        QVERIFY(!c.ops().empty());
        for (const DrawOp& op : c.ops()) texts << op.text;
        const QStringList maxima = max_texts(h);
        QCOMPARE(maxima.size(), 8);
        if (!largest_moment.isEmpty()) QCOMPARE(maxima[0], largest_moment);
        if (!largest_deflection.isEmpty()) QCOMPARE(maxima[2], largest_deflection);
        texts << maxima << point_texts(h, length);
        texts << report(h, h.ctx.calc_window, {"LoadImage", "LoadText", "SupReac", "CalcImage", "MaxVal", "PtVal",
                                               "BeamProp"},
                        length);
        QVERIFY(has_reaction_line(texts));
    } else {
        QStringList expected{too_large};
        // The row's name decides what is expected: one ending in "deflection only" gets the
        // question about convergence ahead of the message. Renaming such a row breaks the check.
        if (QByteArray(QTest::currentDataTag()).endsWith("deflection only"))
            expected.prepend(QStringLiteral("Solution does not appear to be converging. 100 iterations complete.  "
                                            "Continue for another 100 iterations?"));
        QCOMPARE(h.prompts.texts(), expected);
        QVERIFY(!h.ctx.calc_window);
        QCOMPARE(reaction(w), QString());
        texts << report(h, w, {"LoadText", "SupReac", "BeamProp"});
        QVERIFY(!has_reaction_line(texts));
    }
    QVERIFY(!texts.isEmpty());
    for (const DrawOp& op : w->canvas().ops()) texts << op.text;
    // allWidgets includes hidden windows and controls, so a bad number in a dialog not on show is
    // caught too.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* l = qobject_cast<QLabel*>(widget)) texts << l->text();
        if (auto* e = qobject_cast<QLineEdit*>(widget)) texts << e->text();
        if (widget->isWindow()) texts << widget->windowTitle();
    }
    texts << h.prompts.texts();
    // Finds a word that begins with nan or inf in either case, so "-inf" and "NaN" match and
    // "finance" does not. A caption beginning with a word such as "Information" would match as
    // well.
    static const QRegularExpression not_a_number(QStringLiteral("\\b(nan|inf)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    for (const QString& t : texts) QVERIFY2(!not_a_number.match(t).hasMatch(), qPrintable(t));

    QVERIFY(labels_on_screen(w));
}

QTEST_MAIN(CurrentResultsTest)
#include "test_current_results.moc"
