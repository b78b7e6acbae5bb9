// The program as installed, run from the installed bin folder (check_install
// copies it there) in an empty current folder: the start-up of a first run
// takes the catalogue installed beside the program, and the section chooser
// lists the shipped sections at once, without "File not found.". A
// catalogue in the current folder still comes first.
#include <QtTest>

#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string_view>

#include "files/preferences.h"
#include "loading/beam.h"
#include "sections/BeamProp.h"
#include "sections/choose_beam.h"
#include "support.h"

namespace {

QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// Every tab's section names, tabs joined by "/" and names by "|".
QString catalogue_names(const QByteArray& text)
{
    auto t = std::make_unique<SectionTables>();
    read_beam_catalogue(std::string_view(text.constData(), std::size_t(text.size())), *t);
    QStringList tabs;
    for (int k = 0; k < catalogue_tabs; ++k) {
        QStringList names;
        for (int row = 1; row <= t->record_count(k); ++row)
            names << QString::fromStdString(t->section_name[k][std::size_t(row)]);
        tabs << names.join('|');
    }
    return tabs.join('/');
}

QString chooser_names(QWidget* d)
{
    QStringList tabs;
    for (int k = 0; k < catalogue_tabs; ++k) {
        auto* list = d->findChild<QListWidget*>(QStringLiteral("values(%1)").arg(k));
        if (!list) qFatal("the chooser has no list values(%d)", k);
        QStringList names;
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        tabs << names.join('|');
    }
    return tabs.join('/');
}

const QString no_preferences =
    QStringLiteral("No existing preferences file.  You can create one by selecting 'Preferences' in 'File' menu.");

} // namespace

class InstalledCatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void first_run_lists_the_shipped_sections_data();
    void first_run_lists_the_shipped_sections();
};

void InstalledCatalogueTest::first_run_lists_the_shipped_sections_data()
{
    QTest::addColumn<QByteArray>("own_catalogue");
    QTest::newRow("empty folder") << QByteArray();
    QTest::newRow("catalogue in the folder") << QByteArray("\"W BEAMS\"\r\n\"W8 X 10\",30.8,3.95,2.09,1.97,\"E\"\r\n");
}

void InstalledCatalogueTest::first_run_lists_the_shipped_sections()
{
    QFETCH(QByteArray, own_catalogue);
    const QString installed = qEnvironmentVariable("SPANLOX_INSTALLED_CATALOGUE");
    if (installed.isEmpty()) QSKIP("run by check_install, from an installed program's folder");

    Harness h;
    // A first run: no preferences file yet.
    QVERIFY(QFile::remove(QString::fromLatin1(preferences_file_name)));
    QVERIFY(QDir::current().isEmpty());
    if (!own_catalogue.isEmpty()) {
        QFile f(QStringLiteral("beams.lst"));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(own_catalogue) == own_catalogue.size());
    }
    const QString expected_path =
        own_catalogue.isEmpty() ? QFileInfo(installed).canonicalFilePath() : QDir::current().filePath("beams.lst");
    const QByteArray expected_text = own_catalogue.isEmpty() ? file_bytes(installed) : own_catalogue;
    // What the project ships is what was installed.
    QCOMPARE(file_bytes(installed), file_bytes(QFINDTESTDATA("../../beams.lst")));

    beam* main = h.start();
    QVERIFY(main);
    QCOMPARE(h.prompts.texts(), QStringList{no_preferences});
    QCOMPARE(QFileInfo(QString::fromStdString(h.model->pref_beam_def_file)).canonicalFilePath(),
             QFileInfo(expected_path).canonicalFilePath());

    h.prompts.clear();
    main->menu_item(QStringLiteral("beamproperties"))->trigger();
    QPointer<BeamProp> props = main->findChild<BeamProp*>();
    QVERIFY(props);
    auto* choose = props->findChild<QPushButton*>(QStringLiteral("Command4"));
    QVERIFY(choose);
    choose->click();
    QPointer<choose_beam> chooser = props->findChild<choose_beam*>();
    QVERIFY(chooser);
    QVERIFY(chooser->isVisible());
    QCOMPARE(h.prompts.texts(), QStringList());
    QVERIFY(h.prompts.inputs.empty());
    const QString names = chooser_names(chooser);
    QVERIFY(!names.section('/', 0, 0).isEmpty());
    QCOMPARE(names, catalogue_names(expected_text));
}

QTEST_MAIN(InstalledCatalogueTest)
#include "installed_catalogue.moc"
