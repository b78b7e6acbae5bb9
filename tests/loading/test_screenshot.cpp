// Not a check: saves pictures of the windows when SPANLOX_SCREENSHOTS names
// a folder, for looking at them.
#include <QtTest>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "loading/beam.h"
#include "loading/distload_info.h"
#include "loading/load_info.h"
#include "loading/moment_info.h"
#include "loading/support_info.h"
#include "loading/properties.h"
#include "support.h"

// Walks the program through its main screens and saves a picture of each one in the folder given.
// One slot does it all in order: start-up dialog, main window with every kind of feature, the
// input dialogs, then an edit, a removal and the change to metric. Each picture shows the state
// left by the steps before it, so the order matters.
class Screenshot : public QObject {
    Q_OBJECT
private slots:
    void loading_screen()
    {
        const QString dir = qEnvironmentVariable("SPANLOX_SCREENSHOTS");
        // QSKIP returns from the function, so without a folder no window is opened.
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
        // The intensities go in per inch, so 20 and 60 per foot are divided by 12 and become about
        // 1.67 and 5.
        add([&] { h.add_dist(360, 720, 20.0 / 12, 60.0 / 12, "ft", "pf"); });
        add([&] { h.add_moment(5000, 960); });
        add([&] { h.add_moment(-2500, 1080); });
        add([&] { h.add_support(0, "cant"); });
        add([&] { h.add_support(840); });
        add([&] { h.add_support(1200, "cant"); });
        // Runs the event loop for a moment so that pending resizes and paints are done before the
        // picture is taken.
        QTest::qWait(50);
        w->grab().save(dir + QStringLiteral("/loading.png"));
        save_dialogs(w, dir, QStringLiteral("english"));
        // Edit feature 1 to 500 lb at 30 ft through its dialog, remove 2.
        h.prompts.input_replies.push_back(QStringLiteral("1"));
        w->menu_item(QStringLiteral("editfeature"))->trigger();
        // The picture is taken before the fields are overwritten, so it shows the values that the
        // edit loaded.
        auto* d = w->point_dialog();
        d->grab().save(dir + QStringLiteral("/point-edit.png"));
        d->findChild<QLineEdit*>(QStringLiteral("loadmag"))->setText(QStringLiteral("500"));
        d->findChild<QLineEdit*>(QStringLiteral("loadloc"))->setText(QStringLiteral("30"));
        d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        h.prompts.input_replies.push_back(QStringLiteral("2"));
        w->menu_item(QStringLiteral("removefeature"))->trigger();
        QTest::qWait(20);
        w->grab().save(dir + QStringLiteral("/loading-edited.png"));
        w->menu_item(QStringLiteral("metricunits"))->trigger();
        QTest::qWait(20);
        w->grab().save(dir + QStringLiteral("/loading-metric.png"));
        save_dialogs(w, dir, QStringLiteral("metric"));
    }

private:
    static void save_dialogs(beam* w, const QString& dir, const QString& tag)
    {
        const std::pair<const char*, QDialog*> dialogs[] = {
            {"point", w->point_dialog()}, {"dist", w->dist_dialog()},
            {"moment", w->moment_dialog()}, {"support", w->support_dialog()}};
        for (const auto& [name, d] : dialogs) {
            // Each dialog is shown just for its picture and hidden again, so it does not stay open
            // during the later steps.
            d->show();
            QTest::qWait(20);
            d->grab().save(dir + QStringLiteral("/%1-%2.png").arg(QString::fromLatin1(name), tag));
            d->hide();
        }
    }
};

QTEST_MAIN(Screenshot)
#include "test_screenshot.moc"
