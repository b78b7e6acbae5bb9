// The printed report: the "Print" dialog driven on the real screens, and
// the exact lines each section prints, read from a recording printer.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "loading/beam.h"
#include "loading/distload_info.h"
#include "loading/load_info.h"
#include "loading/moment_info.h"
#include "loading/properties.h"
#include "loading/support_info.h"
#include "model/model.h"
#include "platform/printer.h"
#include "results/momdisplay.h"
#include "results/print_info.h"
#include "results/report.h"
#include "sections/BeamProp.h"
#include "support.h"

namespace {

// --- What the report should hold, written out --------------------------

QString sp(int n) { return QString(n, QLatin1Char(' ')); }
// Callers add the indent themselves, so the number passed is the count of dashes and not the width
// of the printed line.
QString dashes(int n) { return QString(n, QLatin1Char('-')); }
// The widest line of the report: 4 blanks and 114 dashes, 118 characters in all. The header prints
// it three times.
QString rule() { return sp(4) + dashes(114); }

// Builds the nine lines that open a printed text report. printer_failure cuts exactly nine lines
// off the front to compare with this, so a line added here must be counted there too. An empty
// title still gives a line, made of four blanks, and not an empty string.
QStringList header(const QString& title)
{
    // The program name stands after 43 blanks, and the title after the same 4 blanks as the rules.
    // Blanks typed at either end of the title are part of the line, which only_a_title checks.
    return {QString(), QString(), rule(), sp(43) + QStringLiteral("SPANLOX V2.2 REPORT"), rule(),
            QString(),  sp(4) + title, QString(), rule()};
}

// Uses the short date format of the system locale, so the expected text follows the settings of
// the machine the tests run on and no date pattern is fixed here.
QString today() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

// Two empty lines and the date close the text. They follow the last section directly, whichever
// section that is.
QStringList footer() { return {QString(), QString(), today()}; }

// The five lines that open a section. The heading must come with its own four blanks, while the
// underline gets its indent here. The dash count differs from section to section and is not tied
// to the length of the heading, so each caller passes its own.
QStringList opening(const QString& heading, int rule_dashes)
{
    return {QString(), QString(), heading, sp(4) + dashes(rule_dashes), QString()};
}

// Builds the whole load section from four lists of finished lines, each line already indented by
// eight blanks. An empty list leaves its heading and underline standing, so an empty beam still
// prints all four headings.
QStringList load_section(const QStringList& points, const QStringList& dists, const QStringList& moments,
                         const QStringList& supports)
{
    QStringList out = opening(QStringLiteral("    LOAD CONFIGURATION"), 36);
    // No empty line goes before the first heading because opening() already ends with one. The
    // other three headings each bring their own.
    out << QStringLiteral("        Point Loads") << sp(8) + dashes(18) << points;
    out << QString() << QStringLiteral("        Distributed Loads") << sp(8) + dashes(27) << dists;
    out << QString() << QStringLiteral("        Moments") << sp(8) + dashes(15) << moments;
    out << QString() << QStringLiteral("        Supports") << sp(8) + dashes(16) << supports;
    return out;
}

// Takes four texts in the order moment, stress, deflection, slope. Each is everything after the
// label, with unit and location, such as "999 lb.-in. at x=50 ft.".
QStringList max_section(const QStringList& values)
{
    const QStringList labels = {QStringLiteral("        Maximum Bending Moment = "),
                                QStringLiteral("        Maximum Bending Stress = "),
                                QStringLiteral("        Maximum Deflection = "), QStringLiteral("        Maximum Slope = ")};
    QStringList out = opening(QStringLiteral("    MAXIMUM VALUES"), 29);
    // Labels and values are paired by index, so the list passed in must hold at least four
    // entries.
    for (int i = 0; i < 4; ++i) out << labels[i] + values[i];
    return out;
}

// heading_tail is all that follows "X=", including the unit and the closing parenthesis: "25 in.)"
// gives "VALUES AT A POINT (X=25 in.)". The four values come in the order moment, stress,
// deflection, slope.
QStringList point_section(const QString& heading_tail, const QStringList& values)
{
    // This section is written out in full, but it has the same five opening lines as the others:
    // two empty ones, heading, underline, empty.
    return {QString(),
            QString(),
            QStringLiteral("    VALUES AT A POINT (X=") + heading_tail,
            sp(4) + dashes(46),
            QString(),
            QStringLiteral("        Bending Moment=") + values[0],
            QStringLiteral("        Bending Stress=") + values[1],
            QStringLiteral("        Deflection=") + values[2],
            QStringLiteral("        Slope=") + values[3]};
}

// Puts header and footer around the sections. With an empty body it is the report that a title
// alone produces. A run that prints just images has no text at all, so it is not compared with
// this.
QStringList report(const QString& title, const QStringList& body) { return header(title) + body + footer(); }

// --- Driving the screens ------------------------------------------------

void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Finds a control by type and object name for callers that use the result without a check. qFatal
// ends the whole test program, so a renamed control stops the run with its name instead of
// crashing on a null pointer. The type has to fit the dialog: "met" is a radio button in the
// start-up dialog and a label in the Print dialog.
template <typename T>
T* must(QObject* parent, const char* name)
{
    T* c = child<T>(parent, name);
    if (!c) qFatal("no control named %s", name);
    return c;
}

// Feet and inches are both English units and differ in how the length is typed. The test tables
// store these values as int and cast them back.
enum class Units { feet, inches, metric };

// The start-up dialog with the length typed in its unit. What it tells
// about the preferences file is not the report's business.
beam* start(Harness& h, Units units = Units::feet, const QString& length = QStringLiteral("100"))
{
    properties* p = h.open_start();
    // Feet gets no click, so that case relies on the dialog opening in feet. The empty folder set
    // up in initTestCase is part of what makes this hold.
    if (units == Units::metric) must<QRadioButton>(p, "met")->click();
    if (units == Units::inches) must<QRadioButton>(p, "inch")->click();
    QLineEdit* box = must<QLineEdit>(p, "Length");
    // Typed keys are added to the text already in the box, so it must be emptied first.
    box->clear();
    QTest::keyClicks(box, length);
    must<QPushButton>(p, "Command1")->click();
    // Many tests compare the complete list of messages or require it to be empty, so anything said
    // during start-up has to be dropped here.
    h.prompts.clear();
    return h.ctx.main_window;
}

// Section properties with an exact E I: 3e9 lb-in^2 or 1e8 N-m^2.
void set_section(Model& m)
{
    // The factors are numbers that single precision holds exactly: 100 * 30e6 = 3e9 and 0.5 * 2e8
    // = 1e8. Expected deflections and slopes can then be worked out by hand from E I.
    if (m.metric) {
        m.moment_of_inertia = 0.5f;
        m.modulus_of_elasticity = 2e8f;
        m.fiber_distance = 0.5f;
    } else {
        m.moment_of_inertia = 100.0f;
        m.modulus_of_elasticity = 30e6f;
        m.fiber_distance = 5.0f;
    }
}

double section_ei(const Model& m) { return m.metric ? 1e8 : 3e9; }

// Runs a change to the model between two draw_beam calls, one before and one after it. The change
// need not add anything: support_reactions_box also uses this to move a load and to alter the beam
// length.
void add(beam* w, const std::function<void()>& append)
{
    w->draw_beam(15);
    append();
    w->draw_beam(13);
}

// The reply must be queued before the menu item is triggered. trigger() runs the action at once,
// and its prompt is answered from this queue while the call is still going on.
void answer(Harness& h, const QString& reply) { h.prompts.input_replies.push_back(reply); }

// Tests that pick out grid points call this before solved(), so that the calculation is made with
// the N their point numbers are based on.
void set_resolution(Harness& h, beam* w, const QString& n)
{
    answer(h, n);
    w->menu_item(QStringLiteral("changerltn"))->trigger();
}

// The number of figures affects how values are written and not the results. support_reactions_box
// expects the reactions to stay on offer after it.
void set_sig_figs(Harness& h, beam* w, const QString& n)
{
    answer(h, n);
    w->menu_item(QStringLiteral("significantfigs"))->trigger();
}

// Simple supports at both ends and a load at mid-span, calculated: the
// Calculations Screen is open.
momdisplay* solved(Harness& h, beam* w)
{
    Model& m = *h.model;
    set_section(m);
    // The model holds an English length in inches, so a beam typed as 100 ft gives L = 1200 and
    // its load stands at 600. In metric L is in metres.
    const double L = m.beam_length;
    const char* at = m.metric ? "m" : "in";
    add(w, [&] {
        h.add_support(0, "simp", at);
        h.add_support(L, "simp", at);
        h.add_point(1000, L / 2, at, m.metric ? "N" : "lb");
    });
    // The calculation runs inside this call. The window returned below is null when it did not
    // open, which is why tests wrap solved() in QVERIFY.
    w->menu_item(QStringLiteral("runcalc"))->trigger();
    return h.ctx.calc_window;
}

// Puts the recording printer back to one that accepts and succeeds, and clears what it recorded,
// so that lines of an earlier run cannot pass for those of the next. A test that wants a refusal
// or a failure must set it after this call.
void reset(RecordingPrinter& p)
{
    p.accept = true;
    p.fail = false;
    p.dialogs = 0;
    p.images.clear();
    p.lines.clear();
    p.ended = false;
}

// The Print dialog from the Calculations Screen or from the Loading Screen.
print_info* open_print(Harness& h, bool from_calc)
{
    // A dialog closed earlier may still be waiting for its deferred deletion. Without this,
    // findChild below could return that old dialog instead of the new one.
    flush_deletes();
    if (from_calc) {
        h.ctx.calc_window->menu_item(QStringLiteral("printcalc"))->trigger();
        // The dialog is a child of the window that opened it, so each way in searches its own
        // window. The result is null if no dialog came up, and callers check for that.
        return h.ctx.calc_window->findChild<print_info*>();
    }
    h.ctx.main_window->menu_item(QStringLiteral("printload"))->trigger();
    return h.ctx.main_window->findChild<print_info*>();
}

// What the user chooses in the dialog.
struct Choice {
    // The defaults stand for nothing checked, no title, no location and feet, so a test names just
    // what matters to it: {{"MaxVal"}} clicks a single box.
    Choice(QStringList b = {}, QString t = {}, QString l = {}, bool in = false)
        : boxes(std::move(b)), title(std::move(t)), location(std::move(l)), inches(in)
    {
    }
    // A box may be listed twice, since every entry is a click that toggles it. {"LoadText",
    // "SupReac", "LoadText"} leaves Text off and Support Reactions marked.
    QStringList boxes; // check boxes clicked, in this order
    QString title;
    QString location;
    bool inches; // the "in." option rather than "ft."
};

void choose(print_info* d, const Choice& c)
{
    // The boxes come first because they open up other controls: PtVal enables the location entry
    // and its units, and LoadText can enable SupReac. A disabled control takes neither clicks nor
    // keys.
    for (const QString& box : c.boxes) must<QCheckBox>(d, box.toLatin1().constData())->click();
    if (c.inches) must<QRadioButton>(d, "inch")->click();
    QTest::keyClicks(must<QLineEdit>(d, "loctext"), c.location);
    QTest::keyClicks(must<QLineEdit>(d, "title"), c.title);
}

// The click runs the whole print, printer dialog included, before it returns, so tests can look at
// the printer and the messages straight away.
void press_print(print_info* d) { must<QPushButton>(d, "Command2")->click(); }

// A run that must succeed: what it printed, the dialog gone.
QStringList printed(Harness& h, bool from_calc, const Choice& c)
{
    reset(h.printer);
    // QPointer turns null when the dialog is deleted. That is how this function and many tests
    // tell a closed dialog from one still open.
    QPointer<print_info> d = open_print(h, from_calc);
    // An empty list makes the caller's comparison fail, where going on would use a null dialog.
    if (!d) {
        qWarning("no Print dialog");
        return {};
    }
    choose(d, c);
    press_print(d);
    // QVERIFY returns without a value and so cannot be used in a function that returns the lines.
    // Trouble is written as a warning, and the comparison in the caller decides the test.
    if (!h.prompts.messages.empty()) qWarning("message: %s", qPrintable(h.prompts.texts().join(QLatin1Char('|'))));
    if (!h.printer.ended) qWarning("the document was not ended");
    // The dialog is deleted through the event queue, so d would still be set at this point if the
    // pending deletions were not carried out first.
    flush_deletes();
    if (d) qWarning("the dialog stayed open");
    return h.printer.lines;
}

// The image of a screen: its whole drawing surface.
QImage grab(QMainWindow* w) { return w->findChild<QWidget*>(QStringLiteral("surface"))->grab().toImage(); }

// A printer that logs every operation in the order it came.
class LoggingPrinter : public ReportPrinter {
public:
    // Log and images belong to the test and are held by reference, because the printer itself is
    // handed over to the code that prints and the record has to outlast it.
    LoggingPrinter(QStringList& log, std::vector<QImage>& images) : log_(log), images_(images) {}
    void set_document_name(const QString&) override {}
    // Always accepts, so a run goes on to the printing. Logging the call shows where the dialog
    // comes among the images and lines.
    bool choose(QWidget*) override
    {
        log_ << QStringLiteral("dialog");
        return true;
    }
    void print_image(const QImage& image) override
    {
        log_ << QStringLiteral("image");
        images_.push_back(image);
    }
    // The prefix keeps a printed line apart from the entries for other operations, even if its
    // text were "end" or "image". The test takes it off again with mid(5).
    void print_line(const QString& line) override { log_ << QStringLiteral("line:") + line; }
    bool end_document(QString&) override
    {
        log_ << QStringLiteral("end");
        return true;
    }

private:
    QStringList& log_;
    std::vector<QImage>& images_;
};

// Fills the result grid of a finished run with values that tell the grid
// points apart: point i carries M = 100 i, S = 1000 i, a deflection of
// 0.01 i and a slope of i degrees.
void mark_grid(Model& m)
{
    // Deflections and slopes are stored multiplied by E I, so the values wanted on paper are
    // multiplied by it here.
    const double ei = section_ei(m);
    // N intervals have N + 1 points, counted from 1: with N = 10 the loop fills entries 1 to 11.
    const int points = static_cast<int>(m.result_resolution) + 1;
    for (int i = 1; i <= points; ++i) {
        const auto k = static_cast<size_t>(i);
        m.bending_moment[k] = 100.0 * i;
        m.bending_stress[k] = 1000.0 * i;
        // The report prints a deflection with its sign turned round, hence the minus. For i = 3 in
        // English, -3e9 * 0.01 * 3 = -9e7 is stored and 0.03 in. is printed.
        m.deflection_ei[k] = -ei * 0.01 * i;
        // The factor pi / 180 turns i degrees into radians. Eight decimals of pi are ample here,
        // since the tests that use this grid print at three figures.
        m.slope_ei[k] = ei * i * 3.14159265 / 180.0;
    }
}

} // namespace

// A slot whose name ends in _data fills a table, and Qt Test runs the slot of the same name
// without that ending once for each row. Each test builds its own Harness, so model, windows and
// printer do not carry over from one to the next; the current folder is what they share.
class ReportTest : public QObject {
    Q_OBJECT
private slots:
    // A folder of its own, so no preferences file from elsewhere decides
    // the units a test starts in.
    void initTestCase()
    {
        // If the folder could not be made, this fails and Qt Test runs none of the tests. The
        // change of folder below holds for the whole process.
        QVERIFY(dir_.isValid());
        QVERIFY(QDir::setCurrent(dir_.path()));
    }
    // Qt Test calls this after every test and every table row, so no pending deletion is left for
    // the next one.
    void cleanup() { flush_deletes(); }

    // The dialog.
    void initial_states_data();
    void initial_states();
    void load_mode_disables_the_calculation_boxes();
    void support_reactions_box_data();
    void support_reactions_box();
    void support_reactions_box_keeps_its_mark();
    void location_entry_data();
    void location_entry();
    void nothing_to_print_data();
    void nothing_to_print();
    void no_results_to_print_data();
    void no_results_to_print();
    void printer_dialog_cancelled();
    void printer_failure();
    void cancel_button_prints_nothing();
    void location_check_data();
    void location_check();
    void run_prints_images_then_sections_in_order();
    void only_a_title_data();
    void only_a_title();
    void only_images_data();
    void only_images();

    // The sections.
    void beam_properties_data();
    void beam_properties();
    void load_configuration_of_an_empty_beam();
    void load_configuration_items_data();
    void load_configuration_items();
    void load_configuration_skips_removed_features();
    void load_configuration_reactions_data();
    void load_configuration_reactions();
    void support_added_after_the_run_has_no_reaction();
    void load_configuration_after_unit_conversion();
    void maximum_values_data();
    void maximum_values();
    void point_values_data();
    void point_values();
    void point_values_metric();
    void slope_differs_by_pi_at_many_figures();
    void value_sections_use_the_results_own_inputs();

private:
    // The folder is removed when this object is destroyed, so it has to live as long as the tests
    // and not just through initTestCase.
    QTemporaryDir dir_;
};

// --- The dialog ---------------------------------------------------------

void ReportTest::initial_states_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled"); // the control's own state
    QTest::addColumn<int>("checked");  // -1: no check mark
    QTest::addColumn<bool>("shown");   // the control's own visibility

    // The object name doubles as the row label, so a failure names the control at fault.
    auto row = [](const char* name, const char* caption, bool enabled, int checked, bool shown = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << enabled << checked << shown;
    };
    row("print_info", "Print", true, -1);
    row("Loadframe", "Load Configuration", true, -1);
    row("LoadImage", "Graphic Image", true, 0);
    row("LoadText", "Text", true, 0);
    // Support Reactions is off even though a full calculation has been made, because Text is not
    // checked yet.
    row("SupReac", "Support Reactions", false, 0);
    row("Calcframe", "Calculations", true, -1);
    row("CalcImage", "Graphic Image", true, 0);
    row("MaxVal", "Maximum Values", true, 0);
    row("PtVal", "Values at a Point", true, 0);
    row("locframe", "", false, -1);
    row("loclab", "Location", false, -1);
    row("loctext", "", false, -1);
    // The frame is enabled while the two options in it are not. This is why the table records each
    // control's own state and not the state it takes from its parents.
    row("engframe", "", true, -1);
    row("feet", "ft.", false, 1);
    row("inch", "in.", false, 0);
    // The metre label stays hidden for an English beam. It is a label and not a button here, so it
    // has no check mark to record.
    row("met", "m", false, -1, false);
    row("BeamProp", "Beam Properties", true, 0);
    row("Label1", "Title of Report", true, -1);
    row("title", "", true, -1);
    row("Command2", "Print", true, -1);
    row("Command1", "Cancel", true, -1);
}

void ReportTest::initial_states()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(int, checked);
    QFETCH(bool, shown);

    Harness h;
    beam* w = start(h);
    // The Print dialog is opened from the Calculations Screen below, and that screen exists only
    // after a calculation.
    QVERIFY(solved(h, w));
    print_info* d = open_print(h, true);
    QVERIFY(d);
    // findChild looks among the children, so the row for the dialog itself needs its own branch.
    QWidget* c = name == QLatin1String("print_info") ? d : d->findChild<QWidget*>(name);
    QVERIFY2(c, qPrintable(name));

    // The caption is read in a different way for each kind of widget. A control that is none of
    // these kinds leaves the text empty, and the table expects an empty caption for it.
    QString text;
    if (c == d) text = d->windowTitle();
    else if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(c)) text = g->title();
    else if (auto* l = qobject_cast<QLabel*>(c)) text = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(c)) text = e->text();
    QCOMPARE(text, caption);
    // isEnabledTo with the parent leaves out whatever the parents impose. A plain isEnabled() on
    // the location box would be false because of its disabled frame, whatever the box's own state.
    QCOMPARE(c == d ? d->isEnabled() : c->isEnabledTo(c->parentWidget()), enabled);
    QCOMPARE(!c->isHidden(), shown);
    auto* b = qobject_cast<QAbstractButton*>(c);
    // Push buttons are not checkable, so they count as -1 along with labels, frames and line
    // edits.
    QCOMPARE(b && b->isCheckable() ? int(b->isChecked()) : -1, checked);
}

void ReportTest::load_mode_disables_the_calculation_boxes()
{
    Harness h;
    beam* w = start(h);
    QVERIFY(solved(h, w));
    const QStringList calc_boxes = {"Calcframe", "CalcImage", "MaxVal", "PtVal", "SupReac"};
    const QStringList load_boxes = {"Loadframe", "LoadImage", "LoadText", "BeamProp", "title", "Command2", "Command1"};
    // Asked up to the dialog, a control inside a disabled frame counts as disabled. This is what
    // the user meets, in contrast to the own state that initial_states reads.
    auto enabled = [](print_info* d, const QStringList& names) {
        QList<bool> out;
        for (const QString& n : names) out << must<QWidget>(d, n.toLatin1().constData())->isEnabledTo(d);
        return out;
    };

    QPointer<print_info> d = open_print(h, false);
    QVERIFY(d);
    QCOMPARE(enabled(d, calc_boxes), QList<bool>(5, false));
    QCOMPARE(enabled(d, load_boxes), QList<bool>(7, true));
    // Cancel and the flush get rid of the first dialog, so the second opening below builds a new
    // one.
    must<QPushButton>(d, "Command1")->click();
    flush_deletes();
    QVERIFY(!d);

    // Each opening starts afresh: from the Calculations Screen the boxes
    // are back (SupReac waits for Text).
    d = open_print(h, true);
    QVERIFY(d);
    QCOMPARE(enabled(d, calc_boxes), (QList<bool>{true, true, true, true, false}));
}

namespace {

// What happens to the model between the calculation and the printing.
enum class Since { nothing_run, reactions_only, full_run, load_added, load_moved, feature_removed, length_changed,
                   units_converted, support_added, sig_figs_changed };

} // namespace

// The rule behind the rows: any solution that has reactions will do, but it must belong to the
// model as it is now. A change of loads, supports, length or units ends that, while a change of
// display figures does not.
void ReportTest::support_reactions_box_data()
{
    QTest::addColumn<int>("since");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no calculation yet") << int(Since::nothing_run) << false;
    QTest::newRow("reactions only") << int(Since::reactions_only) << true;
    QTest::newRow("stress and deflection") << int(Since::full_run) << true;
    QTest::newRow("display figures changed") << int(Since::sig_figs_changed) << true;
    QTest::newRow("load added") << int(Since::load_added) << false;
    QTest::newRow("load moved") << int(Since::load_moved) << false;
    QTest::newRow("feature removed") << int(Since::feature_removed) << false;
    QTest::newRow("length changed") << int(Since::length_changed) << false;
    QTest::newRow("units converted") << int(Since::units_converted) << false;
    QTest::newRow("support added") << int(Since::support_added) << false;
}

void ReportTest::support_reactions_box()
{
    QFETCH(int, since);
    QFETCH(bool, enabled);

    Harness h;
    beam* w = start(h);
    Model& m = *h.model;
    set_section(m);
    // Supports at 0 and 1200 in are the two ends of the 100 ft beam, with the load at a quarter of
    // the span.
    add(w, [&] {
        h.add_support(0);
        h.add_support(1200);
        h.add_point(1000, 300);
    });
    const auto s = static_cast<Since>(since);
    // One menu item solves for the reactions alone, the other for stress and deflection too.
    // Either has to be enough for the Support Reactions box.
    if (s == Since::reactions_only) w->menu_item(QStringLiteral("supreact"))->trigger();
    else if (s != Since::nothing_run) w->menu_item(QStringLiteral("runcalc"))->trigger();
    // Back on the Loading Screen: an open Calculations Screen would
    // calculate each change again.
    if (h.ctx.calc_window) h.ctx.calc_window->menu_item(QStringLiteral("showloading"))->trigger();
    switch (s) {
    case Since::load_added: add(w, [&] { h.add_point(10, 600); }); break;
    // Arrays of the model count from 1, so this is the first point load, moved from 300 to 310 in.
    case Since::load_moved: add(w, [&] { m.point_loc[1] = 310.0; }); break;
    case Since::feature_removed:
        answer(h, QStringLiteral("3"));
        w->menu_item(QStringLiteral("removefeature"))->trigger();
        break;
    case Since::length_changed: add(w, [&] { m.beam_length = 1300.0; }); break;
    case Since::units_converted: w->menu_item(QStringLiteral("metricunits"))->trigger(); break;
    case Since::support_added: add(w, [&] { h.add_support(600); }); break;
    case Since::sig_figs_changed: set_sig_figs(h, w, QStringLiteral("4")); break;
    default: break;
    }
    // Neither the calculation nor the change may have raised a message. Otherwise the state of the
    // box below could be the result of something that went wrong.
    QVERIFY2(h.prompts.messages.empty(), qPrintable(h.prompts.texts().join(QLatin1Char('|'))));

    reset(h.printer);
    // Opened from the Loading Screen on purpose: reactions belong to the load configuration and
    // must be on offer there without the Calculations Screen.
    print_info* d = open_print(h, false);
    QVERIFY(d);
    QCheckBox* sup = must<QCheckBox>(d, "SupReac");
    QVERIFY(!sup->isEnabled());
    must<QCheckBox>(d, "LoadText")->click();
    // Checking Text is what brings the box to life, and only if the reactions still fit the model.
    QCOMPARE(sup->isEnabled(), enabled);

    // The user's click counts only when the box takes it.
    sup->click();
    QCOMPARE(sup->isChecked(), enabled);
    press_print(d);
    bool any_reaction = false;
    // "Reaction=" appears just in support lines, so finding it once is proof that reactions were
    // printed.
    for (const QString& line : h.printer.lines) any_reaction = any_reaction || line.contains(QStringLiteral("Reaction="));
    QCOMPARE(any_reaction, enabled);
}

// Clicks Text off and on around a marked Support Reactions box. The mark must survive being
// disabled, yet have no effect on the print while Text is off.
void ReportTest::support_reactions_box_keeps_its_mark()
{
    Harness h;
    beam* w = start(h);
    QVERIFY(solved(h, w));
    print_info* d = open_print(h, false);
    QVERIFY(d);
    QCheckBox* text = must<QCheckBox>(d, "LoadText");
    QCheckBox* sup = must<QCheckBox>(d, "SupReac");
    text->click();
    sup->click();
    QVERIFY(sup->isEnabled() && sup->isChecked());
    text->click();
    QVERIFY(!sup->isEnabled());
    QVERIFY(sup->isChecked());
    text->click();
    QVERIFY(sup->isEnabled() && sup->isChecked());

    // Without Text there is no load configuration at all, reactions or not.
    text->click();
    reset(h.printer);
    // With Text off, the mark on Support Reactions does not count as something to print. The title
    // is there so that the run is not turned down as empty.
    QTest::keyClicks(must<QLineEdit>(d, "title"), QStringLiteral("T"));
    press_print(d);
    QCOMPARE(h.printer.lines, report(QStringLiteral("T"), {}));
}

void ReportTest::location_entry_data()
{
    QTest::addColumn<bool>("metric");
    QTest::newRow("English") << false;
    QTest::newRow("metric") << true;
}

void ReportTest::location_entry()
{
    QFETCH(bool, metric);
    Harness h;
    beam* w = start(h, metric ? Units::metric : Units::feet, QStringLiteral("10"));
    QVERIFY(solved(h, w));
    print_info* d = open_print(h, true);
    QVERIFY(d);
    QWidget* frame = must<QWidget>(d, "locframe");
    QLabel* lab = must<QLabel>(d, "loclab");
    QLineEdit* text = must<QLineEdit>(d, "loctext");
    QWidget* eng = must<QWidget>(d, "engframe");
    QRadioButton* feet = must<QRadioButton>(d, "feet");
    QRadioButton* inch = must<QRadioButton>(d, "inch");
    QLabel* met = must<QLabel>(d, "met");
    // The own state again, so that a label inside a disabled frame is judged by itself.
    auto own = [](QWidget* c) { return c->isEnabledTo(c->parentWidget()); };

    must<QCheckBox>(d, "PtVal")->click();
    QVERIFY(own(frame) && own(lab) && own(text));
    // Exactly one of the two is shown: the choice between feet and inches for an English beam, the
    // metre label for a metric one.
    QCOMPARE(eng->isHidden(), metric);
    QCOMPARE(met->isHidden(), !metric);
    if (metric) {
        QVERIFY(own(met));
        QCOMPARE(met->text(), QStringLiteral("m"));
    } else {
        QVERIFY(own(eng) && own(feet) && own(inch));
        QVERIFY(feet->isChecked());
    }
    QTest::keyClicks(text, QStringLiteral("4"));

    // Unchecking disables the entry and keeps what it shows.
    must<QCheckBox>(d, "PtVal")->click();
    // The controls that are hidden in the current units are checked too, because they are disabled
    // along with the rest.
    for (QWidget* c : std::initializer_list<QWidget*>{text, lab, frame, inch, feet, met}) QVERIFY2(!own(c), qPrintable(c->objectName()));
    QCOMPARE(eng->isHidden(), metric);
    QCOMPARE(met->isHidden(), !metric);
    QCOMPARE(text->text(), QStringLiteral("4"));
}

void ReportTest::nothing_to_print_data()
{
    QTest::addColumn<bool>("support_reactions_only");
    QTest::newRow("nothing checked") << false;
    // Support Reactions alone is no report: Text is off.
    QTest::newRow("only Support Reactions") << true;
}

void ReportTest::nothing_to_print()
{
    QFETCH(bool, support_reactions_only);
    Harness h;
    beam* w = start(h);
    QVERIFY(solved(h, w));
    reset(h.printer);
    QPointer<print_info> d = open_print(h, false);
    QVERIFY(d);
    // Three clicks: Text on, which enables Support Reactions, then Support Reactions on, then Text
    // off again. The mark stays behind on a disabled box.
    if (support_reactions_only) choose(d, {{"LoadText", "SupReac", "LoadText"}});
    press_print(d);
    QCOMPARE(h.prompts.texts(),
             QStringList{"There is nothing to print: check what the report should hold, or give it a title."});
    // The refusal comes before the printer dialog, so the user is not asked for a printer when
    // there is nothing to send to it.
    QCOMPARE(h.printer.dialogs, 0);
    QVERIFY(h.printer.lines.isEmpty());
    QVERIFY(!h.printer.ended);
    flush_deletes();
    // The flush above would have carried out a pending deletion, so this shows that the dialog was
    // left open for another choice.
    QVERIFY(d && d->isVisible());
}

void ReportTest::no_results_to_print_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("Maximum Values") << "MaxVal";
    QTest::newRow("Values at a Point") << "PtVal";
}

void ReportTest::no_results_to_print()
{
    QFETCH(QString, box);
    Harness h;
    beam* w = start(h);
    QVERIFY(solved(h, w));
    // The screens never offer these boxes without results; the guard
    // still keeps stale arrays off paper.
    h.model->results_valid = false;
    reset(h.printer);
    QPointer<print_info> d = open_print(h, true);
    QVERIFY(d);
    // Beam Properties and a title could be printed without results. They are chosen to show that
    // the refusal stops the whole run and that no part of the report is printed.
    choose(d, {{box, "BeamProp"}, "Title", "10"});
    press_print(d);
    QCOMPARE(h.prompts.texts(), QStringList{"There are no results to print. Calculate Stress and Deflection first."});
    QVERIFY(h.printer.lines.isEmpty());
    QVERIFY(h.printer.images.empty());
    QVERIFY(!h.printer.ended);
    flush_deletes();
    QVERIFY(d && d->isVisible());
}

void ReportTest::printer_dialog_cancelled()
{
    Harness h;
    beam* w = start(h);
    QVERIFY(solved(h, w));
    reset(h.printer);
    // Set after reset(), which turns acceptance back on.
    h.printer.accept = false;
    QPointer<print_info> d = open_print(h, true);
    QVERIFY(d);
    // A location that would be refused: Cancel comes first and ends the run.
    choose(d, {{"LoadImage", "BeamProp", "PtVal"}, "Title", "abc"});
    press_print(d);
    QCOMPARE(h.printer.dialogs, 1);
    QVERIFY(h.prompts.messages.empty());
    QVERIFY(h.printer.lines.isEmpty());
    QVERIFY(h.printer.images.empty());
    QVERIFY(!h.printer.ended);
    flush_deletes();
    QVERIFY(d && d->isVisible());
    // The dialog must come back with the choices as they were, so that the user can press Print
    // again.
    QVERIFY(must<QCheckBox>(d, "BeamProp")->isChecked());
    QCOMPARE(must<QLineEdit>(d, "title")->text(), QStringLiteral("Title"));
}

void ReportTest::printer_failure()
{
    Harness h;
    beam* w = start(h);
    QVERIFY(solved(h, w));
    reset(h.printer);
    // Set after reset(), which turns the failure off. The reset before the second try relies on
    // the same thing to let it succeed.
    h.printer.fail = true;
    QPointer<print_info> d = open_print(h, true);
    QVERIFY(d);
    choose(d, {{"BeamProp"}, "Title"});
    press_print(d);
    QCOMPARE(h.prompts.texts(), QStringList{"The report could not be printed: the printer refused the job."});
    flush_deletes();
    QVERIFY(d && d->isVisible());

    // The choices are still there for another try.
    h.prompts.clear();
    reset(h.printer);
    press_print(d);
    QVERIFY(h.prompts.messages.empty());
    QVERIFY(h.printer.ended);
    // Comparing the nine header lines is enough to show that the second try printed. The section
    // itself is checked in beam_properties.
    QCOMPARE(h.printer.lines.mid(0, 9), header(QStringLiteral("Title")));
    flush_deletes();
    QVERIFY(!d);
}

// With boxes and a title already chosen, Cancel must close the dialog without asking for a printer
// or printing a line.
void ReportTest::cancel_button_prints_nothing()
{
    Harness h;
    beam* w = start(h);
    QVERIFY(solved(h, w));
    reset(h.printer);
    QPointer<print_info> d = open_print(h, true);
    QVERIFY(d);
    choose(d, {{"BeamProp", "MaxVal"}, "Title"});
    must<QPushButton>(d, "Command1")->click();
    flush_deletes();
    QVERIFY(!d);
    QCOMPARE(h.printer.dialogs, 0);
    QVERIFY(h.printer.lines.isEmpty());
    QVERIFY(!h.printer.ended);
}

void ReportTest::location_check_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("inches");
    QTest::addColumn<bool>("accepted");

    const int in = int(Units::inches), m = int(Units::metric);
    // Both ends of the beam are allowed. 5 ft is 60 in, just the end, while 5.1 ft is 61.2 in and
    // beyond it. The same number can pass in one unit and fail in the other.
    QTest::newRow("5 ft on 60 in") << in << "60" << "5" << false << true;
    QTest::newRow("5.1 ft on 60 in") << in << "60" << "5.1" << false << false;
    QTest::newRow("60 in on 60 in") << in << "60" << "60" << true << true;
    QTest::newRow("60.5 in on 60 in") << in << "60" << "60.5" << true << false;
    QTest::newRow("0 ft") << in << "60" << "0" << false << true;
    QTest::newRow("negative") << in << "60" << "-0.5" << true << false;
    QTest::newRow("empty") << in << "60" << "" << true << false;
    QTest::newRow("not a number") << in << "60" << "abc" << true << false;
    // The whole entry has to be a number, so a unit typed after it is refused even though 5 ft
    // lies on the beam.
    QTest::newRow("number and unit") << in << "60" << "5 ft" << false << false;
    // The feet and inches options play no part for a metric beam, so the flag stays false and the
    // entry is taken in metres.
    QTest::newRow("2 m on 2 m") << m << "2" << "2" << false << true;
    QTest::newRow("2.01 m on 2 m") << m << "2" << "2.01" << false << false;
}

void ReportTest::location_check()
{
    QFETCH(int, units);
    QFETCH(QString, length);
    QFETCH(QString, typed);
    QFETCH(bool, inches);
    QFETCH(bool, accepted);

    Harness h;
    beam* w = start(h, static_cast<Units>(units), length);
    QVERIFY(solved(h, w));
    reset(h.printer);
    QPointer<print_info> d = open_print(h, true);
    QVERIFY(d);
    choose(d, {{"PtVal"}, QString(), typed, inches});
    press_print(d);
    // The printer dialog comes first, whatever the location.
    QCOMPARE(h.printer.dialogs, 1);
    // An accepted location ends with the dialog gone. The rest of the test is for refused ones,
    // where the dialog stays and nothing is printed.
    if (accepted) {
        QVERIFY(h.prompts.messages.empty());
        QVERIFY(h.printer.ended);
        flush_deletes();
        QVERIFY(!d);
        return;
    }
    QCOMPARE(h.prompts.texts(), QStringList{"Invalid value in 'Location' text box."});
    QVERIFY(h.printer.lines.isEmpty());
    QVERIFY(!h.printer.ended);
    flush_deletes();
    QVERIFY(d && d->isVisible());
    // The entry is left as typed, so the user can correct it instead of starting again.
    QCOMPARE(must<QLineEdit>(d, "loctext")->text(), typed);
    QVERIFY(must<QCheckBox>(d, "PtVal")->isChecked());
    // And the printer dialog shows again at the next Print.
    press_print(d);
    // The count is 2 because the printer was not reset in between: one dialog for each press of
    // Print.
    QCOMPARE(h.printer.dialogs, 2);
}

void ReportTest::run_prints_images_then_sections_in_order()
{
    Harness h;
    beam* w = start(h);
    QVERIFY(solved(h, w));
    QStringList log;
    std::vector<QImage> images;
    // The recording printer keeps images and lines in separate lists, which cannot show how they
    // follow one another. For this test a printer with one common log takes its place.
    h.ctx.make_printer = [&log, &images] { return std::make_unique<LoggingPrinter>(log, images); };
    QPointer<print_info> d = open_print(h, true);
    QVERIFY(d);
    // Clicked in the reverse of the printed order.
    choose(d, {{"PtVal", "MaxVal", "LoadText", "BeamProp", "CalcImage", "LoadImage"}, "Order", "50"});
    press_print(d);
    QVERIFY(h.prompts.messages.empty());
    flush_deletes();
    QVERIFY(!d);

    // The two images come right after the printer dialog and before any text, and the document is
    // ended last.
    QCOMPARE(log.mid(0, 3), (QStringList{"dialog", "image", "image"}));
    QCOMPARE(log.last(), QStringLiteral("end"));
    QCOMPARE(images.size(), size_t(2));
    // The Loading Screen comes first although its box was clicked last. The comparison takes a
    // fresh picture of each screen and needs both to look as they did during the print.
    QCOMPARE(images[0], grab(w));
    QCOMPARE(images[1], grab(h.ctx.calc_window));
    // Without this, two equal pictures would hide a mix-up of the screens.
    QVERIFY(images[0] != images[1]);

    QStringList lines;
    // Leaves out the three entries at the front and "end" at the back, hence the size less 4.
    // Whatever remains must be a text line.
    for (const QString& entry : log.mid(3, log.size() - 4)) {
        QVERIFY2(entry.startsWith(QLatin1String("line:")), qPrintable(entry));
        lines << entry.mid(5);
    }
    // Each section's own lines are checked in the tests below; here they
    // come from the builders, and the order is the point.
    QStringList expected = header(QStringLiteral("Order"));
    expected << beam_properties_lines(*h.model) << load_configuration_lines(*h.model, false)
             << maximum_values_lines(*h.model) << point_values_lines(*h.model, QStringLiteral("50"), true) << footer();
    QCOMPARE(lines, expected);
    // Picks out the lines with exactly four blanks and then a capital letter. Underlines have a
    // dash in that place, and entries and the program name are indented further, so what remains
    // is the title and the section headings.
    QStringList headings;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("    ")) && line.size() > 4 && line[4].isUpper()) headings << line.trimmed();
    QCOMPARE(headings, (QStringList{"Order", "BEAM PROPERTIES", "LOAD CONFIGURATION", "MAXIMUM VALUES",
                                    "VALUES AT A POINT (X=50 ft.)"}));
}

void ReportTest::only_a_title_data()
{
    QTest::addColumn<QString>("title");
    // The title is neither trimmed nor padded, and a single character is enough to make a report.
    QTest::newRow("plain") << "Bridge 7";
    QTest::newRow("blanks kept") << "  two  blanks  ";
    QTest::newRow("one character") << "x";
}

void ReportTest::only_a_title()
{
    QFETCH(QString, title);
    Harness h;
    // No calculation is made: a title can be printed from the Loading Screen with nothing entered
    // on the beam.
    start(h);
    const QStringList lines = printed(h, false, {{}, title});
    QCOMPARE(lines, header(title) + footer());
    QVERIFY(h.printer.images.empty());
}

void ReportTest::only_images_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("windows");
    QTest::newRow("Loading Screen") << QStringList{"LoadImage"} << QStringList{"beam"};
    QTest::newRow("Calculations Screen") << QStringList{"CalcImage"} << QStringList{"momdisplay"};
    // Clicked in the other order than expected on paper, since the Loading Screen is printed first
    // whatever the order of the clicks.
    QTest::newRow("both") << QStringList{"CalcImage", "LoadImage"} << QStringList{"beam", "momdisplay"};
}

void ReportTest::only_images()
{
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, windows);
    Harness h;
    beam* w = start(h);
    QVERIFY(solved(h, w));
    const QStringList lines = printed(h, true, {boxes});
    // Images alone bring no header, title line or date, so the list is empty and not just short.
    QVERIFY(lines.isEmpty());
    QCOMPARE(h.printer.images.size(), size_t(windows.size()));
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // The cast gives both branches of the conditional one type, since beam and momdisplay are
        // different window classes.
        QMainWindow* from = windows[i] == QLatin1String("beam") ? static_cast<QMainWindow*>(w) : h.ctx.calc_window;
        QCOMPARE(h.printer.images[size_t(i)], grab(from));
    }
}

// --- BEAM PROPERTIES ----------------------------------------------------

void ReportTest::beam_properties_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("figures");
    QTest::addColumn<QStringList>("entries"); // I, E, c in the dialog's units
    QTest::addColumn<QStringList>("values");  // the four numbers with their units

    const int ft = int(Units::feet), in = int(Units::inches), m = int(Units::metric);
    QTest::newRow("English in feet") << ft << "100" << "3" << QStringList{"300", "29000000", "6"}
                                     << QStringList{"100 ft.", "300 in^4", "29000000 psi", "6 in."};
    // Shown in inches on the screens, printed in feet.
    QTest::newRow("English 30 in") << in << "30" << "3" << QStringList{"300", "29000000", "6"}
                                   << QStringList{"2.5 ft.", "300 in^4", "29000000 psi", "6 in."};
    // In English the length is rounded to the chosen figures like the rest: 12.3456 ft becomes
    // 12.3. A large value keeps its size with zeros and has no exponent: 29123456 becomes
    // 29100000.
    QTest::newRow("English rounded") << ft << "12.3456" << "3" << QStringList{"123.45", "29123456", "6.789"}
                                     << QStringList{"12.3 ft.", "123 in^4", "29100000 psi", "6.79 in."};
    // Single-precision I and c written with the digits they were typed with.
    QTest::newRow("English, 10 figures") << ft << "100" << "10" << QStringList{"12.3", "29000000", "0.1"}
                                         << QStringList{"100 ft.", "12.3 in^4", "29000000 psi", "0.1 in."};
    // The modulus is typed and printed in different units: 0.5 in the dialog is 500 MPa on paper.
    // The other entries keep the unit they were typed in.
    QTest::newRow("metric") << m << "2.54" << "3" << QStringList{"8500000", "0.5", "150"}
                            << QStringList{"2.54 m", "8500000 mm^4", "500 MPa", "150 mm"};
    // The length is never rounded; the rest is.
    QTest::newRow("metric, 2 figures") << m << "2.54" << "2" << QStringList{"8530000", "0.5", "153"}
                                       << QStringList{"2.54 m", "8500000 mm^4", "500 MPa", "150 mm"};
    // The metric products are doubles of the single-precision values.
    QTest::newRow("metric, 10 figures") << m << "2.54" << "10" << QStringList{"8500000", "0.5", "150"}
                                        << QStringList{"2.54 m", "8500000.149 mm^4", "500 MPa", "150.000006 mm"};
}

void ReportTest::beam_properties()
{
    QFETCH(int, units);
    QFETCH(QString, length);
    QFETCH(QString, figures);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, values);

    Harness h;
    beam* w = start(h, static_cast<Units>(units), length);
    // Set before the dialog is filled in, so that the same figures are in force when the report is
    // printed.
    set_sig_figs(h, w, figures);
    w->menu_item(QStringLiteral("beamproperties"))->trigger();
    auto* dialog = w->findChild<BeamProp*>();
    QVERIFY(dialog);
    // The order matches the entries column: I, E, c.
    const char* boxes[] = {"MomOfI", "ModE", "cdist"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = must<QLineEdit>(dialog, boxes[i]);
        box->clear();
        QTest::keyClicks(box, entries[i]);
    }
    must<QPushButton>(dialog, "Command1")->click();
    QVERIFY(h.prompts.messages.empty());

    QStringList expected = opening(QStringLiteral("    BEAM PROPERTIES"), 31);
    expected << QStringLiteral("        Beam Length = ") + values[0]
             << QStringLiteral("        Moment of Inertia = ") + values[1]
             << QStringLiteral("        Modulus of Elasticity = ") + values[2]
             << QStringLiteral("        Distance From Neutral Axis to Furthest Fiber = ") + values[3];
    // Beam properties need no results, so the report is printed straight from the Loading Screen.
    // No title is given, so the header's title line is four blanks.
    const QStringList lines = printed(h, false, {{"BeamProp"}});
    QCOMPARE(lines, report(QString(), expected));
}

// --- LOAD CONFIGURATION -------------------------------------------------

void ReportTest::load_configuration_of_an_empty_beam()
{
    Harness h;
    start(h);
    // With nothing on the beam, the four headings and their underlines are printed with no entries
    // between them.
    QCOMPARE(printed(h, false, {{"LoadText"}}), report(QString(), load_section({}, {}, {}, {})));
}

void ReportTest::load_configuration_items_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("options"); // clicked in the feature dialog
    QTest::addColumn<QStringList>("entries"); // box=text
    QTest::addColumn<int>("kind");            // 0 point, 1 distributed, 2 moment, 3 support
    QTest::addColumn<QString>("line");

    // Adds the eight blanks that each entry starts with, so the rows hold just the text after
    // them.
    auto row = [](const char* name, bool metric, const char* menu, QStringList options, QStringList entries, int kind,
                  const char* line) {
        QTest::newRow(name) << metric << QString::fromLatin1(menu) << options << entries << kind
                            << sp(8) + QString::fromLatin1(line);
    };
    const char* pt = "addpointload";
    const char* di = "adddistload";
    const char* mo = "addmoment";
    const char* su = "addsupport";
    row("point lb ft", false, pt, {"feet"}, {"loadmag=1000", "loadloc=25"}, 0, "1000 lb., x=25 ft.");
    row("point lb in", false, pt, {"inch"}, {"loadmag=250", "loadloc=30"}, 0, "250 lb., x=30 in.");
    // Both the load and its location are rounded to three figures: 1234.5 becomes 1230 and 33.333
    // becomes 33.3.
    row("point rounded", false, pt, {"feet"}, {"loadmag=1234.5", "loadloc=33.333"}, 0, "1230 lb., x=33.3 ft.");
    row("dist lb/ft ft", false, di, {"pf", "feet"}, {"loadstart=0", "loadend=10", "loadmag0=0", "loadmag1=50"}, 1,
        "Start=0 lb./ft., x=0 ft.; End=50 lb./ft., x=10 ft.");
    row("dist lb/in in", false, di, {"pi", "inch"}, {"loadstart=12", "loadend=60", "loadmag0=5", "loadmag1=2.5"}, 1,
        "Start=5 lb./in., x=12 in.; End=2.5 lb./in., x=60 in.");
    row("moment lb-ft ft", false, mo, {"pf", "feet"}, {"loadmag=1000", "loadloc=50"}, 2, "1000 lb.-ft., x=50 ft.");
    row("moment lb-in in", false, mo, {"pi", "inch"}, {"loadmag=-500", "loadloc=6"}, 2, "-500 lb.-in., x=6 in.");
    row("simple support ft", false, su, {"simple", "feet"}, {"suploc=40"}, 3, "Simple support; 40 ft.");
    row("simple support in", false, su, {"simple", "inch"}, {"suploc=30"}, 3, "Simple support; 30 in.");
    // A cantilever is entered without a location and is printed at 0, in the unit of the beam.
    row("cantilever English", false, su, {"cantilever"}, {}, 3, "Cantilever support; 0 ft.");
    row("point N", true, pt, {"N"}, {"loadmag=150", "loadloc=2"}, 0, "150 N, x=2 m");
    row("point kg", true, pt, {"kg"}, {"loadmag=10", "loadloc=2.5"}, 0, "10 kg, x=2.5 m");
    row("dist N/m", true, di, {"N"}, {"loadstart=0", "loadend=4", "loadmag0=100", "loadmag1=200"}, 1,
        "Start=100 N/m, x=0 m; End=200 N/m, x=4 m");
    row("dist kg/m", true, di, {"kg"}, {"loadstart=1", "loadend=3", "loadmag0=20", "loadmag1=0"}, 1,
        "Start=20 kg/m, x=1 m; End=0 kg/m, x=3 m");
    row("moment N-m", true, mo, {"N"}, {"loadmag=300", "loadloc=5"}, 2, "300 N-m, x=5 m");
    row("moment kg-m", true, mo, {"kg"}, {"loadmag=40", "loadloc=7.5"}, 2, "40 kg-m, x=7.5 m");
    row("simple support metric", true, su, {"simple"}, {"suploc=3"}, 3, "Simple support; 3 m");
    row("cantilever metric", true, su, {"cantilever"}, {}, 3, "Cantilever support; 0 m");
}

void ReportTest::load_configuration_items()
{
    QFETCH(bool, metric);
    QFETCH(QString, menu);
    QFETCH(QStringList, options);
    QFETCH(QStringList, entries);
    QFETCH(int, kind);
    QFETCH(QString, line);

    Harness h;
    beam* w = start(h, metric ? Units::metric : Units::feet, QStringLiteral("100"));
    w->menu_item(menu)->trigger();
    // Each menu item opens its own dialog, so the kind chooses both the window to fill in and the
    // list in which the line is expected.
    QDialog* d = nullptr;
    switch (kind) {
    case 0: d = w->point_dialog(); break;
    case 1: d = w->dist_dialog(); break;
    case 2: d = w->moment_dialog(); break;
    default: d = w->support_dialog(); break;
    }
    QVERIFY(d);
    // The options are clicked before the boxes are filled in, so the numbers are typed with their
    // units already chosen.
    for (const QString& o : options) must<QRadioButton>(d, o.toLatin1().constData())->click();
    for (const QString& e : entries) {
        const QStringList parts = e.split(QLatin1Char('='));
        QLineEdit* box = must<QLineEdit>(d, parts[0].toLatin1().constData());
        box->clear();
        QTest::keyClicks(box, parts[1]);
    }
    must<QPushButton>(d, "Command1")->click();
    QVERIFY2(h.prompts.messages.empty(), qPrintable(h.prompts.texts().join(QLatin1Char('|'))));

    // One list holds the line and the other three stay empty, so an item printed under a wrong
    // heading fails the test as well.
    QList<QStringList> items(4);
    items[kind] << line;
    QCOMPARE(printed(h, false, {{"LoadText"}}), report(QString(), load_section(items[0], items[1], items[2], items[3])));
}

void ReportTest::load_configuration_skips_removed_features()
{
    Harness h;
    beam* w = start(h);
    add(w, [&] {
        h.add_point(100, 120);                // 1
        h.add_point(200, 240);                // 2
        h.add_point(300, 360);                // 3
        h.add_dist(0, 120, 1, 2);             // 4
        h.add_dist(120, 240, 3, 4);           // 5
        // Location and unit label are separate: 600 is in inches, and "ft" makes it print as 50
        // ft. The moment of 1000 keeps lb.-in. because of "pi".
        h.add_moment(1000, 600, "ft", "pi");  // 6
        h.add_moment(2000, 720, "ft", "pi");  // 7
        h.add_support(0);                     // 8
        h.add_support(600);                   // 9
        h.add_support(1200);                  // 10
    });
    // Removing a feature does not renumber the others. After 2 is gone, 5 is still the second
    // distributed load, 7 the second moment and 9 the middle support, as the expected lines show.
    for (const char* feature : {"2", "5", "7", "9"}) {
        answer(h, QString::fromLatin1(feature));
        w->menu_item(QStringLiteral("removefeature"))->trigger();
    }
    QVERIFY(h.prompts.messages.empty());
    const QStringList expected = load_section(
        {sp(8) + "100 lb., x=10 ft.", sp(8) + "300 lb., x=30 ft."},
        {sp(8) + "Start=1 lb./in., x=0 ft.; End=2 lb./in., x=10 ft."}, {sp(8) + "1000 lb.-in., x=50 ft."},
        {sp(8) + "Simple support; 0 ft.", sp(8) + "Simple support; 100 ft."});
    QCOMPARE(printed(h, false, {{"LoadText"}}), report(QString(), expected));
}

namespace {

// A model whose reactions are printed, with the lines it should print.
struct ReactionCase {
    // The length is 100 in the case's unit, so the builders place the right end at 1200 for feet
    // and at 100 for metres.
    Units units;
    std::function<void(Harness&)> build;
    // Finished lines in the order the items were entered. The support lines hold the reactions,
    // and the test cuts those off to get the lines of a report without them.
    QStringList points, dists, moments, supports;
};

// Built once on first use and kept until the program ends, so a reference to a case stays valid
// for the whole test.
const std::vector<ReactionCase>& reaction_cases()
{
    static const std::vector<ReactionCase> cases = {
        // Entered right end first: listed (1200, 0), R = 250 and 750.
        {Units::feet,
         [](Harness& h) {
             // Moments about the left end: 1000 * 300 / 1200 = 250 lb on the right, which leaves
             // 750 lb on the left. Entering the right end first shows that each reaction stays
             // with its own support.
             h.add_support(1200);
             h.add_support(0);
             h.add_point(1000, 300);
         },
         {sp(8) + "1000 lb., x=25 ft."},
         {},
         {},
         {sp(8) + "Simple support; 100 ft., Reaction=250 lb.", sp(8) + "Simple support; 0 ft., Reaction=750 lb."}},
        // Propped cantilever under a central load: 11P/16, 5P/16, 3PL/16.
        {Units::feet,
         [](Harness& h) {
             // With P = 1600 lb and L = 1200 in: 11P/16 = 1100 and 5P/16 = 500, which add up to P,
             // and 3PL/16 = 360000 lb-in at the wall. The moment is printed for the cantilever
             // alone.
             h.add_support(1200);
             h.add_support(0, "cant", "");
             h.add_point(1600, 600);
         },
         {sp(8) + "1600 lb., x=50 ft."},
         {},
         {},
         {sp(8) + "Simple support; 100 ft., Reaction=500 lb.",
          sp(8) + "Cantilever support; 0 ft., Reaction=1100 lb., 360000 lb.-in."}},
        // Fixed ends and a middle prop under w = 1 lb/in: two fixed spans
        // of L/2, wL/4 at each end, wL/2 in the middle, end moments wL^2/48.
        {Units::feet,
         [](Harness& h) {
             // By symmetry the beam is level over the middle support, so each half acts as a fixed
             // span. With L = 1200 this gives 300 lb at each end, 600 lb in the middle and 1440000
             // / 48 = 30000 lb-in. The two end moments are equal and of opposite sign.
             h.add_support(0, "cant", "");
             h.add_support(1200, "cant", "");
             h.add_support(600);
             h.add_dist(0, 1200, 1, 1);
         },
         {},
         {sp(8) + "Start=1 lb./in., x=0 ft.; End=1 lb./in., x=100 ft."},
         {},
         {sp(8) + "Cantilever support; 0 ft., Reaction=300 lb., 30000 lb.-in.",
          sp(8) + "Cantilever support; 100 ft., Reaction=300 lb., -30000 lb.-in.",
          sp(8) + "Simple support; 50 ft., Reaction=600 lb."}},
        {Units::metric,
         [](Harness& h) {
             // The load stands at a quarter of the 100 m span, so the nearer support takes three
             // quarters of it: 750 N, against 250 N at the far end.
             h.add_support(0, "simp", "m");
             h.add_support(100, "simp", "m");
             h.add_point(1000, 25, "m", "N");
         },
         {sp(8) + "1000 N, x=25 m"},
         {},
         {},
         {sp(8) + "Simple support; 0 m, Reaction=750 N", sp(8) + "Simple support; 100 m, Reaction=250 N"}},
        // Fixed at 0, P at 10 m: the wall carries P and P a.
        {Units::metric,
         [](Harness& h) {
             // There is no other support, so the wall takes the whole 100 N and a moment of 100 *
             // 10 = 1000 N-m.
             h.add_support(0, "cant", "");
             h.add_point(100, 10, "m", "N");
         },
         {sp(8) + "100 N, x=10 m"},
         {},
         {},
         {sp(8) + "Cantilever support; 0 m, Reaction=100 N, 1000 N-m"}},
    };
    return cases;
}

} // namespace

void ReportTest::load_configuration_reactions_data()
{
    QTest::addColumn<int>("index");
    // The numbers are positions in reaction_cases(), so a case put in between shifts the ones
    // after it.
    QTest::newRow("no cantilever") << 0;
    QTest::newRow("one cantilever") << 1;
    QTest::newRow("two cantilevers") << 2;
    QTest::newRow("no cantilever, metric") << 3;
    QTest::newRow("one cantilever, metric") << 4;
}

void ReportTest::load_configuration_reactions()
{
    QFETCH(int, index);
    const ReactionCase& c = reaction_cases()[size_t(index)];
    Harness h;
    beam* w = start(h, c.units, QStringLiteral("100"));
    set_section(*h.model);
    add(w, [&] { c.build(h); });
    w->menu_item(QStringLiteral("runcalc"))->trigger();
    QVERIFY2(h.prompts.messages.empty(), qPrintable(h.prompts.texts().join(QLatin1Char('|'))));

    const QStringList expected = load_section(c.points, c.dists, c.moments, c.supports);
    QCOMPARE(printed(h, true, {{"LoadText", "SupReac"}}), report(QString(), expected));

    // Without the box, each support line ends with its location.
    QStringList bare;
    // "Simple support; 100 ft., Reaction=250 lb." is cut before the comma and becomes "Simple
    // support; 100 ft.".
    for (const QString& s : c.supports) bare << s.left(s.indexOf(QLatin1String(", Reaction=")));
    // This print opens a new dialog with its boxes cleared, so the Support Reactions mark of the
    // first print has no influence.
    QCOMPARE(printed(h, true, {{"LoadText"}}), report(QString(), load_section(c.points, c.dists, c.moments, bare)));
}

void ReportTest::support_added_after_the_run_has_no_reaction()
{
    Harness h;
    beam* w = start(h);
    set_section(*h.model);
    add(w, [&] { reaction_cases()[0].build(h); });
    w->menu_item(QStringLiteral("runcalc"))->trigger();
    // The support comes after the calculation, so the solution knows two supports and the model
    // has three.
    add(w, [&] { h.add_support(600); });

    // The dialog does not offer the reactions of another model.
    reset(h.printer);
    print_info* d = open_print(h, true);
    QVERIFY(d);
    must<QCheckBox>(d, "LoadText")->click();
    QVERIFY(!must<QCheckBox>(d, "SupReac")->isEnabled());
    press_print(d);
    const QStringList points = {sp(8) + "1000 lb., x=25 ft."};
    // Neither the new support nor the two old ones show a reaction, since the last solution
    // belongs to the beam without the middle support.
    QCOMPARE(h.printer.lines,
             report(QString(), load_section(points, {}, {},
                                            {sp(8) + "Simple support; 100 ft.", sp(8) + "Simple support; 0 ft.",
                                             sp(8) + "Simple support; 50 ft."})));

    // Asked for the reactions anyway, the new support has none in the
    // last solution.
    QCOMPARE(load_configuration_lines(*h.model, true),
             load_section(points, {}, {},
                          {sp(8) + "Simple support; 100 ft., Reaction=250 lb.",
                           sp(8) + "Simple support; 0 ft., Reaction=750 lb.", sp(8) + "Simple support; 50 ft."}));
}

void ReportTest::load_configuration_after_unit_conversion()
{
    Harness h;
    beam* w = start(h);
    add(w, [&] {
        h.add_point(1000, 300, "ft", "lb");
        // The load is held in lb/in, so 50 lb/ft is passed as 50 / 12. That is 4.1667 lb/in, the
        // 4.17 seen after the conversion back.
        h.add_dist(0, 120, 0, 50.0 / 12.0, "ft", "pf");
        h.add_moment(12000, 600, "ft", "pf");
        h.add_support(0, "cant", "");
        h.add_support(1200, "simp", "ft");
    });
    // 1000 lb is 4448 N and prints as 4450. 50 lb/ft is 729.7 N/m and prints as 730. 12000 lb-in
    // is 1356 N-m and prints as 1360. The locations become metres, such as 600 in to 15.24 m,
    // printed as 15.2.
    w->menu_item(QStringLiteral("metricunits"))->trigger();
    QCOMPARE(printed(h, false, {{"LoadText"}}),
             report(QString(), load_section({sp(8) + "4450 N, x=7.62 m"},
                                            {sp(8) + "Start=0 N/m, x=0 m; End=730 N/m, x=3.05 m"},
                                            {sp(8) + "1360 N-m, x=15.2 m"},
                                            {sp(8) + "Cantilever support; 0 m", sp(8) + "Simple support; 30.5 m"})));

    // Back in English every item is in inches, lb/in and lb-in.
    w->menu_item(QStringLiteral("englishunits"))->trigger();
    // The way back starts from the stored values and not from the printed ones: the rounded 15.2 m
    // would give 598 in, not 600. The feet labels chosen at entry do not return.
    QCOMPARE(printed(h, false, {{"LoadText"}}),
             report(QString(), load_section({sp(8) + "1000 lb., x=300 in."},
                                            {sp(8) + "Start=0 lb./in., x=0 in.; End=4.17 lb./in., x=120 in."},
                                            {sp(8) + "12000 lb.-in., x=600 in."},
                                            {sp(8) + "Cantilever support; 0 in.", sp(8) + "Simple support; 1200 in."})));
}

// --- MAXIMUM VALUES and VALUES AT A POINT ------------------------------

void ReportTest::maximum_values_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QList<double>>("maxima"); // M, S, D (E I deflection), theta (E I slope)
    QTest::addColumn<QList<double>>("where");  // their locations
    QTest::addColumn<QStringList>("texts");    // the four lines after their labels

    const int ft = int(Units::feet), in = int(Units::inches), m = int(Units::metric);
    // E I is 3e9 lb-in^2 or 1e8 N-m^2; a slope of 5e8 is 9.55 degrees in
    // English, 1.72e7 in metric.
    QTest::newRow("English below the thresholds")
        << ft << "100" << QList<double>{999, 9999, -1.5e9, 5e8} << QList<double>{600, 300, 0, 1200}
        << QStringList{"999 lb.-in. at x=50 ft.", "10000 psi at x=25 ft.", "0.5 in. at x=0 ft.",
                       "9.55 degrees at x=100 ft."};
    // The unit is chosen by the value before rounding: 9999 psi above stays in psi and prints as
    // 10000, while 10000 here becomes 10 ksi. A moment of 1000 lb-in becomes 1000 / 12 = 83.3
    // lb-ft. The deflection is 3e9 / 3e9 = 1 in with its sign turned round.
    QTest::newRow("English at the thresholds")
        << ft << "100" << QList<double>{1000, 10000, 3e9, -9e7} << QList<double>{12, 1188, 600, 0}
        << QStringList{"83.3 lb.-ft. at x=1 ft.", "10 ksi at x=99 ft.", "-1 in. at x=50 ft.",
                       "-1.72 degrees at x=0 ft."};
    // The size of the moment and not its sign decides the unit: -123456 / 12 = -10288, printed as
    // -10300 lb.-ft. A deflection of zero must print as 0, with no minus left over from the change
    // of sign.
    QTest::newRow("English negative moment")
        << ft << "100" << QList<double>{-123456, 12345, 0, 0} << QList<double>{6, 6, 6, 6}
        << QStringList{"-10300 lb.-ft. at x=0.5 ft.", "12.3 ksi at x=0.5 ft.", "0 in. at x=0.5 ft.",
                       "0 degrees at x=0.5 ft."};
    // A beam shown in inches has its locations in inches.
    QTest::newRow("English in inches")
        << in << "40" << QList<double>{999.7, 100, 3e7, 5e8} << QList<double>{20, 40, 0, 13.5}
        << QStringList{"1000 lb.-in. at x=20 in.", "100 psi at x=40 in.", "-0.01 in. at x=0 in.",
                       "9.55 degrees at x=13.5 in."};
    // -5e5 / 1e8 is -0.005 m, printed as 5 mm with the sign turned round. The slope is 1e6 / 1e8 =
    // 0.01 rad, or 0.573 degrees.
    QTest::newRow("metric Pa") << m << "10" << QList<double>{1500, 999, -5e5, 1e6} << QList<double>{2.5, 5, 7.5, 10}
                               << QStringList{"1500 N-m at x=2.5 m", "999 Pa at x=5 m", "5 mm at x=7.5 m",
                                              "0.573 degrees at x=10 m"};
    // From 1000 Pa on, the stress is printed in kPa. The moment has no larger unit to move to and
    // stays in N-m, even at two million.
    QTest::newRow("metric kPa") << m << "10" << QList<double>{-2e6, 1000, 1e5, 0} << QList<double>{0, 0, 0, 0}
                                << QStringList{"-2000000 N-m at x=0 m", "1 kPa at x=0 m", "-1 mm at x=0 m",
                                               "0 degrees at x=0 m"};
    // Just under a million Pa the unit is still kPa, and rounding to three figures then gives 1000
    // kPa and not 1 MPa.
    QTest::newRow("metric below MPa") << m << "10" << QList<double>{0, 999999, 0, 0} << QList<double>{1, 1, 1, 1}
                                      << QStringList{"0 N-m at x=1 m", "1000 kPa at x=1 m", "0 mm at x=1 m",
                                                     "0 degrees at x=1 m"};
    QTest::newRow("metric MPa") << m << "10" << QList<double>{0, 1e6, 0, 0} << QList<double>{1, 1, 1, 1}
                                << QStringList{"0 N-m at x=1 m", "1 MPa at x=1 m", "0 mm at x=1 m",
                                               "0 degrees at x=1 m"};
}

void ReportTest::maximum_values()
{
    QFETCH(int, units);
    QFETCH(QString, length);
    QFETCH(QList<double>, maxima);
    QFETCH(QList<double>, where);
    QFETCH(QStringList, texts);

    Harness h;
    beam* w = start(h, static_cast<Units>(units), length);
    // A real calculation comes first so that the results count as valid. The maxima are then
    // overwritten with values whose printed form is known.
    QVERIFY(solved(h, w));
    Model& m = *h.model;
    m.max_bending_moment = maxima[0];
    m.max_bending_stress = maxima[1];
    m.max_deflection_ei = maxima[2];
    m.max_slope_ei = maxima[3];
    // For an English beam the locations are set in inches: 600 is printed as 50 ft.
    m.max_bending_moment_x = where[0];
    m.max_bending_stress_x = where[1];
    m.max_deflection_x = where[2];
    m.max_slope_x = where[3];
    QCOMPARE(printed(h, true, {{"MaxVal"}}), report(QString(), max_section(texts)));
}

void ReportTest::point_values_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("inches");
    QTest::addColumn<QString>("tail");       // the heading after "X="
    QTest::addColumn<QStringList>("values"); // those of the grid point expected

    // N = 10 on 100 in: grid point i lies at 10 (i - 1) in.
    auto at = [](int i) {
        // From 1000 lb-in on, the moment is printed in lb-ft. That happens at point 10, 1000 / 12
        // = 83.3, and at point 11, 1100 / 12 = 91.7.
        const QString moment = i < 10 ? QString::number(100 * i) + " lb.-in."
                                      : (i == 10 ? QStringLiteral("83.3 lb.-ft.") : QStringLiteral("91.7 lb.-ft."));
        // Point 10 carries 10000 psi, where the unit changes to ksi, so from there on the number
        // printed is i itself.
        const QString stress = i < 10 ? QString::number(1000 * i) + " psi" : QString::number(i) + " ksi";
        return QStringList{moment, stress, QString::number(0.01 * i) + " in.", QString::number(i) + " degrees"};
    };
    // 2.5 rounds to 2, 3.5 to 4: halves go to the even neighbour.
    QTest::newRow("25 in") << "25" << true << "25 in.)" << at(3);
    // 35 in is 3.5 steps of 10 in, which rounds to 4, and counting from 1 makes that point 5.
    QTest::newRow("35 in") << "35" << true << "35 in.)" << at(5);
    QTest::newRow("24.9 in") << "24.9" << true << "24.9 in.)" << at(3);
    QTest::newRow("25.1 in") << "25.1" << true << "25.1 in.)" << at(4);
    QTest::newRow("start") << "0" << true << "0 in.)" << at(1);
    QTest::newRow("end of the beam") << "100" << true << "100 in.)" << at(11);
    // The heading repeats the text as typed, so "25.0" keeps its zero although the point is the
    // same as for 25.
    QTest::newRow("typed as it stands") << "25.0" << true << "25.0 in.)" << at(3);
    // Feet are turned into inches before the grid point is looked up: 2.5 ft is 30 in, step 3,
    // point 4.
    QTest::newRow("2.5 ft") << "2.5" << false << "2.5 ft.)" << at(4);
    // 8.3333333 ft is a hair under 100 in, so it passes the check against the beam's end and
    // rounds to the last point, 11.
    QTest::newRow("end in feet") << "8.3333333" << false << "8.3333333 ft.)" << at(11);
    // Another half: 8.5 goes down to the even 8, which is point 9, where plain rounding up would
    // give point 10.
    QTest::newRow("85 in") << "85" << true << "85 in.)" << at(9);
}

void ReportTest::point_values()
{
    QFETCH(QString, typed);
    QFETCH(bool, inches);
    QFETCH(QString, tail);
    QFETCH(QStringList, values);

    Harness h;
    beam* w = start(h, Units::inches, QStringLiteral("100"));
    set_resolution(h, w, QStringLiteral("10"));
    QVERIFY(solved(h, w));
    // The grid is overwritten after the calculation, which would otherwise put its own values in
    // place of the marks.
    mark_grid(*h.model);
    QCOMPARE(printed(h, true, {{"PtVal"}, QString(), typed, inches}), report(QString(), point_section(tail, values)));
}

void ReportTest::point_values_metric()
{
    Harness h;
    beam* w = start(h, Units::metric, QStringLiteral("10"));
    set_resolution(h, w, QStringLiteral("10"));
    QVERIFY(solved(h, w));
    Model& m = *h.model;
    // Grid point 6 lies at 5 m.
    m.bending_moment[6] = -2500;
    m.bending_stress[6] = -1500;
    m.deflection_ei[6] = -2e5;
    m.slope_ei[6] = 0;
    QCOMPARE(printed(h, true, {{"PtVal"}, QString(), "5"}),
             report(QString(), point_section("5 m)", {"-2500 N-m", "-1.5 kPa", "2 mm", "0 degrees"})));
}

// Pins down that the two sections turn radians into degrees with slightly different values of pi.
// At three figures both would print 9.55, so eight are set.
void ReportTest::slope_differs_by_pi_at_many_figures()
{
    Harness h;
    beam* w = start(h, Units::inches, QStringLiteral("100"));
    set_resolution(h, w, QStringLiteral("10"));
    set_sig_figs(h, w, QStringLiteral("8"));
    QVERIFY(solved(h, w));
    Model& m = *h.model;
    // The same slope, 5e8 / 3e9 rad, at the same place (24 in, grid point 3).
    m.max_slope_ei = 5e8;
    m.max_slope_x = 24;
    m.slope_ei[3] = 5e8;
    // The entry of 24 in is step 2.4, rounded to 2, so the report reads entry 3. The maximum at
    // the same 24 in prints as 2 ft on this 100 in beam, while the 40 in beam of
    // maximum_values_data prints inches.
    const QStringList lines = printed(h, true, {{"MaxVal", "PtVal"}, QString(), "24", true});
    QStringList slopes;
    for (const QString& line : lines)
        if (line.contains(QLatin1String("Slope"))) slopes << line;
    QCOMPARE(slopes, (QStringList{sp(8) + "Maximum Slope = 9.5492964 degrees at x=2 ft.",
                                  sp(8) + "Slope=9.5492966 degrees"}));
}

void ReportTest::value_sections_use_the_results_own_inputs()
{
    // Results of another beam are not printed: here everything they were
    // computed with changes behind the screens' back, so that only the
    // report's own check stands between them and the paper.
    Harness h;
    beam* w = start(h, Units::inches, QStringLiteral("100"));
    set_resolution(h, w, QStringLiteral("10"));
    QVERIFY(solved(h, w));
    Model& m = *h.model;
    // The resolution goes from 10 to 20 and the moment of inertia from 100 to 50, with no menu
    // item or redraw that could notice. The arrays still hold the results for the old values.
    m.resolution = 20.0f;
    m.moment_of_inertia = 50.0f;
    QVERIFY(h.prompts.messages.empty());

    // Each section is tried alone, so that a check made for one of them cannot cover for the
    // other.
    for (const char* box : {"MaxVal", "PtVal"}) {
        reset(h.printer);
        QPointer<print_info> d = open_print(h, true);
        QVERIFY(d);
        choose(d, {{box}, QString(), "90", true});
        press_print(d);
        QCOMPARE(h.prompts.texts(),
                 QStringList{QStringLiteral("There are no results to print. Calculate Stress and Deflection first.")});
        QVERIFY(h.printer.lines.isEmpty());
        QVERIFY(!h.printer.ended);
        // Emptied for the next round, which compares the whole list and would otherwise find two
        // messages.
        h.prompts.clear();
        // A refused print leaves the dialog open. It is closed and deleted here so that the next
        // round finds its own dialog.
        d->close();
        flush_deletes();
    }
}

// Supplies a main() with a Qt application, which the widgets need, and runs the slots of the
// class. The include after it is there because the class with Q_OBJECT is defined in a source file
// and not in a header.
QTEST_MAIN(ReportTest)
#include "test_report.moc"
