// Not a check: saves pictures of the windows when SPANLOX_SCREENSHOTS names
// a folder, for looking at them.
#include <QtTest>

#include "loading/beam.h"
#include "loading/properties.h"
#include "support.h"

class Screenshot : public QObject {
    Q_OBJECT
private slots:
    void loading_screen()
    {
        const QString dir = qEnvironmentVariable("SPANLOX_SCREENSHOTS");
        if (dir.isEmpty()) QSKIP("SPANLOX_SCREENSHOTS not set");
        Harness h;
        properties* p = h.open_start();
        p->grab().save(dir + QStringLiteral("/startup.png"));
        beam* w = h.start();
        w->showNormal();
        w->resize(1024, 738);
        auto add = [w](auto&& append) {
            w->draw_beam(15);
            append();
            w->draw_beam(13);
        };
        add([&] { h.add_point(1000, 240); });
        add([&] { h.add_point(-400, 600, "in"); });
        add([&] { h.add_dist(360, 720, 20.0 / 12, 60.0 / 12, "ft", "pf"); });
        add([&] { h.add_moment(5000, 960); });
        add([&] { h.add_moment(-2500, 1080); });
        add([&] { h.add_support(0, "cant"); });
        add([&] { h.add_support(840); });
        add([&] { h.add_support(1200, "cant"); });
        QTest::qWait(50);
        w->grab().save(dir + QStringLiteral("/loading.png"));
    }
};

QTEST_MAIN(Screenshot)
#include "test_screenshot.moc"
