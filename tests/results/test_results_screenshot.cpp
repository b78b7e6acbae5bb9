// Not a check: saves pictures of the Calculations Screen and the value
// dialogs when SPANLOX_SCREENSHOTS names a folder, for looking at them.
#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "loading/beam.h"
#include "loading/calculation.h"
#include "results/momdisplay.h"
#include "support.h"

// Builds one beam with two supports, a point load, a distributed load and a moment, calculates it
// and writes window grabs as PNG files. Each data row picks a drawing style and a unit system, and
// its tag ends the file names, so the rows do not overwrite each other. The dialogs come last
// because they are opened from the calculated screen, and the outline row stops before them.
class ResultsScreenshot : public QObject {
    Q_OBJECT
private slots:
    void calculations_screen_data()
    {
        QTest::addColumn<bool>("outline");
        QTest::addColumn<bool>("metric");
        QTest::newRow("hatched-english") << false << false;
        QTest::newRow("outline-english") << true << false;
        QTest::newRow("hatched-metric") << false << true;
    }
    void calculations_screen()
    {
        QFETCH(bool, outline);
        QFETCH(bool, metric);
        const QString dir = qEnvironmentVariable("SPANLOX_SCREENSHOTS");
        if (dir.isEmpty()) QSKIP("SPANLOX_SCREENSHOTS not set");
        Harness h;
        beam* w = h.start();
        Model& m = *h.model;
        m.pref_outline = outline;
        m.moment_of_inertia = 300.0f;
        m.modulus_of_elasticity = 29e6f;
        m.fiber_distance = 6.0f;
        // Each support and load goes in between the same two draw_beam calls, in this order.
        auto add = [w](auto&& append) {
            w->draw_beam(15);
            append();
            w->draw_beam(13);
        };
        add([&] { h.add_support(0, "cant"); });
        add([&] { h.add_support(1200); });
        add([&] { h.add_point(2000, 360); });
        add([&] { h.add_dist(600, 1080, 10, 40, "ft", "pi"); });
        add([&] { h.add_moment(60000, 900); });
        // The beam is entered before the switch, so a metric row pictures a beam that was
        // converted afterwards.
        if (metric) w->menu_item(QStringLiteral("metricunits"))->trigger();
        w->menu_item(QStringLiteral("runcalc"))->trigger();
        momdisplay* d = h.ctx.calc_window;
        QVERIFY(d);
        d->showNormal();
        d->resize(1024, 738);
        // Runs the event loop for 30 ms so that pending layout and paint events are handled before
        // the grab.
        QTest::qWait(30);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        d->grab().save(dir + QStringLiteral("/calc-%1.png").arg(tag));
        w->grab().save(dir + QStringLiteral("/loading-reactions-%1.png").arg(tag));
        if (outline) return;
        d->menu_item(QStringLiteral("max"))->trigger();
        QTest::qWait(30);
        if (QWidget* mv = QApplication::activeModalWidget()) {
            mv->grab().save(dir + QStringLiteral("/maxvalues-%1.png").arg(tag));
            mv->close();
        }
        d->menu_item(QStringLiteral("point"))->trigger();
        QTest::qWait(30);
        if (QWidget* pv = QApplication::activeModalWidget()) {
            // 30 lies on the beam in both systems: 30 ft of 100 ft, or 30 m of 30.48 m.
            pv->findChild<QLineEdit*>(QStringLiteral("loc"))->setText(QStringLiteral("30"));
            pv->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
            pv->grab().save(dir + QStringLiteral("/pointvalues-%1.png").arg(tag));
            pv->close();
        }
    }
};

QTEST_MAIN(ResultsScreenshot)
#include "test_results_screenshot.moc"
