// Real reports run to PDF files: the text read back with pdftotext, the
// document title read from the file's bytes.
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

namespace {

// The /Title of a PDF's information dictionary, decoded: a literal string,
// UTF-16BE after a byte-order mark or PDFDocEncoding (read as Latin-1)
// without one. Null when the file has no title at all.
QString pdf_title(const QByteArray& pdf)
{
    // The first "/Title" in the raw bytes wins, so the key has to stand uncompressed in the file
    // to be found.
    const qsizetype at = pdf.indexOf("/Title");
    if (at < 0) return QString();
    qsizetype i = at + 6;
    while (i < pdf.size() && (pdf[i] == ' ' || pdf[i] == '\n' || pdf[i] == '\r')) ++i;
    // A title in any form but a parenthesised literal, such as a hex string in angle brackets,
    // also comes back null.
    if (i >= pdf.size() || pdf[i] != '(') return QString();
    QByteArray bytes;
    // Balanced inner parentheses belong to the string: for (a(b)c) depth runs 1, 2, 1, 0 and the
    // bytes kept are a(b)c.
    int depth = 1;
    for (++i; i < pdf.size(); ++i) {
        char c = pdf[i];
        // An escaped byte is taken as it stands and skips the depth count, so \) neither closes
        // the string nor loses its parenthesis.
        if (c == '\\' && i + 1 < pdf.size()) {
            c = pdf[++i];
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            break;
        }
        bytes.append(c);
    }
    // Escapes must be gone by now, since half of a UTF-16 unit can equal a parenthesis or
    // backslash byte.
    if (bytes.startsWith("\xfe\xff")) {
        QString text;
        // Starts past the two mark bytes. 03 94 becomes 0x0394; without the uchar casts a signed
        // 0x94 would extend its sign over the high byte.
        for (qsizetype k = 2; k + 1 < bytes.size(); k += 2)
            text.append(QChar(char16_t((uchar(bytes[k]) << 8) | uchar(bytes[k + 1]))));
        return text;
    }
    // With nothing appended, bytes is still null and fromLatin1 would pass that on; the literal
    // keeps an empty title distinct from a missing one.
    return bytes.isEmpty() ? QStringLiteral("") : QString::fromLatin1(bytes);
}

} // namespace

class ReportPdf : public QObject {
    Q_OBJECT
private slots:
    void names_the_document_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("the report's title") << "Test beam" << "Test beam";
        QTest::newRow("no title") << "" << "Spanlox report";
        QTest::newRow("only blanks") << "   " << "Spanlox report";
        QTest::newRow("blanks around") << "  Span 2  " << "Span 2";
        // One closing parenthesis has no partner, so the title survives only if the PDF escapes
        // it.
        QTest::newRow("PDF string delimiters") << "Beam (A) \\ B)" << "Beam (A) \\ B)";
        // U+0394 has no Latin-1 form, so this row passes only through the UTF-16 branch of
        // pdf_title.
        QTest::newRow("beyond Latin-1") << QStringLiteral("Tr\u00e4ger \u2013 \u0394") << QStringLiteral("Tr\u00e4ger \u2013 \u0394");
    }

    void names_the_document()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        // Declared before the harness, so the folder is deleted only after the harness is gone.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));

        Harness h;
        h.ctx.make_printer = [pdf] { return make_qt_printer(pdf); };
        beam* w = h.start();
        w->menu_item(QStringLiteral("printload"))->trigger();
        auto* dialog = w->findChild<print_info*>();
        QVERIFY(dialog);
        // The beam's properties, so that a report without a title prints too.
        dialog->findChild<QCheckBox*>(QStringLiteral("BeamProp"))->click();
        dialog->findChild<QLineEdit*>(QStringLiteral("title"))->setText(typed);
        dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        // A message raised while printing fails the test here, with its text shown, before the
        // file is read.
        QVERIFY2(h.prompts.messages.empty(), qPrintable(h.prompts.texts().join(QLatin1Char('|'))));

        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QCOMPARE(pdf_title(bytes), name);
    }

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
        // Positions are in inches: supports at 0 and 1200 span 100 ft, and 1000 lb at 600 sits at
        // 50 ft. The peak moment is PL/4 = 1000 * 100 / 4 = 25000 lb.-ft., the figure looked for
        // in the text below.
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
        // Runs the event loop so that the show and resize are handled before the report is
        // printed.
        QTest::qWait(50);
        h.ctx.calc_window->menu_item(QStringLiteral("printcalc"))->trigger();
        // This dialog belongs to the calculation window, so a search from the beam window's own
        // print command would not be the same test.
        auto* dialog = h.ctx.calc_window->findChild<print_info*>();
        QVERIFY(dialog);
        for (const char* box : {"LoadImage", "CalcImage", "LoadText", "BeamProp", "MaxVal"})
            dialog->findChild<QCheckBox*>(QString::fromLatin1(box))->click();
        dialog->findChild<QLineEdit*>(QStringLiteral("title"))->setText(QStringLiteral("Test beam"));
        dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        QVERIFY(h.prompts.messages.empty());
        QVERIFY(QFileInfo(pdf).size() > 0);

        QProcess p;
        // The final "-" sends the text to standard output, and -layout keeps labels and values on
        // one line.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("SPANLOX V2.2 REPORT")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Test beam")));
        QVERIFY(text.contains(QStringLiteral("Beam Length = 100 ft.")));
        QVERIFY(text.contains(QStringLiteral("Maximum Bending Moment = 25000 lb.-ft. at x=50 ft.")));
        // When set, this names a folder that receives a copy, as the temporary one vanishes with
        // the test. QFile::copy does not overwrite a report.pdf already there.
        const QString keep = qEnvironmentVariable("SPANLOX_SCREENSHOTS");
        if (!keep.isEmpty()) QFile::copy(pdf, keep + QStringLiteral("/report.pdf"));
    }
};

QTEST_MAIN(ReportPdf)
#include "test_report_pdf.moc"
