// One real report run to a PDF file, read back with pdftotext.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "loading/beam.h"
#include "platform/printer.h"
#include "results/momdisplay.h"
#include "results/print_info.h"
#include "support.h"

class ReportPdf : public QObject {
    Q_OBJECT
private slots:
    void prints_a_real_pdf()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));

        Harness h;
        h.ctx.make_printer = [pdf] { return make_qt_printer(pdf); };
        beam* w = h.start();
        Model& m = *h.model;
        m.moment_of_inertia = 300.0f;
        m.modulus_of_elasticity = 29e6f;
        m.fiber_distance = 6.0f;
        w->draw_beam(15);
        h.add_support(0);
        h.add_support(1200);
        h.add_point(1000, 600);
        w->draw_beam(13);
        w->showNormal();
        w->resize(1024, 738);
        w->menu_item(QStringLiteral("runcalc"))->trigger();
        QVERIFY(h.ctx.calc_window);
        h.ctx.calc_window->showNormal();
        h.ctx.calc_window->resize(1024, 738);
        QTest::qWait(50);
        h.ctx.calc_window->menu_item(QStringLiteral("printcalc"))->trigger();
        auto* dialog = h.ctx.calc_window->findChild<print_info*>();
        QVERIFY(dialog);
        for (const char* box : {"LoadImage", "CalcImage", "LoadText", "BeamProp", "MaxVal"})
            dialog->findChild<QCheckBox*>(QString::fromLatin1(box))->click();
        dialog->findChild<QLineEdit*>(QStringLiteral("title"))->setText(QStringLiteral("Test beam"));
        dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        QVERIFY(h.prompts.messages.empty());
        QVERIFY(QFileInfo(pdf).size() > 0);

        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("SPANLOX V2.2 REPORT")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Test beam")));
        QVERIFY(text.contains(QStringLiteral("Beam Length = 100 ft.")));
        QVERIFY(text.contains(QStringLiteral("Maximum Bending Moment = 25000 lb.-ft. at x=50 ft.")));
        const QString keep = qEnvironmentVariable("SPANLOX_SCREENSHOTS");
        if (!keep.isEmpty()) QFile::copy(pdf, keep + QStringLiteral("/report.pdf"));
    }
};

QTEST_MAIN(ReportPdf)
#include "test_report_pdf.moc"
