// The standard-section chooser, opened from the beam-properties dialog:
// what the catalogue reader makes of headings, section ends and damaged
// files, the values it shows in either unit system, the catalogue question
// when the file is missing, the significant figures while it is open, and
// the I and c it hands to the beam-properties dialog.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <sys/stat.h>

#include "loading/beam.h"
#include "loading/properties.h"
#include "model/numtext.h"
#include "sections/BeamProp.h"
#include "sections/choose_beam.h"
#include "support.h"

namespace {

template <typename T>
T* must(QObject* parent, const QString& name)
{
    T* c = parent->findChild<T*>(name);
    if (!c) qFatal("no control named %s", qPrintable(name));
    return c;
}

// Writes a catalogue into the test's folder; lines are joined with CR LF
// unless the text brings its own line ends.
QString write_catalogue(const QTemporaryDir& dir, const QByteArray& text, const QString& name = "beams.lst")
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray crlf(const QStringList& lines) { return (lines.join("\r\n") + "\r\n").toUtf8(); }

struct Open {
    beam* main = nullptr;
    QPointer<BeamProp> props;
    QPointer<choose_beam> chooser;
};

// The program in either unit system, Beam > Properties, then Choose with
// the catalogue at `path`.
Open open_chooser(Harness& h, bool metric, const QString& path, int sig_figs = 3)
{
    Open o;
    if (metric) {
        properties* p = h.open_start();
        must<QRadioButton>(p, "met")->click();
        must<QPushButton>(p, "Command1")->click();
        o.main = h.ctx.main_window;
    } else {
        o.main = h.start();
    }
    h.model->pref_beam_def_file = path.toStdString();
    h.model->display_sig_figs = static_cast<int16_t>(sig_figs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    o.main->menu_item(QStringLiteral("beamproperties"))->trigger();
    o.props = o.main->findChild<BeamProp*>();
    if (!o.props) qFatal("Beam > Properties opened no dialog");
    // Only what the chooser shows is of interest here.
    h.prompts.messages.clear();
    h.prompts.inputs.clear();
    must<QPushButton>(o.props, "Command4")->click();
    o.chooser = o.props->findChild<choose_beam*>();
    if (!o.chooser) qFatal("Choose opened no chooser");
    return o;
}

QStringList names(QWidget* d, int tab)
{
    QStringList out;
    auto* list = must<QListWidget>(d, QStringLiteral("values(%1)").arg(tab));
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Every tab's list, tabs joined by "/" and names by "|".
QString all_names(QWidget* d)
{
    QStringList tabs;
    for (int k = 0; k < 5; ++k) tabs << names(d, k).join('|');
    return tabs.join('/');
}

void select(QWidget* d, int tab, int entry)
{
    must<QTabWidget>(d, "EngTab")->setCurrentIndex(tab);
    auto* list = must<QListWidget>(d, QStringLiteral("values(%1)").arg(tab));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(entry)).center());
}

// moi(0), moi(1), distc(0), distc(1), joined by "|".
QString boxes(QWidget* d)
{
    QStringList t;
    for (const char* n : {"moi(0)", "moi(1)", "distc(0)", "distc(1)"}) t << must<QLineEdit>(d, n)->text();
    return t.join('|');
}

void type(QLineEdit* b, const QString& text)
{
    b->selectAll();
    if (text.isEmpty())
        QTest::keyClick(b, Qt::Key_Backspace);
    else
        QTest::keyClicks(b, text);
}

bool gone(const QPointer<choose_beam>& d)
{
    if (d && d->isVisible()) return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return d.isNull();
}

// The most memory the process has held so far, in kilobytes.
long peak_memory_kb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

const QString path_question = QStringLiteral(
    "Enter full path to beam definition file.  Include filename in path.  Example: 'C:\\Program Files\\Spanlox\\beams.lst'");

const QString w36 = QStringLiteral("\"W36 X 300\",20300,18.35,1300,8.35,\"E\"");
const QString ipe200 = QStringLiteral("\"IPE 200\",19.43,100,1.424,50,\"M\"");

} // namespace

class ChooseBeamTest : public QObject {
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void headings_and_section_ends_data();
    void headings_and_section_ends();
    void shown_values_data();
    void shown_values();
    void unknown_code_keeps_the_boxes();
    void tab_switching();
    void sig_figs_restored_data();
    void sig_figs_restored();
    void missing_catalogue_data();
    void missing_catalogue();
    void catalogue_that_is_no_catalogue_file_data();
    void catalogue_that_is_no_catalogue_file();
    void path_answer_with_a_double_quote_data();
    void path_answer_with_a_double_quote();
    void damaged_catalogues_data();
    void damaged_catalogues();
    void reader_reports_what_it_dropped_data();
    void reader_reports_what_it_dropped();
    void section_longer_than_a_tab();
    void values_into_beam_properties_data();
    void values_into_beam_properties();
    void refused_values_data();
    void refused_values();
};

void ChooseBeamTest::opening_data()
{
    QTest::addColumn<bool>("metric");
    QTest::newRow("english") << false;
    QTest::newRow("metric") << true;
}

void ChooseBeamTest::opening()
{
    QFETCH(bool, metric);
    QTemporaryDir dir;
    Harness h;
    Open o = open_chooser(h, metric, write_catalogue(dir, crlf({"\"W BEAMS\"", w36})));
    choose_beam* d = o.chooser;

    QVERIFY(d->isVisible());
    QVERIFY(d->isModal());
    QCOMPARE(d->windowTitle(), QStringLiteral("Choose Standard Cross-Section"));
    auto* tabs = must<QTabWidget>(d, "EngTab");
    const QStringList captions{"Wide Flange (W) Beams", "S Beams", "Channel", "Angle", "User-Defined"};
    QCOMPARE(tabs->count(), captions.size());
    for (int k = 0; k < captions.size(); ++k) QCOMPARE(tabs->tabText(k), captions[k]);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(must<QLabel>(d, "Label35")->text(),
             QStringLiteral("A beam listed as W36 X 300 has a nominal depth of 36 inches and weighs 300 lb/ft."));
    QCOMPARE(must<QLabel>(d, "Label38")->text(),
             QStringLiteral("A beam listed as L8 X 6 X 1 has one leg 8 inches long, the other leg 6 inches long and "
                            "thickness of 1 inch."));
    QCOMPARE(must<QLabel>(d, "Label39")->text(),
             QStringLiteral("Refer to file \"beams.lst\" for instructions on how to enter beams in this list."));
    QCOMPARE(must<QPushButton>(d, "acceptx")->text(), QStringLiteral("Use X-X Values"));
    QCOMPARE(must<QPushButton>(d, "accepty")->text(), QStringLiteral("Use Y-Y Values"));
    QCOMPARE(must<QLabel>(d, "Label31")->text(), QStringLiteral("10^6  mm^4"));
    QCOMPARE(must<QWidget>(d, "engframe")->isVisible(), !metric);
    QCOMPARE(must<QWidget>(d, "metframe")->isVisible(), metric);
    // Nothing selected and the boxes empty, on the list in front.
    QCOMPARE(names(d, 0), QStringList{"W36 X 300"});
    QVERIFY(must<QListWidget>(d, "values(0)")->selectedItems().isEmpty());
    QCOMPARE(boxes(d), QStringLiteral("|||"));
    QVERIFY(h.prompts.messages.empty());
    // The boxes lie under their column heads, on every tab.
    QVERIFY(must<QLineEdit>(d, "moi(0)")->isVisible());
    tabs->setCurrentIndex(3);
    QVERIFY(must<QLineEdit>(d, "distc(1)")->isVisible());
}

void ChooseBeamTest::headings_and_section_ends_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("lists");

    const QString rec = QStringLiteral(",1,2,3,4,\"E\"");
    QTest::newRow("every heading, instructions before and between")
        << crlf({"\"Instructions, with a comma\"", "\"W BEAMS\"", "\"W8 X 10\"" + rec, "\"W10 X 12\"" + rec, "",
                 "\"S BEAMS\"", "\"S3 X 5.7\"" + rec, "", "more words", "\"CHANNEL\"", "\"C3 X 4.1\"" + rec, "",
                 "\"ANGLE\"", "\"L2 X 2 X 1/4\"" + rec, "", "\"USER-DEFINED\"", "\"Mine\"" + rec, ""})
        << "W8 X 10|W10 X 12/S3 X 5.7/C3 X 4.1/L2 X 2 X 1/4/Mine";
    QTest::newRow("fields after a blank line are skipped")
        << crlf({"\"W BEAMS\"", "\"A\"" + rec, "", "\"B\"" + rec, "\"C\"" + rec}) << "A////";
    QTest::newRow("last section ends with the file")
        << QByteArray("\"ANGLE\"\r\n\"A\",1,2,3,4,\"E\"\r\n\"B\",1,2,3,4,\"E\"") << "///A|B/";
    QTest::newRow("lower-case heading is an instruction")
        << crlf({"\"w beams\"", "\"A\"" + rec, "", "\"S BEAMS \"", "\"B\"" + rec}) << "////";
    QTest::newRow("heading unquoted, records unquoted")
        << crlf({"CHANNEL", "C3 X 4.1, 1, 2, 3, 4, E", ""}) << "//C3 X 4.1//";
    QTest::newRow("a heading inside a section is a name")
        << crlf({"\"W BEAMS\"", "\"A\"" + rec, "\"S BEAMS\"" + rec, ""}) << "A|S BEAMS////";
    QTest::newRow("a record over two lines")
        << crlf({"\"W BEAMS\"", "\"A\",1,2", "3,4,\"E\"", "\"B\"" + rec, ""}) << "A|B////";
    QTest::newRow("a line starting with a comma ends the section")
        << crlf({"\"W BEAMS\"", "\"A\"" + rec, ",\"CHANNEL\"", "\"B\"" + rec}) << "A//B//";
    QTest::newRow("a quoted empty name ends the section")
        << crlf({"\"W BEAMS\"", "\"A\"" + rec, "\"\"" + rec, "\"B\"" + rec}) << "A////";
    QTest::newRow("a heading met again fills its tab afresh")
        << crlf({"\"W BEAMS\"", "\"A\"" + rec, "\"B\"" + rec, "", "\"W BEAMS\"", "\"C\"" + rec})
        << "C////";
    QTest::newRow("lines ended by LF alone")
        << QByteArray("\"S BEAMS\"\n\"A\",1,2,3,4,\"E\"\n\n\"ANGLE\"\n\"B\",1,2,3,4,\"E\"\n") << "/A//B/";
    QTest::newRow("heading as the last field") << QByteArray("\"W BEAMS\"") << "////";
    QTest::newRow("empty file") << QByteArray() << "////";
}

void ChooseBeamTest::headings_and_section_ends()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, lists);
    QTemporaryDir dir;
    Harness h;
    Open o = open_chooser(h, false, write_catalogue(dir, file));
    QCOMPARE(all_names(o.chooser), lists);
    QVERIFY(h.prompts.messages.empty());
}

void ChooseBeamTest::shown_values_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("shown");

    // The record's own units: the texts exactly as written.
    QTest::newRow("E in english") << false << w36 << "20300|1300|18.35|8.35";
    QTest::newRow("E in english, texts unchanged") << false << "\"W\",2.03E+04,18.350,1300.0, 8.35,\"E\""
                                                   << "2.03E+04|1300.0|18.350|8.35";
    QTest::newRow("M in metric") << true << ipe200 << "19.43|1.424|100|50";
    // Converted: in^4 x 0.4162314256 to 10^6 mm^4, in x 25.4 to mm;
    // 10^6 mm^4 x 2.402509610028835 to in^4, mm / 25.4 to in; 6 figures.
    QTest::newRow("E in metric") << true << w36 << "8449.5|541.101|466.09|212.09";
    QTest::newRow("E in metric, small values") << true << "\"W\",2.5E-03,1,11.3,0.001,\"E\""
                                               << "0.00104058|4.70342|25.4|0.0254";
    QTest::newRow("M in english") << false << ipe200 << "46.6808|3.42117|3.93701|1.9685";
    // A value that cannot be read shows nothing; the others still show.
    QTest::newRow("not a number, converted") << true << "\"W\",abc,18.35,1300,,\"E\"" << "|541.101|466.09|";
    QTest::newRow("not a number, as written") << false << "\"W\",abc,18.35,1300,,\"E\"" << "abc|1300|18.35|";
}

void ChooseBeamTest::shown_values()
{
    QFETCH(bool, metric);
    QFETCH(QString, record);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    Harness h;
    Open o = open_chooser(h, metric, write_catalogue(dir, crlf({"\"USER-DEFINED\"", record})));
    select(o.chooser, 4, 0);
    QCOMPARE(boxes(o.chooser), shown);
    QCOMPARE(h.model->display_sig_figs, int16_t(6));
}

void ChooseBeamTest::unknown_code_keeps_the_boxes()
{
    // Codes are compared exactly: "e" and "" are not English.
    QTemporaryDir dir;
    Harness h;
    Open o = open_chooser(h, false,
                          write_catalogue(dir, crlf({"\"W BEAMS\"", w36, "\"B\",1,2,3,4,\"e\"", "\"C\",1,2,3,4,"})));
    QCOMPARE(names(o.chooser, 0), (QStringList{"W36 X 300", "B", "C"}));
    select(o.chooser, 0, 0);
    select(o.chooser, 0, 1);
    QCOMPARE(boxes(o.chooser), QStringLiteral("20300|1300|18.35|8.35"));
    select(o.chooser, 0, 2);
    QCOMPARE(boxes(o.chooser), QStringLiteral("20300|1300|18.35|8.35"));
}

void ChooseBeamTest::tab_switching()
{
    QTemporaryDir dir;
    Harness h;
    Open o = open_chooser(h, false,
                          write_catalogue(dir, crlf({"\"W BEAMS\"", w36, "", "\"S BEAMS\"",
                                                     "\"S24 X 100\",2380,12,47.4,3.625,\"E\"", "", "\"ANGLE\"",
                                                     "\"L8 X 6 X 1\",80.8,5.35,38.8,4.35,\"E\""})));
    choose_beam* d = o.chooser;
    auto* tabs = must<QTabWidget>(d, "EngTab");
    select(d, 0, 0);
    QCOMPARE(boxes(d), QStringLiteral("20300|1300|18.35|8.35"));
    // A list with nothing selected, and one with no entries: empty boxes.
    tabs->setCurrentIndex(1);
    QCOMPARE(boxes(d), QStringLiteral("|||"));
    must<QLineEdit>(d, "moi(0)")->setText(QStringLiteral("typed"));
    tabs->setCurrentIndex(2);
    QCOMPARE(boxes(d), QStringLiteral("|||"));
    // Back on a tab with a selection, its record shows again.
    tabs->setCurrentIndex(0);
    QCOMPARE(boxes(d), QStringLiteral("20300|1300|18.35|8.35"));
    select(d, 3, 0);
    QCOMPARE(boxes(d), QStringLiteral("80.8|38.8|5.35|4.35"));
    tabs->setCurrentIndex(0);
    QCOMPARE(boxes(d), QStringLiteral("20300|1300|18.35|8.35"));
    // Clicking the selected entry shows it again over an edit.
    must<QLineEdit>(d, "distc(0)")->setText(QStringLiteral("1"));
    select(d, 0, 0);
    QCOMPARE(boxes(d), QStringLiteral("20300|1300|18.35|8.35"));
}

void ChooseBeamTest::sig_figs_restored_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("copied");
    QTest::newRow("Cancel") << "Cancel" << 3 << false;
    QTest::newRow("close box") << "close box" << 4 << false;
    QTest::newRow("Escape") << "Escape" << 8 << false;
    QTest::newRow("Use X-X Values") << "acceptx" << 3 << true;
    QTest::newRow("Use Y-Y Values") << "accepty" << 10 << true;
    QTest::newRow("beam properties closed beneath it") << "owner" << 5 << false;
}

void ChooseBeamTest::sig_figs_restored()
{
    QFETCH(QString, how);
    QFETCH(int, before);
    QFETCH(bool, copied);
    QTemporaryDir dir;
    Harness h;
    h.model->moment_of_inertia = 120.0f;
    Open o = open_chooser(h, false, write_catalogue(dir, crlf({"\"W BEAMS\"", w36})), before);
    QPointer<choose_beam> d = o.chooser;
    QCOMPARE(h.model->display_sig_figs, int16_t(6));
    select(d, 0, 0);

    if (how == QLatin1String("close box"))
        d->close();
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(d, Qt::Key_Escape);
    else if (how == QLatin1String("owner"))
        delete o.props.data();
    else
        must<QPushButton>(d, how)->click();

    QVERIFY(gone(d));
    QCOMPARE(h.model->display_sig_figs, int16_t(before));
    QVERIFY(h.prompts.messages.empty());
    if (o.props)
        QCOMPARE(must<QLineEdit>(o.props, "MomOfI")->text(),
                 copied ? (how == QLatin1String("acceptx") ? "20300" : "1300") : "120");
}

void ChooseBeamTest::missing_catalogue_data()
{
    QTest::addColumn<QString>("first");      // the preference at opening; "@" is the catalogue
    QTest::addColumn<QStringList>("answers"); // "@" is the catalogue, "#" the test's folder
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("lists");

    QTest::newRow("answered with the catalogue") << "@missing.lst" << QStringList{"@"} << "@" << "A////";
    QTest::newRow("asked until answered") << "@missing.lst" << QStringList{"/nowhere/Beams.LST", "#", "@"} << "@"
                                          << "A////";
    QTest::newRow("empty answer") << "@missing.lst" << QStringList{""} << "" << "////";
    QTest::newRow("wrong, then empty") << "@missing.lst" << QStringList{"/nowhere/X.lst", ""} << "" << "////";
    QTest::newRow("empty preference") << "" << QStringList{"@"} << "@" << "A////";
    QTest::newRow("a folder") << "#" << QStringList{""} << "" << "////";
}

void ChooseBeamTest::missing_catalogue()
{
    QFETCH(QString, first);
    QFETCH(QStringList, answers);
    QFETCH(QString, kept);
    QFETCH(QString, lists);

    QTemporaryDir dir;
    // Capitals and a blank in the name: the path is kept as typed.
    const QString catalogue = write_catalogue(dir, crlf({"\"W BEAMS\"", "\"A\",1,2,3,4,\"E\""}), "My Beams.LST");
    auto path = [&](QString s) {
        if (s == QLatin1String("@")) return catalogue;
        if (s == QLatin1String("#")) return dir.path();
        if (s.startsWith('@')) return dir.filePath(s.mid(1));
        return s;
    };
    Harness h;
    for (const QString& a : answers) h.prompts.input_replies.push_back(path(a));
    Open o = open_chooser(h, false, path(first));

    QCOMPARE(h.prompts.texts(), QStringList(answers.size(), QStringLiteral("File not found.")));
    QCOMPARE(h.prompts.inputs.size(), std::size_t(answers.size()));
    for (const PromptInput& in : h.prompts.inputs) {
        QCOMPARE(in.prompt, QStringLiteral("Enter full path to beam definition file.  Include filename in path.  "
                                           "Example: 'C:\\Program Files\\Spanlox\\beams.lst'"));
        QCOMPARE(in.title, QStringLiteral("Spanlox"));
        QCOMPARE(in.default_text, QString());
    }
    QCOMPARE(QString::fromStdString(h.model->pref_beam_def_file), path(kept));
    QCOMPARE(all_names(o.chooser), lists);
    // Still usable: values typed into the boxes go to the beam properties.
    QVERIFY(o.chooser->isVisible());
    type(must<QLineEdit>(o.chooser, "moi(1)"), QStringLiteral("12.5"));
    type(must<QLineEdit>(o.chooser, "distc(1)"), QStringLiteral("2"));
    must<QPushButton>(o.chooser, "accepty")->click();
    QVERIFY(gone(o.chooser));
    QCOMPARE(must<QLineEdit>(o.props, "MomOfI")->text(), QStringLiteral("12.5"));
    QCOMPARE(must<QLineEdit>(o.props, "cdist")->text(), QStringLiteral("2"));
}

void ChooseBeamTest::catalogue_that_is_no_catalogue_file_data()
{
    QTest::addColumn<QString>("kind");
    // Far too long for a catalogue; sparse, so it costs no disk.
    QTest::newRow("2 GB file") << "huge";
    // Endless.
    QTest::newRow("a link to /dev/zero") << "device";
    // Opening one for reading waits for a writer that never comes.
    QTest::newRow("a pipe") << "pipe";
}

void ChooseBeamTest::catalogue_that_is_no_catalogue_file()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString good = write_catalogue(dir, crlf({"\"W BEAMS\"", "\"A\",1,2,3,4,\"E\""}));
    const QString bad = dir.filePath(QStringLiteral("big.lst"));
    if (kind == QLatin1String("huge")) {
        // It starts as a catalogue: only its size is wrong.
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(crlf({"\"S BEAMS\"", "\"B\",1,2,3,4,\"E\""}));
        QVERIFY(f.resize(qint64(2) << 30));
    } else if (kind == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), bad));
    } else {
        QVERIFY(mkfifo(QFile::encodeName(bad).constData(), 0600) == 0);
    }
    Harness h;
    h.prompts.input_replies.push_back(good);
    const long before = peak_memory_kb();
    Open o = open_chooser(h, false, bad);
    // The catalogue's own failure: the message and the question, and the
    // answer is read instead.
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("File not found.")});
    QCOMPARE(h.prompts.inputs.size(), std::size_t(1));
    QCOMPARE(h.prompts.inputs[0].prompt, path_question);
    QCOMPARE(QString::fromStdString(h.model->pref_beam_def_file), good);
    QCOMPARE(all_names(o.chooser), QStringLiteral("A////"));
    QVERIFY2(peak_memory_kb() - before < 256 * 1024,
             qPrintable(QStringLiteral("%1 MB more at the peak").arg((peak_memory_kb() - before) / 1024)));
}

void ChooseBeamTest::path_answer_with_a_double_quote_data()
{
    QTest::addColumn<QStringList>("answers"); // "@" the catalogue, "q" one whose name holds a quote
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("lists");
    const QString not_found = QStringLiteral("File not found.");
    const QString quoted =
        QStringLiteral("Specified beam definition file path contains a double quote (\"), which cannot be stored.");
    QTest::newRow("asked again, answered") << QStringList{"q", "@"} << QStringList{not_found, quoted} << "@"
                                           << "A////";
    QTest::newRow("asked again, nothing") << QStringList{"q", ""} << QStringList{not_found, quoted} << ""
                                          << "////";
    QTest::newRow("twice, then wrong, then the catalogue")
        << QStringList{"q", "q", "/nowhere/x.lst", "@"} << QStringList{not_found, quoted, quoted, not_found} << "@"
        << "A////";
}

void ChooseBeamTest::path_answer_with_a_double_quote()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, messages);
    QFETCH(QString, kept);
    QFETCH(QString, lists);
    QTemporaryDir dir;
    const QString good = write_catalogue(dir, crlf({"\"W BEAMS\"", "\"A\",1,2,3,4,\"E\""}));
    // A catalogue that would open: its name is what cannot be kept.
    const QString quoted = write_catalogue(dir, crlf({"\"ANGLE\"", "\"Q\",1,2,3,4,\"E\""}), "q\"x.lst");
    auto path = [&](const QString& a) { return a == QLatin1String("@") ? good : a == QLatin1String("q") ? quoted : a; };
    Harness h;
    for (const QString& a : answers) h.prompts.input_replies.push_back(path(a));
    Open o = open_chooser(h, false, dir.filePath(QStringLiteral("missing.lst")));
    QCOMPARE(h.prompts.texts(), messages);
    QCOMPARE(h.prompts.inputs.size(), std::size_t(answers.size()));
    for (const PromptInput& in : h.prompts.inputs) QCOMPARE(in.prompt, path_question);
    QCOMPARE(QString::fromStdString(h.model->pref_beam_def_file), path(kept));
    QCOMPARE(all_names(o.chooser), lists);
}

void ChooseBeamTest::damaged_catalogues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("lists");

    // A record cut short by the end of the file is left out.
    QTest::newRow("truncated last record")
        << QByteArray("\"W BEAMS\"\r\n\"A\",1,2,3,4,\"E\"\r\n\"B\",1,2") << "A////";
    QTest::newRow("only a name at the end") << QByteArray("\"CHANNEL\"\r\n\"A\"") << "////";
    QTest::newRow("unit code missing at the end")
        << QByteArray("\"W BEAMS\"\r\n\"A\",1,2,3,4,\"E\"\r\n\"B\",1,2,3,4") << "A////";
    // A comma ending the file still has its empty field: B is complete.
    QTest::newRow("empty code after a final comma")
        << QByteArray("\"W BEAMS\"\r\n\"A\",1,2,3,4,\"E\"\r\n\"B\",1,2,3,4,") << "A|B////";
    // A quote left open ends with its line, not with the file: the next
    // line's fields complete the record and the one after is cut short.
    QTest::newRow("unterminated quote")
        << QByteArray("\"W BEAMS\"\r\n\"A,1,2,3,4,E\r\n\"B\",1,2,3,4,\"E\"\r\n") << "A,1,2,3,4,E////";
    QTest::newRow("only commas") << QByteArray(",,,,,,,,,,\r\n,,,,\r\n,") << "////";
    QByteArray bytes("\"W BEAMS\"\r\n\"\xff\xfe\x01\",\x80,");
    bytes.append('\0').append(",3,4,\"E\"\r\n");
    QTest::newRow("bytes that are no text") << bytes << "\xef\xbf\xbd\xef\xbf\xbd\x01////";
    QTest::newRow("a byte-order mark before the heading")
        << QByteArray("\xEF\xBB\xBF\"S BEAMS\"\r\n\"A\",1,2,3,4,\"E\"\r\n") << "/A///";
}

void ChooseBeamTest::damaged_catalogues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, lists);
    QTemporaryDir dir;
    Harness h;
    Open o = open_chooser(h, true, write_catalogue(dir, file));
    QCOMPARE(all_names(o.chooser), lists);
    QVERIFY(h.prompts.messages.empty());
    // Every entry can be shown without fault.
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < names(o.chooser, k).size(); ++i) select(o.chooser, k, i);
}

void ChooseBeamTest::reader_reports_what_it_dropped_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("incomplete");
    QTest::addColumn<int>("beyond");
    QTest::addColumn<QString>("last_w"); // the last W record's name and units

    QTest::newRow("whole") << QByteArray("\"W BEAMS\"\r\n\"A\",1,2,3,4,\"E\"\r\n") << false << 0 << "A E";
    QTest::newRow("cut short") << QByteArray("\"W BEAMS\"\r\n\"A\",1,2,3,4,\"E\"\r\n\"B\",1") << true << 0 << "A E";
    // Six fields a record, wherever the lines break: a record one field
    // short borrows the next line's name as its code.
    QTest::newRow("short line") << QByteArray("\"W BEAMS\"\r\n\"A\",1,2,3,4\r\n\"B\",1,2,3,4,\"E\"\r\n") << true
                                << 0 << "A B";
}

void ChooseBeamTest::reader_reports_what_it_dropped()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, incomplete);
    QFETCH(int, beyond);
    QFETCH(QString, last_w);

    auto t = std::make_unique<SectionTables>();
    const CatalogueRead r = read_beam_catalogue(std::string_view(file.constData(), std::size_t(file.size())), *t);
    QCOMPARE(r.incomplete_record, incomplete);
    QCOMPARE(r.records_beyond_capacity, beyond);
    const int n = t->record_count(0);
    QVERIFY(n >= 1);
    QCOMPARE(QString::fromStdString(t->section_name[0][n] + " " + t->section_units[0][n]), last_w);
}

void ChooseBeamTest::section_longer_than_a_tab()
{
    // 600 W records: the tab keeps the first 499 (its last row stays empty
    // to end the list), and the sections after the long one still read.
    QStringList lines{"\"W BEAMS\""};
    for (int i = 1; i <= 600; ++i) lines << QStringLiteral("\"R%1\",%1,2,3,4,\"E\"").arg(i);
    lines << "" << "\"ANGLE\"" << "\"L\",1,2,3,4,\"E\"" << "";
    const QByteArray file = crlf(lines);

    auto t = std::make_unique<SectionTables>();
    const CatalogueRead r = read_beam_catalogue(std::string_view(file.constData(), std::size_t(file.size())), *t);
    QCOMPARE(r.records_beyond_capacity, 600 - catalogue_records);
    QVERIFY(!r.incomplete_record);
    QVERIFY(t->section_name[0][catalogue_rows].empty());

    QTemporaryDir dir;
    Harness h;
    Open o = open_chooser(h, false, write_catalogue(dir, file));
    const QStringList w = names(o.chooser, 0);
    QCOMPARE(w.size(), catalogue_records);
    QCOMPARE(w.last(), QStringLiteral("R499"));
    QCOMPARE(names(o.chooser, 3), QStringList{"L"});
    select(o.chooser, 0, catalogue_records - 1);
    QCOMPARE(boxes(o.chooser), QStringLiteral("499|3|2|4"));
}

void ChooseBeamTest::values_into_beam_properties_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed_i"); // typed over the I box first, unless null
    QTest::addColumn<QString>("inertia_text");
    QTest::addColumn<QString>("fiber_text");
    QTest::addColumn<float>("I"); // stored by Continue, internal units
    QTest::addColumn<float>("c");

    QTest::newRow("english, X-X") << false << w36 << "acceptx" << QString() << "20300" << "18.35" << 20300.0f
                                  << 18.35f;
    QTest::newRow("english, Y-Y") << false << w36 << "accepty" << QString() << "1300" << "8.35" << 1300.0f << 8.35f;
    QTest::newRow("english, M record") << false << ipe200 << "acceptx" << QString() << "46.6808" << "3.93701"
                                       << 46.6808f << 3.93701f;
    // Metric: the shown 10^6 mm^4 times 10^6, written in full; m^4 and m
    // once stored.
    QTest::newRow("metric, X-X of an E record")
        << true << w36 << "acceptx" << QString() << "8449500000" << "466.09"
        << static_cast<float>(8449500000.0 / 1e12) << static_cast<float>(466.09 / 1e3);
    QTest::newRow("metric, Y-Y of an M record") << true << ipe200 << "accepty" << QString() << "1424000" << "50"
                                                << static_cast<float>(1424000.0 / 1e12) << 0.05f;
    QTest::newRow("metric, small I keeps its digits")
        << true << "\"W\",2.5E-03,1,11.3,0.001,\"E\"" << "acceptx" << QString() << "1040.58" << "25.4"
        << static_cast<float>(1040.58 / 1e12) << 0.0254f;
    // Whatever the box holds is copied.
    QTest::newRow("english, edited") << false << w36 << "acceptx" << "123.5" << "123.5" << "18.35" << 123.5f
                                     << 18.35f;
    QTest::newRow("metric, edited") << true << w36 << "acceptx" << "0.125" << "125000" << "466.09"
                                    << static_cast<float>(125000.0 / 1e12) << static_cast<float>(466.09 / 1e3);
}

void ChooseBeamTest::values_into_beam_properties()
{
    QFETCH(bool, metric);
    QFETCH(QString, record);
    QFETCH(QString, button);
    QFETCH(QString, typed_i);
    QFETCH(QString, inertia_text);
    QFETCH(QString, fiber_text);
    QFETCH(float, I);
    QFETCH(float, c);

    QTemporaryDir dir;
    Harness h;
    Open o = open_chooser(h, metric, write_catalogue(dir, crlf({"\"W BEAMS\"", record})));
    const float E = h.model->modulus_of_elasticity;
    select(o.chooser, 0, 0);
    if (!typed_i.isNull()) type(must<QLineEdit>(o.chooser, button == "acceptx" ? "moi(0)" : "moi(1)"), typed_i);
    must<QPushButton>(o.chooser, button)->click();

    QVERIFY(gone(o.chooser));
    QVERIFY(o.props->isVisible());
    QCOMPARE(must<QLineEdit>(o.props, "MomOfI")->text(), inertia_text);
    QCOMPARE(must<QLineEdit>(o.props, "cdist")->text(), fiber_text);
    QCOMPARE(h.model->moment_of_inertia, 0.0f); // nothing stored before Continue
    must<QPushButton>(o.props, "Command1")->click();
    QVERIFY(h.prompts.messages.empty());
    QCOMPARE(h.model->moment_of_inertia, I);
    QCOMPARE(h.model->fiber_distance, c);
    QCOMPARE(h.model->modulus_of_elasticity, E);
}

void ChooseBeamTest::refused_values_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("inertia"); // null: as shown for the record
    QTest::addColumn<QString>("fiber");
    QTest::addColumn<QString>("message");

    const QString empty = QStringLiteral("Empty values.  Choose a section or type its values before using.");
    QTest::newRow("nothing chosen") << false << "acceptx" << "" << "" << empty;
    QTest::newRow("I empty") << true << "accepty" << "" << "3" << empty;
    QTest::newRow("c blank") << false << "acceptx" << "10" << "  " << empty;
    QTest::newRow("I not a number") << false << "acceptx" << "12a" << "3" << "The X-X values must be numbers.";
    QTest::newRow("c not a number") << true << "accepty" << "10" << "1,5" << "The Y-Y values must be numbers.";
    QTest::newRow("metric I beyond range") << true << "acceptx" << "1E+305" << "3"
                                           << "The X-X moment of inertia is too large.";
}

void ChooseBeamTest::refused_values()
{
    QFETCH(bool, metric);
    QFETCH(QString, button);
    QFETCH(QString, inertia);
    QFETCH(QString, fiber);
    QFETCH(QString, message);

    QTemporaryDir dir;
    Harness h;
    h.model->moment_of_inertia = 7.0f;
    Open o = open_chooser(h, metric, write_catalogue(dir, crlf({"\"W BEAMS\"", w36})));
    const QString before_i = must<QLineEdit>(o.props, "MomOfI")->text();
    const QString before_c = must<QLineEdit>(o.props, "cdist")->text();
    const int axis = button == "acceptx" ? 0 : 1;
    must<QLineEdit>(o.chooser, QStringLiteral("moi(%1)").arg(axis))->setText(inertia);
    must<QLineEdit>(o.chooser, QStringLiteral("distc(%1)").arg(axis))->setText(fiber);
    must<QPushButton>(o.chooser, button)->click();

    QCOMPARE(h.prompts.texts(), QStringList{message});
    QVERIFY(o.chooser && o.chooser->isVisible());
    QCOMPARE(h.model->display_sig_figs, int16_t(6));
    QCOMPARE(must<QLineEdit>(o.props, "MomOfI")->text(), before_i);
    QCOMPARE(must<QLineEdit>(o.props, "cdist")->text(), before_c);
}

QTEST_MAIN(ChooseBeamTest)
#include "test_choose_beam.moc"
