// The Calculations Screen as the user drives it: its menus and caption,
// the unit and significant-figure commands that draw the diagrams again,
// Redraw, Return to Loading, and what a later change on the Loading Screen
// does to the results it shows.
#include <QtTest>

#include <QScrollArea>
#include <QScrollBar>

#include <QAction>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "model/analysis.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "results/maxvalues.h"
#include "results/momdisplay.h"
#include "results/pointvalues.h"
#include "support.h"

namespace {

// The harness with its Calculations Screen closed first: the screen keeps
// a reference to the harness's context.
struct Session : Harness {
    ~Session() { delete ctx.calc_window; }
};

const QColor blue(0, 0, 200);

void add(beam* w, const std::function<void()>& append)
{
    w->draw_beam(15);
    append();
    w->draw_beam(13);
}

// 100 ft on two simple supports (features 1 and 2) with a point load P at
// mid-span (feature 3): reactions P/2, largest moment 300 P lb-in.
beam* supported_beam(Harness& h, double P = 1000, float resolution = 12)
{
    beam* w = h.start();
    Model& m = *h.model;
    m.moment_of_inertia = 100.0f;
    m.modulus_of_elasticity = 30e6f;
    m.fiber_distance = 5.0f;
    m.resolution = resolution;
    add(w, [&] { h.add_support(0); });
    add(w, [&] { h.add_support(1200); });
    add(w, [&] { h.add_point(P, 600); });
    return w;
}

momdisplay* run(Harness& h, beam* w)
{
    w->menu_item(QStringLiteral("runcalc"))->trigger();
    return h.ctx.calc_window;
}

void trigger(momdisplay* d, const char* name) { d->menu_item(QString::fromLatin1(name))->trigger(); }

void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The blue texts of a recording: each band's seven value labels, each
// followed by its position label.
QStringList blue_texts(const std::vector<DrawOp>& ops)
{
    QStringList out;
    for (const DrawOp& o : ops)
        if (o.kind == DrawOp::Kind::text && o.color == blue) out << o.text;
    return out;
}

// Top value label of each band and the last position label.
struct Labels {
    QString moment, stress, deflection, position;
};

Labels labels_of(const std::vector<DrawOp>& ops)
{
    const QStringList t = blue_texts(ops);
    if (t.size() != 42) return {};
    return {t[0], t[14], t[28], t[13]};
}

QString reaction(beam* w, int feature)
{
    const QLabel* l = feature_label(*w, feature, 3);
    return l ? l->text() : QStringLiteral("<no label>");
}

// The eight boxes of "Maximum Values", then the dialog closed; empty when
// it did not open.
QStringList max_texts(momdisplay* d)
{
    trigger(d, "max");
    QPointer<maxvalues> mv = d->findChild<maxvalues*>();
    if (!mv) return {};
    QStringList out;
    for (const char* name : {"maxmo", "maxstr", "maxdef", "maxslope", "locmaxmo", "locmaxstr", "locmaxdef",
                             "locmaxslope"})
        out << child<QLineEdit>(mv, name)->text();
    child<QPushButton>(mv, "Command1")->click();
    flush_deletes();
    return out;
}

// The four boxes of "Point Values" after Find Values at `entry` in feet.
QStringList point_texts(momdisplay* d, const QString& entry)
{
    trigger(d, "point");
    QPointer<pointvalues> pv = d->findChild<pointvalues*>();
    if (!pv) return {};
    child<QLineEdit>(pv, "loc")->setText(entry);
    child<QPushButton>(pv, "Command2")->click();
    QStringList out;
    for (const char* name : {"mom", "str", "def", "slope"}) out << child<QLineEdit>(pv, name)->text();
    child<QPushButton>(pv, "Command1")->click();
    flush_deletes();
    return out;
}

} // namespace

class MomdisplayTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { flush_deletes(); }
    void menu_items_data();
    void menu_items();
    void menus_in_screen_order();
    void no_maximize_button();
    void restored_keeps_the_work_area();
    void smaller_window_scrolls_the_diagrams();
    void caption_data();
    void caption();
    void units_menu_data();
    void units_menu();
    void convert_to_metric_redraws_in_metric();
    void sig_figs_data();
    void sig_figs();
    void sig_figs_prompt();
    void redraw_leaves_the_diagrams();
    void print_sets_print_mode();
    void return_to_loading_then_fresh_window();
    void recalculate_refuses_data();
    void recalculate_refuses();
    void loading_screen_changes_after_a_run_data();
    void loading_screen_changes_after_a_run();
};

void MomdisplayTest::menu_items_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("menu_caption");

    const QKeySequence none;
    auto row = [](const char* name, const char* caption, QKeySequence key, const char* menu, const char* title) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << key
                            << QString::fromLatin1(menu) << QString::fromLatin1(title);
    };
    row("showloading", "Return to &Loading", QKeySequence(Qt::ALT | Qt::Key_Backspace), "filemenu", "&File");
    row("printcalc", "&Print Load Cfg. and Calculations", QKeySequence(Qt::CTRL | Qt::Key_P), "filemenu", "&File");
    row("max", "Show &Maximum Values", QKeySequence(Qt::CTRL | Qt::Key_M), "calc", "&Calculate");
    row("point", "Show Values at a &Point", none, "calc", "&Calculate");
    row("redrawscreen", "&Redraw", none, "displaymenu", "&Display");
    row("changesignificantfigures", "Change Display &Significant Figures", none, "displaymenu", "&Display");
    row("metricunits", "Convert to &Metric", none, "unitmenu", "&Units");
    row("englishunits", "Convert to &English", none, "unitmenu", "&Units");
    row("Docsx", "&Documentation", QKeySequence(Qt::Key_F1), "helpsx", "&Help");
    row("aboutsx", "&About Spanlox", none, "helpsx", "&Help");
}

void MomdisplayTest::menu_items()
{
    QFETCH(QString, name);
    QFETCH(QString, menu);
    Session h;
    beam* w = supported_beam(h);
    momdisplay* d = run(h, w);
    QVERIFY(d);
    QAction* a = d->menu_item(name);
    QVERIFY2(a, qPrintable(name));
    QCOMPARE(a->objectName(), name);
    QTEST(a->text(), "caption");
    QTEST(a->shortcut(), "shortcut");
    auto* m = d->findChild<QMenu*>(menu);
    QVERIFY2(m, qPrintable(menu));
    QTEST(m->title(), "menu_caption");
    QVERIFY(m->actions().contains(a));
}

void MomdisplayTest::menus_in_screen_order()
{
    Session h;
    momdisplay* d = run(h, supported_beam(h));
    QVERIFY(d);
    QStringList order;
    for (QAction* a : d->menuBar()->actions()) order << a->menu()->objectName();
    QCOMPARE(order, (QStringList{"filemenu", "calc", "displaymenu", "unitmenu", "helpsx"}));
    // Besides its menu the screen has no controls: only the drawing.
    QVERIFY(d->findChildren<QPushButton*>().isEmpty());
    QVERIFY(d->findChildren<QLineEdit*>().isEmpty());
    QVERIFY(d->isMaximized());
}

void MomdisplayTest::restored_keeps_the_work_area()
{
    // Restored from maximized, the screen keeps the work area (15360 x 11070
    // twips) its diagrams are laid out for: its whole frame fills it, not
    // running off the screen (the offscreen windows have a frame of 2 pixels).
    Session h;
    momdisplay* d = run(h, supported_beam(h));
    QVERIFY(d);
    QVERIFY(d->isMaximized());
    const QRect work_area(d->screen()->availableGeometry().topLeft(), QSize(1024, 738));
    QCOMPARE(d->normalGeometry().size(), work_area.size());
    d->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QApplication::processEvents();
    QVERIFY(!d->isMaximized());
    QVERIFY(frame_margins(d) != QMargins());
    QCOMPARE(d->frameGeometry(), work_area);
    QCOMPARE(d->geometry(), work_area.marginsRemoved(frame_margins(d)));
}

void MomdisplayTest::smaller_window_scrolls_the_diagrams()
{
    Session h;
    momdisplay* d = run(h, supported_beam(h));
    QVERIFY(d);
    auto* area = d->findChild<QScrollArea*>();
    QVERIFY(area);
    QCOMPARE(area->widget(), d->surface());
    d->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QApplication::processEvents();
    QVERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());
    const QSize drawing = d->surface()->size();
    // At 900 x 600 the deflection diagram, at the bottom, scrolls into view.
    d->resize(900, 600);
    QApplication::processEvents();
    QCOMPARE(d->surface()->size(), drawing);
    QVERIFY(area->verticalScrollBar()->isVisible());
    QCOMPARE(area->verticalScrollBar()->maximum() + area->viewport()->height(), drawing.height());
    QCOMPARE(area->horizontalScrollBar()->maximum() + area->viewport()->width(), drawing.width());
}

void MomdisplayTest::no_maximize_button()
{
    // The screen stays maximized: its layout follows the work area.
    Session h;
    momdisplay* d = run(h, supported_beam(h));
    QVERIFY(d);
    QVERIFY(!(d->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(d->windowFlags() & Qt::WindowCloseButtonHint);
}

void MomdisplayTest::caption_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no load file") << QString() << QStringLiteral("Spanlox: Calculations Screen");
    QTest::newRow("load file") << QStringLiteral("bridge.bm") << QStringLiteral("Spanlox: Calculations Screen: bridge.bm");
}

void MomdisplayTest::caption()
{
    QFETCH(QString, file);
    Session h;
    beam* w = supported_beam(h);
    h.model->load_file_name = file.toStdString();
    momdisplay* d = run(h, w);
    QVERIFY(d);
    QTEST(d->windowTitle(), "caption");
}

void MomdisplayTest::units_menu_data()
{
    QTest::addColumn<bool>("metric");
    QTest::newRow("english") << false;
    QTest::newRow("metric") << true;
}

void MomdisplayTest::units_menu()
{
    // The entry towards the system in force is disabled at load; a
    // conversion from this screen swaps the two.
    QFETCH(bool, metric);
    Session h;
    beam* w = supported_beam(h);
    if (metric) w->menu_item(QStringLiteral("metricunits"))->trigger();
    momdisplay* d = run(h, w);
    QVERIFY(d);
    QAction* to_metric = d->menu_item(QStringLiteral("metricunits"));
    QAction* to_english = d->menu_item(QStringLiteral("englishunits"));
    QCOMPARE(to_metric->isEnabled(), !metric);
    QCOMPARE(to_english->isEnabled(), metric);

    (metric ? to_english : to_metric)->trigger();
    QCOMPARE(h.model->metric, !metric);
    QCOMPARE(to_metric->isEnabled(), metric);
    QCOMPARE(to_english->isEnabled(), !metric);
    QCOMPARE(h.prompts.texts(), QStringList());

    (metric ? to_metric : to_english)->trigger();
    QCOMPARE(h.model->metric, metric);
    QCOMPARE(to_metric->isEnabled(), !metric);
    QCOMPARE(to_english->isEnabled(), metric);
}

void MomdisplayTest::convert_to_metric_redraws_in_metric()
{
    // Without a second Calculate command: the diagrams come back in N-m,
    // MPa, mm and m, and the reactions on the Loading Screen in N.
    Session h;
    beam* w = supported_beam(h, 1000, 1200);
    momdisplay* d = run(h, w);
    QVERIFY(d);
    QCOMPARE(reaction(w, 1), QStringLiteral("500 lb."));
    QCOMPARE(reaction(w, 2), QStringLiteral("500 lb."));
    Canvas& c = d->canvas();
    c.set_recording(true);
    trigger(d, "metricunits");
    c.set_recording(false);

    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(h.ctx.calc_window, d);
    // 300000 lb-in is 33895 N-m; 15000 psi 103.4 MPa; 12 in. 304.8 mm;
    // 100 ft. 30.48 m.
    const Labels l = labels_of(c.ops());
    QCOMPARE(l.moment, QStringLiteral("33900 N-m"));
    QCOMPARE(l.stress, QStringLiteral("103 MPa"));
    QCOMPARE(l.deflection, QStringLiteral("305 mm"));
    QCOMPARE(l.position, QStringLiteral("30.5 m"));
    // 500 lb. is 2224 N.
    QCOMPARE(reaction(w, 1), QStringLiteral("2220 N"));
    QCOMPARE(reaction(w, 2), QStringLiteral("2220 N"));
    QCOMPARE(feature_label(*w, 3, 2)->text(), QStringLiteral("4450 N"));
    // The screen was cleared first and drawn anew.
    QVERIFY(!c.ops().empty());
    QCOMPARE(c.ops().front().kind, DrawOp::Kind::box);
    QCOMPARE(c.ops().front().fill, FillStyle::solid);
    QCOMPARE(c.ops().front().a, QPointF(0, 0));
    // The value dialogs follow: they read the new run.
    QCOMPARE(max_texts(d).value(0), QStringLiteral("33900 N-m"));
}

void MomdisplayTest::sig_figs_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("moment"); // top label of the moment diagram
    QTest::addColumn<QString>("reaction");
    QTest::addColumn<QString>("load");   // the point load's magnitude label
    QTest::addColumn<QString>("message");

    // P = 1234.56 lb: reactions 617.28 lb., largest moment 370368 lb-in,
    // 30864 lb.-ft.
    const QString none;
    const QString refused = QStringLiteral("Enter a whole number of significant figures from 1 to 15.");
    QTest::newRow("4") << QStringLiteral("4") << 4 << QStringLiteral("30860 lb.-ft.") << QStringLiteral("617.3 lb.")
                       << QStringLiteral("1235 lb.") << none;
    QTest::newRow("2.5 to even 2") << QStringLiteral("2.5") << 2 << QStringLiteral("31000 lb.-ft.")
                                   << QStringLiteral("620 lb.") << QStringLiteral("1200 lb.") << none;
    QTest::newRow("3.5 to even 4") << QStringLiteral("3.5") << 4 << QStringLiteral("30860 lb.-ft.")
                                   << QStringLiteral("617.3 lb.") << QStringLiteral("1235 lb.") << none;
    QTest::newRow("1") << QStringLiteral("1") << 1 << QStringLiteral("30000 lb.-ft.") << QStringLiteral("600 lb.")
                       << QStringLiteral("1000 lb.") << none;
    // Unchanged, nothing drawn:
    QTest::newRow("cancel") << QString() << 3 << QString() << QStringLiteral("617 lb.") << QStringLiteral("1230 lb.")
                            << none;
    QTest::newRow("0") << QStringLiteral("0") << 3 << QString() << QStringLiteral("617 lb.")
                       << QStringLiteral("1230 lb.") << refused;
    QTest::newRow("16") << QStringLiteral("16") << 3 << QString() << QStringLiteral("617 lb.")
                        << QStringLiteral("1230 lb.") << refused;
    QTest::newRow("0.4 rounds to 0") << QStringLiteral("0.4") << 3 << QString() << QStringLiteral("617 lb.")
                                     << QStringLiteral("1230 lb.") << refused;
    QTest::newRow("not a number") << QStringLiteral("four") << 3 << QString() << QStringLiteral("617 lb.")
                                  << QStringLiteral("1230 lb.") << refused;
}

void MomdisplayTest::sig_figs()
{
    QFETCH(QString, reply);
    QFETCH(QString, moment);
    QFETCH(QString, message);
    Session h;
    beam* w = supported_beam(h, 1234.56);
    momdisplay* d = run(h, w);
    QVERIFY(d);
    QCOMPARE(reaction(w, 1), QStringLiteral("617 lb."));
    h.prompts.clear();
    const QImage before = d->canvas().image();
    Canvas& c = d->canvas();
    c.set_recording(true);
    if (!reply.isEmpty()) h.prompts.input_replies.push_back(reply);
    trigger(d, "changesignificantfigures");
    c.set_recording(false);

    QTEST(int(h.model->display_sig_figs), "count");
    QCOMPARE(h.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (moment.isEmpty()) {
        QVERIFY(c.ops().empty());
        QCOMPARE(d->canvas().image(), before);
    } else {
        QCOMPARE(labels_of(c.ops()).moment, moment);
    }
    QTEST(reaction(w, 1), "reaction");
    QTEST(reaction(w, 2), "reaction");
    QTEST(feature_label(*w, 3, 2)->text(), "load");
}

void MomdisplayTest::sig_figs_prompt()
{
    Session h;
    momdisplay* d = run(h, supported_beam(h));
    QVERIFY(d);
    trigger(d, "changesignificantfigures");
    QCOMPARE(h.prompts.inputs.size(), size_t(1));
    const PromptInput& in = h.prompts.inputs.front();
    QCOMPARE(in.title, QStringLiteral("Display Significant Figures"));
    QCOMPARE(in.prompt, QStringLiteral("Current number of display significant figures is 3.  Enter desired number of "
                                       "significant figures.\rThis control is for display only and does not affect "
                                       "internal calculations."));
    QCOMPARE(in.default_text, QString());
}

void MomdisplayTest::redraw_leaves_the_diagrams()
{
    Session h;
    beam* w = supported_beam(h);
    momdisplay* d = run(h, w);
    QVERIFY(d);
    const QImage before = d->canvas().image();
    d->canvas().set_recording(true);
    w->canvas().set_recording(true);
    trigger(d, "redrawscreen");
    QVERIFY(d->canvas().ops().empty());
    QCOMPARE(d->canvas().image(), before);
    // The Loading Screen's beam is what gets drawn again.
    QVERIFY(!w->canvas().ops().empty());
    QCOMPARE(h.prompts.texts(), QStringList());
}

void MomdisplayTest::print_sets_print_mode()
{
    Session h;
    momdisplay* d = run(h, supported_beam(h));
    QVERIFY(d);
    h.model->print_mode = "load";
    trigger(d, "printcalc");
    QCOMPARE(QString::fromStdString(h.model->print_mode), QStringLiteral("calc"));
}

void MomdisplayTest::return_to_loading_then_fresh_window()
{
    Session h;
    beam* w = supported_beam(h);
    QPointer<momdisplay> first = run(h, w);
    QVERIFY(first);
    trigger(first, "showloading");
    flush_deletes();
    QVERIFY(first.isNull());
    QVERIFY(!h.ctx.calc_window);
    QVERIFY(w->isVisible());

    // The next calculation loads the screen afresh: caption and Units menu
    // from the model as it is now.
    h.model->load_file_name = "span2.bm";
    w->menu_item(QStringLiteral("metricunits"))->trigger();
    momdisplay* second = run(h, w);
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(second->windowTitle(), QStringLiteral("Spanlox: Calculations Screen: span2.bm"));
    QVERIFY(!second->menu_item(QStringLiteral("metricunits"))->isEnabled());
    QVERIFY(second->menu_item(QStringLiteral("englishunits"))->isEnabled());
    QCOMPARE(max_texts(second).value(4), QStringLiteral("15.2 m"));
}

void MomdisplayTest::recalculate_refuses_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    const QString section = QStringLiteral("Enter beam properties before calculating deflection.");
    const QString unstable = QStringLiteral("Beam is unstable.  Add more support.");
    const QString none = QStringLiteral("Add support to beam before calculating reactions.");
    for (const char* command : {"changesignificantfigures", "metricunits"}) {
        auto row = [command](const char* breakage, const QString& message) {
            QTest::addRow("%s, %s", breakage, command)
                << QString::fromLatin1(breakage) << QString::fromLatin1(command) << message;
        };
        row("reset section", section);
        row("one support left", unstable);
        row("no support left", none);
    }
}

void MomdisplayTest::recalculate_refuses()
{
    // The model no longer passes the calculation's checks (changed behind
    // the screen's back, so that nothing has brought the screen up to date
    // yet): the check's message once, nothing drawn, and the screen closes,
    // since its diagrams are no longer of the beam on screen.
    QFETCH(QString, breakage);
    QFETCH(QString, command);
    Session h;
    beam* w = supported_beam(h);
    QPointer<momdisplay> d = run(h, w);
    QVERIFY(d);
    QCOMPARE(max_texts(d).value(0), QStringLiteral("25000 lb.-ft."));
    Model& m = *h.model;
    if (breakage == QLatin1String("reset section")) {
        m.moment_of_inertia = 0.0f;
    } else {
        m.support_loc[2] = -1.0;
        if (breakage == QLatin1String("no support left")) m.support_loc[1] = -1.0;
    }
    h.prompts.clear();

    d->canvas().set_recording(true);
    if (command == QLatin1String("changesignificantfigures")) h.prompts.input_replies.push_back(QStringLiteral("4"));
    d->menu_item(command)->trigger();
    QTEST(h.prompts.texts().value(0), "message");
    QCOMPARE(h.prompts.texts().size(), 1);
    QVERIFY(d->canvas().ops().empty());
    QVERIFY(!h.ctx.calc_window);
    QVERIFY(!results_current(m));
    flush_deletes();
    QVERIFY(!d);
    // The new count is kept, though nothing was drawn with it.
    if (command == QLatin1String("changesignificantfigures")) QCOMPARE(int(m.display_sig_figs), 4);
}

void MomdisplayTest::loading_screen_changes_after_a_run_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("stays_open");
    QTest::addColumn<QString>("largest_moment");
    QTest::newRow("change resolution 24") << QStringLiteral("changerltn") << QStringLiteral("24") << true
                                          << QStringLiteral("25000 lb.-ft.");
    QTest::newRow("change resolution 200000") << QStringLiteral("changerltn") << QStringLiteral("200000") << true
                                              << QStringLiteral("25000 lb.-ft.");
    QTest::newRow("reinitialize") << QStringLiteral("reinitialize") << QString() << false << QString();
    QTest::newRow("convert to metric") << QStringLiteral("metricunits") << QString() << true
                                       << QStringLiteral("33900 N-m");
}

void MomdisplayTest::loading_screen_changes_after_a_run()
{
    // An open screen follows what the Loading Screen changes: calculated
    // again at once for the beam on screen, or closed when that beam can
    // no longer be calculated. The value dialogs then read the new run.
    QFETCH(QString, command);
    QFETCH(QString, reply);
    QFETCH(bool, stays_open);
    QFETCH(QString, largest_moment);
    Session h;
    beam* w = supported_beam(h);
    QPointer<momdisplay> d = run(h, w);
    QVERIFY(d);
    QCOMPARE(max_texts(d).value(0), QStringLiteral("25000 lb.-ft."));

    if (!reply.isEmpty()) h.prompts.input_replies.push_back(reply);
    w->menu_item(command)->trigger();
    Model& m = *h.model;
    flush_deletes();
    // Nothing is asked but Reinitialize's own questions.
    QCOMPARE(h.prompts.texts().size(), command == QLatin1String("reinitialize") ? 2 : 0);
    QCOMPARE(bool(d), stays_open);
    QCOMPARE(h.ctx.calc_window, d.data());
    QCOMPARE(results_current(m), stays_open);
    if (!stays_open) return;
    // Its Units items follow the model too.
    QCOMPARE(d->menu_item(QStringLiteral("metricunits"))->isEnabled(), !m.metric);
    QCOMPARE(d->menu_item(QStringLiteral("englishunits"))->isEnabled(), m.metric);
    QCOMPARE(m.result_resolution, m.resolution);
    QCOMPARE(m.result_metric, m.metric);
    QCOMPARE(max_texts(d).value(0), largest_moment);
    // Mid-span: 50 ft, or 15.24 m.
    QCOMPARE(point_texts(d, m.metric ? QStringLiteral("15.24") : QStringLiteral("50")).value(0), largest_moment);
}

QTEST_MAIN(MomdisplayTest)
#include "test_momdisplay.moc"
