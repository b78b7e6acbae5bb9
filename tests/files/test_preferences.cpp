// The preferences file and the "File Preferences" dialog: reading at every
// start-up, writing when the main window closes, the dialog's rules, and
// where the preferences act (start-up units, file dialogs, diagrams).
// Every test runs in a temporary current folder of its own.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

#include "files/file_widgets.h"
#include "files/getload.h"
#include "files/preferences.h"
#include "files/Saveload.h"
#include "loading/beam.h"
#include "loading/properties.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "results/momdisplay.h"
#include "file_helpers.h"
#include "support.h"

namespace {

// These texts are compared with the prompts as whole strings, down to the two blanks after the
// first sentence here. A change of wording in the program has to be made here too.
const QString no_file_message = QStringLiteral(
    "No existing preferences file.  You can create one by selecting 'Preferences' in 'File' menu.");
const QString missing_catalogue = QStringLiteral("Specified beam definition file does not exist.");
const QString missing_folder = QStringLiteral("Specified working files path does not exist.");
const QString quoted_catalogue =
    QStringLiteral("Specified beam definition file path contains a double quote (\"), which cannot be stored.");
const QString quoted_folder =
    QStringLiteral("Specified working files path contains a double quote (\"), which cannot be stored.");

// The most memory the process has held so far, in kilobytes.
long peak_memory_kb()
{
    // ru_maxrss is a high-water mark that does not fall when memory is freed. One value says
    // little on its own, so the caller takes one before and one after the step and uses the
    // difference.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A current folder for one test, put back afterwards.
struct CurrentFolder {
    // Members are set up in this order before the constructor body runs, so previous holds the old
    // folder before setCurrent changes it. On the way out the destructor body restores that folder
    // first, and only then does dir remove the temporary one, which by that time is no longer the
    // current folder.
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    CurrentFolder() { QDir::setCurrent(dir.path()); }
    ~CurrentFolder() { QDir::setCurrent(previous); }
    // Asked from QDir rather than taken from dir, because the two spellings can differ when the
    // temporary path runs through a symbolic link. Expected paths in the tests are built from this
    // one.
    QString here() const { return QDir::currentPath(); }
    // Resolves against the folder that is current at the time of the call, so it gives the test's
    // own path only while this object is alive and nothing else has changed the current folder.
    QString path(const QString& name) const { return QDir::current().filePath(name); }
};





// The model keeps its texts as std::string. fromStdString reads them as UTF-8, so a path with an
// umlaut compares equal to the QString in the data row.
QString pref(const std::string& s) { return QString::fromStdString(s); }

// File > Preferences on the main window.
preferences* open_dialog(beam* w)
{
    // Callers go on to fill in the dialog after this returns, so the menu action has to come back
    // with the dialog still open, modal or not. Callers check the pointer before they use it.
    flush();
    w->menu_item(QStringLiteral("file_preferences"))->trigger();
    return shown<preferences>();
}

// Sends real key presses, so the box sees the text as it would from a user. An empty text sends no
// keys and leaves the box cleared, which is how the rows with empty boxes work.
void type_into(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

} // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name ending in
// _data, if there is one, to get its rows. The tests share no state: each makes its own Harness
// and then its own CurrentFolder. That order matters at the end, when the old current folder is
// back before the harness is destroyed.
class PreferencesTest : public QObject {
    Q_OBJECT
private slots:
    void reading_at_startup_data();
    void reading_at_startup();
    void startup_preselects_units_data();
    void startup_preselects_units();
    void later_opening_reads_what_the_dialog_stored();
    void no_preferences_file_to_read_data();
    void no_preferences_file_to_read();
    void written_line_data();
    void written_line();
    void unwritable_file_data();
    void unwritable_file();
    void dialog_opens_with_the_preferences_data();
    void dialog_opens_with_the_preferences();
    void dialog_ok_data();
    void dialog_ok();
    void dialog_cancel_changes_nothing();
    void file_dialogs_start_in_the_working_folder_data();
    void file_dialogs_start_in_the_working_folder();
    void outline_flag_reaches_the_diagrams_data();
    void outline_flag_reaches_the_diagrams();
};

// Rows with good set to false carry blank expected values that are not compared, because the test
// then checks for the fallback preferences instead. The first row has exists set to false, so its
// empty file text is not written at all.
void PreferencesTest::reading_at_startup_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("good");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("units");
    QTest::addColumn<bool>("outline");

    QTest::newRow("no file") << false << QByteArray() << false << QString() << QString() << QString() << false;
    QTest::newRow("good file") << true << QByteArray("\"/data/Beams.lst\",\"/home/Ann/Work\",\"metric\",#TRUE#\r\n")
                               << true << "/data/Beams.lst" << "/home/Ann/Work" << "metric" << true;
    QTest::newRow("LF line end, False") << true << QByteArray("\"/a/b.lst\",\"/w\",\"english\",#FALSE#\n") << true
                                        << "/a/b.lst" << "/w" << "english" << false;
    // Blanks around a field are dropped and blanks inside it are kept, quoted or not: the unquoted
    // "/w x " before the comma is expected as "/w x".
    QTest::newRow("blanks and unquoted fields") << true << QByteArray("  \"/a b/c.lst\" , /w x ,metric,#TRUE#\r\n")
                                                << true << "/a b/c.lst" << "/w x" << "metric" << true;
    // A line end separates fields just as a comma does, so four short lines give the same four
    // fields as one long line.
    QTest::newRow("one field a line") << true << QByteArray("\"/c.lst\"\r\n\"/w\"\r\n\"metric\"\r\n#FALSE#\r\n")
                                      << true << "/c.lst" << "/w" << "metric" << false;
    // The third comma opens a fourth field with nothing in it, which counts as present and reads
    // as no outline. Compare the row with three fields and no such comma, which is a failed read.
    QTest::newRow("empty fields, comma ending the line")
        << true << QByteArray("\"\",\"\",\"\",\r\n") << true << "" << "" << "" << false;
    // The units text is taken over as it stands, without a check against the known words. What a
    // text such as "Metric" then selects is covered by startup_preselects_units.
    QTest::newRow("other unit text kept") << true << QByteArray("\"/c.lst\",\"/w\",\"Metric\",#FALSE#\r\n") << true
                                          << "/c.lst" << "/w" << "Metric" << false;
    // A hex escape in a C++ literal runs on for as long as hex digits follow. Here it ends after
    // a4 because g is not one; a name with a letter from a to f in that place would need the
    // literal split in two.
    QTest::newRow("UTF-8 path") << true << QByteArray("\"/d/Tr\xc3\xa4ger.lst\",\"/w\",\"english\",#FALSE#\r\n")
                                << true << QString::fromUtf8("/d/Tr\xc3\xa4ger.lst") << "/w" << "english" << false;
    QTest::newRow("UTF-8 byte-order mark") << true
                                           << QByteArray("\xEF\xBB\xBF\"/c.lst\",\"/w\",\"metric\",#TRUE#\r\n") << true
                                           << "/c.lst" << "/w" << "metric" << true;
    QTest::newRow("empty file") << true << QByteArray() << false << QString() << QString() << QString() << false;
    QTest::newRow("three fields") << true << QByteArray("\"/c.lst\",\"/w\",\"metric\"\r\n") << false << QString()
                                  << QString() << QString() << false;
    QTest::newRow("fourth field not a Boolean") << true << QByteArray("\"/c.lst\",\"/w\",\"metric\",yes\r\n")
                                                << false << QString() << QString() << QString() << false;
    // The Boolean has to be in its #TRUE# or #FALSE# form. A plain 1 fails the whole read, and the
    // three good fields before it are not kept either.
    QTest::newRow("fourth field a number") << true << QByteArray("\"/c.lst\",\"/w\",\"metric\",1\r\n") << false
                                           << QString() << QString() << QString() << false;
    // The quote before /w has no partner, so the commas after it cannot be told from text inside
    // the string, and the read has to fail rather than guess where the field ends.
    QTest::newRow("unclosed quote") << true << QByteArray("\"/c.lst\",\"/w,metric,#TRUE#\r\n") << false << QString()
                                    << QString() << QString() << false;
}

void PreferencesTest::reading_at_startup()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, file);
    QFETCH(bool, good);
    Harness h;
    CurrentFolder folder;
    if (exists) put(folder.path(QStringLiteral("beams.prf")), file);
    // Left from before: a failed read must not keep any of it.
    Model& m = *h.model;
    m.pref_beam_def_file = "/old/catalogue";
    m.pref_work_path = "/old/work";
    // Metric and outline are the opposite of the fallbacks, english and no outline. A failed read
    // that left either of them alone would therefore show up below.
    m.pref_units = "metric";
    m.pref_outline = true;

    // open_start brings up the start-up dialog without accepting it. The file is read by then, so
    // beams.prf has to be in place before this call.
    properties* p = h.open_start();
    QVERIFY(p);
    if (good) {
        QVERIFY(h.prompts.messages.empty());
        QTEST(pref(m.pref_beam_def_file), "catalogue");
        QTEST(pref(m.pref_work_path), "work");
        QTEST(pref(m.pref_units), "units");
        QTEST(m.pref_outline, "outline");
    } else {
        // A missing file and an unreadable one give the same single message and the same
        // fallbacks: the catalogue beams.lst in the current folder, the current folder itself as
        // working folder, english units and no outline.
        QCOMPARE(h.prompts.texts(), QStringList{no_file_message});
        QCOMPARE(h.prompts.messages[0].buttons, MessageButtons::ok);
        QCOMPARE(h.prompts.messages[0].title, QString::fromLatin1(app_title));
        QCOMPARE(pref(m.pref_beam_def_file), folder.here() + QStringLiteral("/beams.lst"));
        QCOMPARE(pref(m.pref_work_path), folder.here());
        QCOMPARE(pref(m.pref_units), QStringLiteral("english"));
        QVERIFY(!m.pref_outline);
    }
    // Reading never makes or changes the file.
    QCOMPARE(QFile::exists(folder.path(QStringLiteral("beams.prf"))), exists);
}

// Only the exact lower-case word metric selects metric. Any other text, "Metric" included, falls
// to English even though the reader stores it unchanged.
void PreferencesTest::startup_preselects_units_data()
{
    QTest::addColumn<QByteArray>("units");
    QTest::addColumn<bool>("metric");
    QTest::newRow("metric") << QByteArray("metric") << true;
    QTest::newRow("english") << QByteArray("english") << false;
    QTest::newRow("Metric is not metric") << QByteArray("Metric") << false;
    QTest::newRow("anything else") << QByteArray("si") << false;
}

void PreferencesTest::startup_preselects_units()
{
    QFETCH(QByteArray, units);
    QFETCH(bool, metric);
    Harness h;
    CurrentFolder folder;
    put(folder.path(QStringLiteral("beams.prf")), "\"/c.lst\",\"/w\",\"" + units + "\",#FALSE#\r\n");
    properties* p = h.open_start();
    QCOMPARE(child<QRadioButton>(p, "met")->isChecked(), metric);
    QCOMPARE(child<QRadioButton>(p, "Eng")->isChecked(), !metric);
    // The model's own unit flag already follows the preference while the dialog is still open,
    // before its button is clicked.
    QCOMPARE(h.model->metric, metric);
    // Accepts the start-up dialog, which creates the main window and stores the beam length in the
    // model.
    child<QPushButton>(p, "Command1")->click();
    QVERIFY(h.ctx.main_window);
    // 100 in the box: metres in metric, feet (1200 in) in English.
    QCOMPARE(static_cast<double>(h.model->beam_length), metric ? 100.0 : 1200.0);
    QVERIFY(h.prompts.messages.empty());
}

// Follows the preferences round a full circle: file to model at start-up, model to dialog, dialog
// back to model and file on OK, and file to model again after Reinitialize.
void PreferencesTest::later_opening_reads_what_the_dialog_stored()
{
    Harness h;
    CurrentFolder folder;
    // Reading does not check that the paths exist, so /c.lst is accepted here. OK does check, and
    // since the test leaves the catalogue box alone, that path is refused further down and its old
    // value stays.
    put(folder.path(QStringLiteral("beams.prf")), "\"/c.lst\",\"/w\",\"english\",#TRUE#\r\n");
    beam* w = h.start();
    preferences* d = open_dialog(w);
    QVERIFY(d);
    child<QCheckBox>(d, "outline")->setChecked(false);
    child<QRadioButton>(d, "metopt")->setChecked(true);
    type_into(child<QLineEdit>(d, "workfiledefn"), folder.here());
    child<QPushButton>(d, "OK")->click();
    Model& m = *h.model;
    QVERIFY(!m.pref_outline);
    QCOMPARE(pref(m.pref_units), QStringLiteral("metric"));
    // Changing the units preference converts nothing now.
    QVERIFY(!m.metric);
    // OK stores the choices in the file at once (the refused catalogue
    // path keeps its old value there too).
    QCOMPARE(h.prompts.texts(), QStringList{missing_catalogue});
    QCOMPARE(contents(folder.path(QStringLiteral("beams.prf"))),
             QByteArray("\"/c.lst\",\"") + folder.here().toUtf8() + "\",\"metric\",#FALSE#\r\n");

    // Reinitialize, Yes: the start-up dialog reads the file again and
    // finds what the dialog stored.
    h.prompts.clear();
    // The reply is queued before the menu action because the question is asked and answered while
    // trigger runs.
    h.prompts.replies.push_back(MessageReply::yes);
    w->menu_item(QStringLiteral("reinitialize"))->trigger();
    QVERIFY(!m.pref_outline);
    QCOMPARE(pref(m.pref_units), QStringLiteral("metric"));
    QCOMPARE(pref(m.pref_work_path), folder.here());
    // Looks for this one message instead of an empty list, since the question just answered with
    // Yes may be in the list as well.
    QVERIFY(!h.prompts.texts().contains(no_file_message));
}

// In each row something named beams.prf exists but cannot serve as a preferences file. All of them
// must end like a missing file, without a hang and without filling the memory.
void PreferencesTest::no_preferences_file_to_read_data()
{
    QTest::addColumn<QString>("kind");
    // Far too long to be a preferences file; sparse, so it costs no disk.
    QTest::newRow("2 GB file") << "huge";
    // Endless.
    QTest::newRow("a link to /dev/zero") << "device";
    // Opening one for reading waits for a writer that never comes.
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("a folder") << "folder";
}

void PreferencesTest::no_preferences_file_to_read()
{
    QFETCH(QString, kind);
    Harness h;
    CurrentFolder folder;
    const QString prf = folder.path(QStringLiteral("beams.prf"));
    if (kind == QLatin1String("huge")) {
        QFile f(prf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A valid line first: only its size is wrong.
        f.write("\"/c.lst\",\"/w\",\"metric\",#TRUE#\r\n");
        // Extends the file to 2 * 1024 * 1024 * 1024 = 2147483648 bytes. The qint64 is needed
        // because that is one more than a 32-bit int can hold.
        QVERIFY(f.resize(qint64(2) << 30));
    } else if (kind == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), prf));
    } else if (kind == QLatin1String("pipe")) {
        // Mode 0600 lets the owner read and write, so permissions are not what stops the program
        // from reading it. A reader that simply opened the pipe would block, and this row would
        // hang instead of failing a comparison.
        QVERIFY(mkfifo(QFile::encodeName(prf).constData(), 0600) == 0);
    } else {
        QVERIFY(QDir(folder.here()).mkdir(QStringLiteral("beams.prf")));
    }
    // Taken once the file is in place and just before the program looks at it, so that the
    // difference covers the read alone. The limit below is 256 * 1024 kB = 256 MB, against the 2
    // GB of the huge file.
    const long before = peak_memory_kb();
    Model& m = *h.model;
    // Not the fallback value, so the later check for english proves that it was set anew.
    m.pref_units = "metric";
    h.open_start();
    QCOMPARE(h.prompts.texts(), QStringList{no_file_message});
    QCOMPARE(pref(m.pref_beam_def_file), folder.here() + QStringLiteral("/beams.lst"));
    QCOMPARE(pref(m.pref_work_path), folder.here());
    QCOMPARE(pref(m.pref_units), QStringLiteral("english"));
    QVERIFY(!m.pref_outline);
    // Not read into memory: the peak stays far below the file's size.
    QVERIFY2(peak_memory_kb() - before < 256 * 1024,
             qPrintable(QStringLiteral("%1 MB more at the peak").arg((peak_memory_kb() - before) / 1024)));
}

// The expected line is held as bytes, so encoding, quotes and line end are all compared exactly:
// three strings in double quotes, then a bare #TRUE# or #FALSE#, then CR LF.
void PreferencesTest::written_line_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("units");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("typical") << "/home/ann/beams.lst" << "/home/ann/work" << "english" << false
                             << QByteArray("\"/home/ann/beams.lst\",\"/home/ann/work\",\"english\",#FALSE#\r\n");
    QTest::newRow("outline, metric, case kept")
        << "/Data/Sections.LST" << "/Work/Beams" << "metric" << true
        << QByteArray("\"/Data/Sections.LST\",\"/Work/Beams\",\"metric\",#TRUE#\r\n");
    // An empty text is still written as a pair of quotes. Leaving it out would shift the fields
    // after it, and the line would no longer read back as four.
    QTest::newRow("no working folder") << "/c.lst" << "" << "english" << false
                                       << QByteArray("\"/c.lst\",\"\",\"english\",#FALSE#\r\n");
    // The comma in the name sits inside quotes, so it must not split the field when the line is
    // read back in the second half of the test.
    QTest::newRow("blanks, commas and UTF-8")
        << QString::fromUtf8("/my beams/Tr\xc3\xa4ger, 2.lst") << "/w w" << "english" << false
        << QByteArray("\"/my beams/Tr\xc3\xa4ger, 2.lst\",\"/w w\",\"english\",#FALSE#\r\n");
}

void PreferencesTest::written_line()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, work);
    QFETCH(QString, units);
    QFETCH(bool, outline);
    QFETCH(QByteArray, line);
    Harness h;
    CurrentFolder folder;
    // An older file is replaced.
    put(folder.path(QStringLiteral("beams.prf")), "\"/old.lst\",\"/old\",\"metric\",#TRUE#\r\nmore\r\n");
    beam* w = h.start();
    Model& m = *h.model;
    // Set only after start, which reads the old file into these same fields and would overwrite
    // anything put there earlier.
    m.pref_beam_def_file = catalogue.toStdString();
    m.pref_work_path = work.toStdString();
    m.pref_units = units.toStdString();
    m.pref_outline = outline;
    w->menu_item(QStringLiteral("quitspanlox"))->trigger();
    // The harness counts requests to quit and the process goes on, which is what allows the file
    // to be checked and read back afterwards.
    QCOMPARE(h.quit_calls, 1);
    QVERIFY(h.prompts.messages.empty());
    // Compares the whole file, so the second line of the older, longer file must be gone as well
    // and not just overwritten at the front.
    QCOMPARE(contents(folder.path(QStringLiteral("beams.prf"))), line);

    // A start-up dialog reads back what was written.
    flush();
    // All four fields are spoiled first, the outline flag by inverting it, so the values compared
    // below can only have come from the file.
    m.pref_beam_def_file = "/other.lst";
    m.pref_work_path = "/other";
    m.pref_units = "other";
    m.pref_outline = !outline;
    h.open_start();
    QVERIFY(h.prompts.messages.empty());
    QCOMPARE(pref(m.pref_beam_def_file), catalogue);
    QCOMPARE(pref(m.pref_work_path), work);
    QCOMPARE(pref(m.pref_units), units);
    QCOMPARE(m.pref_outline, outline);
}

void PreferencesTest::unwritable_file_data()
{
    QTest::addColumn<bool>("read_only_folder");
    QTest::newRow("read-only current folder") << true;
    QTest::newRow("a folder named beams.prf") << false;
}

void PreferencesTest::unwritable_file()
{
    QFETCH(bool, read_only_folder);
    Harness h;
    CurrentFolder folder;
    {
        // Held in an optional because only one row needs it. The inner block ends its life right
        // after the window closes, so the folder is read-only during the write and can be changed
        // again when the temporary folder is cleaned up.
        std::optional<ReadOnlyFolder> read_only;
        if (read_only_folder) {
            read_only.emplace(folder.here());
            QVERIFY(read_only->armed());
        } else {
            QVERIFY(QDir(folder.here()).mkdir(QStringLiteral("beams.prf")));
        }
        beam* w = h.start();
        // Neither row offers a preferences file to read, so start has already reported that.
        // Clearing the list leaves only what closing the window adds.
        h.prompts.clear();
        w->close();
    }
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Unable to save preferences.")});
    QCOMPARE(h.prompts.messages[0].buttons, MessageButtons::ok);
    // The program ends all the same.
    QCOMPARE(h.quit_calls, 1);
    // Lists plain files only, so the folder named beams.prf does not count. Anything found here
    // would be a partial or temporary file left behind by the failed write.
    QStringList left = QDir(folder.here()).entryList(QDir::Files);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

// The last column is the expected state of the metric option. It is true only for the exact text
// metric, the same rule as at start-up.
void PreferencesTest::dialog_opens_with_the_preferences_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("units");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<bool>("metric_option");
    QTest::newRow("set") << "/data/Beams.lst" << "/home/Ann" << "metric" << true << true;
    QTest::newRow("english") << "/c.lst" << "/w" << "english" << false << false;
    QTest::newRow("other unit text") << "/c.lst" << "/w" << "Metric" << false << false;
    QTest::newRow("empty paths") << "" << "" << "english" << false << false;
}

void PreferencesTest::dialog_opens_with_the_preferences()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, work);
    QFETCH(QString, units);
    QFETCH(bool, outline);
    QFETCH(bool, metric_option);
    Harness h;
    CurrentFolder folder;
    beam* w = h.start();
    Model& m = *h.model;
    // Put into the model after start, because start sets these fields itself. The dialog must
    // therefore take its contents from the model as it is now and not from the file.
    m.pref_beam_def_file = catalogue.toStdString();
    m.pref_work_path = work.toStdString();
    m.pref_units = units.toStdString();
    m.pref_outline = outline;
    preferences* d = open_dialog(w);
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("File Preferences"));
    QVERIFY(d->isModal());
    // An empty path is shown as the fallback, beams.lst in the current folder or the folder
    // itself, but only in the box: the model still holds the empty text, as the last checks show.
    QCOMPARE(child<QLineEdit>(d, "beamdefn")->text(),
             catalogue.isEmpty() ? folder.here() + QStringLiteral("/beams.lst") : catalogue);
    QCOMPARE(child<QLineEdit>(d, "workfiledefn")->text(), work.isEmpty() ? folder.here() : work);
    QCOMPARE(child<QRadioButton>(d, "metopt")->isChecked(), metric_option);
    QCOMPARE(child<QRadioButton>(d, "engopt")->isChecked(), !metric_option);
    QCOMPARE(child<QCheckBox>(d, "outline")->isChecked(), outline);
    // Opening changes nothing.
    QCOMPARE(pref(m.pref_beam_def_file), catalogue);
    QCOMPARE(pref(m.pref_work_path), work);
}

void PreferencesTest::dialog_ok_data()
{
    // Paths are relative to the test's current folder, which holds
    // "Sections.LST", the folder "Work" with a file in it, and the empty
    // folder "Empty".
    QTest::addColumn<QString>("catalogue");
    // An @ in a path stands for the current folder, which is not known until the test runs and is
    // filled in there. Each stored column holds what the model should have after OK: the typed
    // path if accepted, the old one if refused.
    QTest::addColumn<QString>("work");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("stored_catalogue");
    QTest::addColumn<QString>("stored_work");

    const QString old_cat = QStringLiteral("/old/beams.lst");
    const QString old_work = QStringLiteral("/old");
    QTest::newRow("both accepted, case kept")
        << "@/Sections.LST" << "@/Work" << true << true << QStringList() << "@/Sections.LST" << "@/Work";
    // Accepted paths are stored as typed: a relative path is not made absolute, and the next row
    // keeps its trailing separator.
    QTest::newRow("relative paths as typed") << "Sections.LST" << "Work" << false << false << QStringList()
                                             << "Sections.LST" << "Work";
    QTest::newRow("folder with a trailing separator") << "@/Sections.LST" << "@/Work/" << false << true
                                                      << QStringList() << "@/Sections.LST" << "@/Work/";
    QTest::newRow("empty folder accepted") << "@/Sections.LST" << "@/Empty" << false << false << QStringList()
                                           << "@/Sections.LST" << "@/Empty";
    // The two boxes differ when empty. An empty working folder is accepted and stored as an empty
    // text, while an empty catalogue is refused as missing, as a later row shows.
    QTest::newRow("empty box clears the folder")
        << "@/Sections.LST" << "" << true << false << QStringList() << "@/Sections.LST" << "";
    // The two paths are judged separately: the refused catalogue keeps its old value while the
    // working folder typed beside it is stored.
    QTest::newRow("missing catalogue") << "@/none.lst" << "@/Work" << true << true << QStringList{missing_catalogue}
                                       << old_cat << "@/Work";
    QTest::newRow("catalogue is a folder") << "@/Work" << "@/Work" << false << true
                                           << QStringList{missing_catalogue} << old_cat << "@/Work";
    QTest::newRow("empty catalogue box") << "" << "@/Work" << false << false << QStringList{missing_catalogue}
                                         << old_cat << "@/Work";
    QTest::newRow("missing folder") << "@/Sections.LST" << "@/Nowhere" << true << false
                                    << QStringList{missing_folder} << "@/Sections.LST" << old_work;
    QTest::newRow("folder is a file") << "@/Sections.LST" << "@/Sections.LST" << false << true
                                      << QStringList{missing_folder} << "@/Sections.LST" << old_work;
    // The order in the list counts: the catalogue is reported before the folder.
    QTest::newRow("both refused") << "@/none.lst" << "@/Nowhere" << true << true
                                  << QStringList{missing_catalogue, missing_folder} << old_cat << old_work;
    // The file's string fields cannot hold a double quote: such paths are
    // refused even where they exist.
    QTest::newRow("catalogue with a double quote") << "@/q\"x.lst" << "@/Work" << true << false
                                                   << QStringList{quoted_catalogue} << old_cat << "@/Work";
    // Written between quotes, this name would give "@/a","b" in the file, which reads back as two
    // fields and pushes units and outline out of place.
    QTest::newRow("folder holding \",\"") << "@/Sections.LST" << "@/a\",\"b" << false << true
                                         << QStringList{quoted_folder} << "@/Sections.LST" << old_work;
    QTest::newRow("both with quotes") << "@/q\"x.lst" << "@/a\",\"b" << true << true
                                      << QStringList{quoted_catalogue, quoted_folder} << old_cat << old_work;
    // The file does not exist either, yet only the message about the quote is expected, so the
    // quote is checked first and a path gets one message at most.
    QTest::newRow("missing, with a quote") << "@/none\".lst" << "@/Work" << false << false
                                           << QStringList{quoted_catalogue} << old_cat << "@/Work";
}

void PreferencesTest::dialog_ok()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, work);
    QFETCH(bool, metric);
    QFETCH(bool, outline);
    QFETCH(QStringList, messages);
    QFETCH(QString, stored_catalogue);
    QFETCH(QString, stored_work);
    Harness h;
    CurrentFolder folder;
    put(folder.path(QStringLiteral("Sections.LST")), "\r\n");
    QVERIFY(QDir(folder.here()).mkdir(QStringLiteral("Work")));
    put(folder.path(QStringLiteral("Work/a.lod")), "\r\n");
    QVERIFY(QDir(folder.here()).mkdir(QStringLiteral("Empty")));
    // This file and the folder below really exist, so a refusal can only be due to the quote in
    // the name.
    put(folder.path(QStringLiteral("q\"x.lst")), "\r\n");
    QVERIFY(QDir(folder.here()).mkdir(QStringLiteral("a\",\"b")));
    // Takes its text by value because QString::replace changes the string in place. Texts without
    // an @, such as the old paths, come back unchanged.
    auto at = [&folder](QString s) { return s.replace(QLatin1Char('@'), folder.here()); };

    beam* w = h.start();
    h.prompts.clear();
    Model& m = *h.model;
    m.pref_beam_def_file = "/old/beams.lst";
    m.pref_work_path = "/old";
    // Units and outline start as the opposite of what the row asks for, so a dialog that stored
    // nothing would fail the checks.
    m.pref_units = metric ? "english" : "metric";
    m.pref_outline = !outline;
    // A QPointer turns null when the dialog is destroyed, which is how the check after flush can
    // tell that OK got rid of it and did not just hide it.
    QPointer<preferences> d = open_dialog(w);
    QVERIFY(d);
    type_into(child<QLineEdit>(d, "beamdefn"), at(catalogue));
    type_into(child<QLineEdit>(d, "workfiledefn"), at(work));
    child<QRadioButton>(d, metric ? "metopt" : "engopt")->click();
    // A click toggles a check box, so it is made only when the state differs from the wanted one.
    // The radio button above needs no such test, since clicking one that is already on leaves it
    // on.
    if (child<QCheckBox>(d, "outline")->isChecked() != outline) child<QCheckBox>(d, "outline")->click();
    QTest::mouseClick(child<QPushButton>(d, "OK"), Qt::LeftButton);

    QCOMPARE(h.prompts.texts(), messages);
    for (const PromptMessage& shown : h.prompts.messages) QCOMPARE(shown.buttons, MessageButtons::ok);
    QCOMPARE(pref(m.pref_beam_def_file), at(stored_catalogue));
    QCOMPARE(pref(m.pref_work_path), at(stored_work));
    // The other choices are stored whatever was refused.
    QCOMPARE(pref(m.pref_units), metric ? QStringLiteral("metric") : QStringLiteral("english"));
    QCOMPARE(m.pref_outline, outline);
    flush();
    QVERIFY(!d);

    // Stored in the file at once, so the next start reads back all four.
    QCOMPARE(contents(folder.path(QStringLiteral("beams.prf"))), preferences_line(m));
    // Copies are taken before the model is spoiled, so that what the next start reads can be
    // compared with what OK had stored. In the refused rows this covers the old paths, which must
    // come back without a message although nothing checks that they exist.
    const std::string catalogue_now = m.pref_beam_def_file, work_now = m.pref_work_path, units_now = m.pref_units;
    m.pref_beam_def_file = m.pref_work_path = m.pref_units = "other";
    m.pref_outline = !outline;
    h.prompts.clear();
    h.open_start();
    QVERIFY2(h.prompts.messages.empty(), qPrintable(h.prompts.texts().join(QLatin1Char('|'))));
    QCOMPARE(m.pref_beam_def_file, catalogue_now);
    QCOMPARE(m.pref_work_path, work_now);
    QCOMPARE(m.pref_units, units_now);
    QCOMPARE(m.pref_outline, outline);
}

void PreferencesTest::dialog_cancel_changes_nothing()
{
    Harness h;
    CurrentFolder folder;
    put(folder.path(QStringLiteral("x.lst")), "\r\n");
    beam* w = h.start();
    h.prompts.clear();
    Model& m = *h.model;
    // With no file to read, the model holds the fallbacks here, english and no outline. Choosing
    // metric and ticking outline below are therefore real changes that Cancel has to drop.
    const std::string catalogue = m.pref_beam_def_file, work = m.pref_work_path, units = m.pref_units;
    const bool outline = m.pref_outline;
    QPointer<preferences> d = open_dialog(w);
    QVERIFY(d);
    // An existing file, and below it an empty folder box: OK would accept both, so the old values
    // can survive only because Cancel stores nothing.
    type_into(child<QLineEdit>(d, "beamdefn"), folder.path(QStringLiteral("x.lst")));
    type_into(child<QLineEdit>(d, "workfiledefn"), QString());
    child<QRadioButton>(d, "metopt")->setChecked(true);
    child<QCheckBox>(d, "outline")->setChecked(true);
    QTest::mouseClick(child<QPushButton>(d, "Cancel"), Qt::LeftButton);
    flush();
    QVERIFY(!d);
    QVERIFY(h.prompts.messages.empty());
    QCOMPARE(m.pref_beam_def_file, catalogue);
    QCOMPARE(m.pref_work_path, work);
    QCOMPARE(m.pref_units, units);
    QCOMPARE(m.pref_outline, outline);
}

void PreferencesTest::file_dialogs_start_in_the_working_folder_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("open") << "openloadcfg";
    QTest::newRow("import") << "importloadcfg";
    QTest::newRow("save as") << "saveas";
}

// The working folder goes in through the file and has to reach the folder list of each dialog. It
// lies two levels below the current folder, so a dialog that simply started in the current folder
// would fail.
void PreferencesTest::file_dialogs_start_in_the_working_folder()
{
    QFETCH(QString, action);
    Harness h;
    CurrentFolder folder;
    QVERIFY(QDir(folder.here()).mkpath(QStringLiteral("Jobs/Bridge")));
    const QString work = folder.path(QStringLiteral("Jobs/Bridge"));
    put(folder.path(QStringLiteral("beams.prf")),
        "\"/c.lst\",\"" + work.toUtf8() + "\",\"english\",#FALSE#\r\n");
    beam* w = h.start();
    flush();
    w->menu_item(action)->trigger();
    QDialog* d = nullptr;
    // The three actions open dialogs of two unrelated types, so every widget is checked against
    // both. The visibility test skips a dialog that exists but is not on screen.
    for (QWidget* top : QApplication::allWidgets())
        if ((qobject_cast<LoadDialog*>(top) || qobject_cast<Saveload*>(top)) && top->isVisible())
            d = static_cast<QDialog*>(top);
    QVERIFY(d);
    QCOMPARE(child<FolderList>(d, "dirlist")->path(), work);
}

void PreferencesTest::outline_flag_reaches_the_diagrams_data()
{
    QTest::addColumn<bool>("outline");
    QTest::newRow("outline") << true;
    QTest::newRow("hatching") << false;
}

void PreferencesTest::outline_flag_reaches_the_diagrams()
{
    QFETCH(bool, outline);
    Harness h;
    CurrentFolder folder;
    // The flag travels through the file, not straight into the model, so the test covers the whole
    // way from reading to drawing. The QByteArray around the first piece is needed because two
    // plain C strings cannot be joined with +.
    put(folder.path(QStringLiteral("beams.prf")),
        QByteArray("\"/c.lst\",\"/w\",\"english\",") + (outline ? "#TRUE#" : "#FALSE#") + "\r\n");
    beam* w = h.start();
    Model& m = *h.model;
    m.moment_of_inertia = 100.0f;
    m.modulus_of_elasticity = 30e6f;
    m.fiber_distance = 5.0f;
    m.resolution = 20.0f;
    w->draw_beam(15);
    h.add_support(0);
    h.add_support(1200);
    h.add_point(1000, 400);
    w->draw_beam(13);
    // The first run is there to create the calculation window. Its canvas does not exist before
    // that, so recording can only start with a second run.
    w->menu_item(QStringLiteral("runcalc"))->trigger();
    QVERIFY(h.ctx.calc_window);
    // The same calculation again, drawn on the open screen with the record on.
    Canvas& c = h.ctx.calc_window->canvas();
    // Operations from the first run are dropped, so the record holds the second drawing alone.
    c.clear_ops();
    c.set_recording(true);
    w->menu_item(QStringLiteral("runcalc"))->trigger();
    c.set_recording(false);

    // The first operation of kind lines is taken to be the curve, so the drawing order matters to
    // this test. The pointer leads into the canvas's record, which must not be cleared or added to
    // while it is in use.
    const DrawOp* curve = nullptr;
    for (const DrawOp& op : c.ops())
        if (op.kind == DrawOp::Kind::lines) {
            curve = &op;
            break;
        }
    QVERIFY(curve);
    // The loop below starts at the second segment and compares it with an earlier one, so with
    // fewer than two segments it would check nothing and still pass.
    QVERIFY(curve->segments.size() > 1);
    // The pen width differs too: 2 for the outline and 1 for the hatching.
    QCOMPARE(curve->width, outline ? 2 : 1);
    const std::vector<QLineF>& s = curve->segments;
    for (size_t i = 1; i < s.size(); ++i) {
        if (outline) {
            // A chain: each segment starts where the one before ended.
            QCOMPARE(s[i].p1(), s[i - 1].p2());
        } else {
            // Hatching: upright strokes from the zero line.
            QCOMPARE(s[i].x1(), s[i].x2());
            // All strokes must start at the height of the first one, which makes that shared
            // height the zero line.
            QCOMPARE(s[i].y1(), s[0].y1());
        }
    }
}

// Supplies main with a QApplication, which the widgets need. The class with Q_OBJECT is defined in
// this .cpp file, so the moc file has to be included after it for the test to link.
QTEST_MAIN(PreferencesTest)
#include "test_preferences.moc"
