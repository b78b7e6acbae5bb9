// Not a check: saves pictures of the section dialogs when
// SPANLOX_SCREENSHOTS names a folder, for looking at them.
#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "loading/beam.h"
#include "sections/BeamProp.h"
#include "sections/I_calc.h"
#include "support.h"

class SectionsScreenshot : public QObject {
    Q_OBJECT
private slots:
    void dialogs_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::newRow("english") << false;
        QTest::newRow("metric") << true;
    }
    void dialogs()
    {
        QFETCH(bool, metric);
        const QString dir = qEnvironmentVariable("SPANLOX_SCREENSHOTS");
        if (dir.isEmpty()) QSKIP("SPANLOX_SCREENSHOTS not set");
        Harness h;
        beam* w = h.start();
        if (metric) w->menu_item(QStringLiteral("metricunits"))->trigger();
        w->menu_item(QStringLiteral("beamproperties"))->trigger();
        auto* props = w->findChild<BeamProp*>();
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QTest::qWait(20);
        props->grab().save(dir + QStringLiteral("/beamprop-%1.png").arg(tag));
        props->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        auto* calc = props->findChild<I_calc*>();
        calc->findChild<QRadioButton*>(QStringLiteral("roundcs"))->click();
        calc->findChild<QLineEdit*>(QStringLiteral("OD"))->setText(QStringLiteral("4"));
        calc->findChild<QLineEdit*>(QStringLiteral("ID"))->setText(QStringLiteral("3"));
        calc->findChild<QPushButton*>(QStringLiteral("Calculate"))->click();
        QTest::qWait(20);
        calc->grab().save(dir + QStringLiteral("/icalc-%1.png").arg(tag));
    }
};

QTEST_MAIN(SectionsScreenshot)
#include "test_sections_screenshot.moc"
