// Saves that cannot finish. A write cut short by a file-size limit (what a
// full disk does to a buffered write) or a folder the program may not write
// into must leave the old file byte for byte, say so, and record nothing:
// the Save dialog, the quick save (File > Save, Ctrl+S), a new file, and
// the preferences file at exit and from File Preferences. Also what stands
// in the file's place (a hidden file, a folder, a pipe) and the question
// before replacing it.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

#include "files/Saveload.h"
#include "files/loadfile.h"
#include "files/preferences.h"
#include "loading/beam.h"
#include "file_helpers.h"
#include "support.h"

namespace {

// Expected messages and the model's stored folder are both written in this form; on Unix it leaves
// the path unchanged.
QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// Everything in a folder, hidden files included: a failed save leaves no
// temporary file behind.
QStringList everything_in(const QString& folder)
{
    // NoDotAndDotDot makes an empty folder give an empty list, and System is what lists a pipe on
    // Unix. The result comes sorted by name, so callers can compare it with a fixed list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}




// Sends real key events, one per character, so the box handles the text as it would a user's
// typing. Clearing first drops whatever the dialog had filled in.
void type_into(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

// How a save is made to fail.
enum class Fault {
    // Files may not grow past a few bytes: the write stops partway, as on
    // a full disk (SIGXFSZ ignored, so the write fails instead).
    short_write,
    // The folder of the file may not be written into.
    read_only_folder,
};

// The fault, in force while it lives.
class WriteFault {
public:
    // Puts the fault in force at once and notes in armed_ whether that worked. The size limit
    // holds for the whole process, not for one folder, so any other file written during this
    // object's life is cut short too; keep its scope small.
    WriteFault(Fault fault, const QString& folder) : fault_(fault)
    {
        if (fault_ == Fault::short_write) {
            getrlimit(RLIMIT_FSIZE, &old_limit_);
            // Must come before the limit is lowered: the default action of SIGXFSZ ends the
            // process, while an ignored signal lets the write return an error.
            old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
            // Starts from the old values so that only the soft limit changes. An unprivileged
            // process may raise its soft limit again up to the hard one, but could not raise a
            // lowered hard limit, and the destructor would then fail to restore it.
            rlimit limit = old_limit_;
            limit.rlim_cur = small_limit;
            armed_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        } else {
            read_only_.emplace(folder);
            armed_ = read_only_->armed();
        }
    }
    // Undoes the short write in reverse order, limit first, so that the default signal action is
    // not back while the small limit still holds. The read-only folder needs no step here: its
    // guard is destroyed with the optional member after this body.
    ~WriteFault()
    {
        if (fault_ == Fault::short_write) {
            setrlimit(RLIMIT_FSIZE, &old_limit_);
            std::signal(SIGXFSZ, old_handler_);
        }
    }
    // A copy would restore the limit and the handler a second time, perhaps while another fault is
    // in force.
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;

    // Tests check this before they save; otherwise a fault that did not take hold would look like
    // a save that wrongly succeeded.
    bool armed() const { return armed_; }
    // Below the size of every file these tests save, above 0.
    static constexpr rlim_t small_limit = 12;

private:
    Fault fault_;
    // Filled only for read_only_folder. The saved limit and handler below mean something only for
    // short_write, which is why the destructor looks at fault_ first.
    std::optional<ReadOnlyFolder> read_only_;
    rlimit old_limit_{};
    void (*old_handler_)(int) = SIG_DFL;
    bool armed_ = false;
};

// Stands for the earlier file on disk and is compared back whole. The last line makes a copy that
// lost its end differ.
const QByteArray old_text = "1,0,0,0,1,0,0,0,1,\r\n120,100,0,0,0,0,0\r\nthe old file, whole\r\n";

// A main window with a model worth saving and an earlier current file.
beam* start_with_a_model(Harness& h)
{
    // The two loads leave the model changed and no current file is set; tests that need one fill
    // in load_file_name and load_file_dir themselves.
    beam* w = h.start();
    h.add_point_drawn(100, 60);
    h.add_point_drawn(-250, 90);
    return w;
}

QString save_failure(const QString& path, const QString& reason)
{
    // Both values go into one arg call, which fills the markers in a single pass, so a percent
    // sign in the path is not taken for a marker.
    return QStringLiteral("The load configuration could not be saved to %1: %2").arg(native(path), reason);
}

} // namespace

// Lets the enum be a column type for addColumn and QFETCH. It specializes a Qt template, so it has
// to stand outside the unnamed namespace and ahead of the first use.
Q_DECLARE_METATYPE(Fault)

class SavingTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest finds tests through the private slots and runs each one once for every row added by
    // the slot of the same name ending in _data. Renaming one of a pair without the other
    // separates the rows from their test.
    void save_dialog_fault_keeps_everything_data();
    void save_dialog_fault_keeps_everything();
    void quick_save_fault_keeps_everything_data();
    void quick_save_fault_keeps_everything();
    void preferences_fault_keeps_the_old_file_data();
    void preferences_fault_keeps_the_old_file();
    void overwrite_question_for_any_file_of_that_name_data();
    void overwrite_question_for_any_file_of_that_name();
    void no_ordinary_file_in_the_way_data();
    void no_ordinary_file_in_the_way();
};

void SavingTest::save_dialog_fault_keeps_everything_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("reason"); // the library's word for the fault
    // Crosses both faults with an existing and a new file, four rows in all. The reason must match
    // the system's error text for the fault: a write past the size limit, or no permission in the
    // folder.
    for (const bool existing : {true, false}) {
        const char* what = existing ? "over an existing file" : "a new file";
        QTest::newRow(qPrintable(QStringLiteral("%1, short write").arg(QLatin1String(what))))
            << Fault::short_write << existing << "File too large";
        QTest::newRow(qPrintable(QStringLiteral("%1, read-only folder").arg(QLatin1String(what))))
            << Fault::read_only_folder << existing << "Permission denied";
    }
}

// Saves through the dialog under the fault, checks that disk, model, caption and dialog are as
// before, then presses the same button again without the fault. The second half shows that the
// failure left the dialog usable.
void SavingTest::save_dialog_fault_keeps_everything()
{
    QFETCH(Fault, fault);
    QFETCH(bool, existing);
    QFETCH(QString, reason);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("cfg.lod"));
    if (existing) put(path, old_text);

    Harness h;
    beam* w = start_with_a_model(h);
    Model& m = *h.model;
    // Set before the dialog opens, so that the typed name cfg leads to cfg.lod in the temporary
    // folder.
    m.pref_work_path = tmp.path().toStdString();
    // A current file in quite another place makes it visible if the failed save records its own
    // name or folder.
    m.load_file_name = "earlier.lod";
    m.load_file_dir = "/elsewhere";
    w->update_caption();
    auto* d = open<Saveload>(w, "saveas");
    QVERIFY(d);
    QPointer<Saveload> alive(d);
    type_into(child<QLineEdit>(d, "Savename"), QStringLiteral("cfg"));
    h.prompts.clear();
    // The reply is queued ahead because the click runs the whole save, question included, before
    // it returns. A new file gets no question and so no reply.
    if (existing) h.prompts.replies.push_back(MessageReply::yes);
    {
        // The inner block ends the fault before the checks, so the second save below runs under
        // normal conditions. A QVERIFY that fails inside returns from the test, and the destructor
        // still restores everything.
        WriteFault on(fault, tmp.path());
        QVERIFY(on.armed());
        child<QPushButton>(d, "savebutton")->click();
    }

    QStringList said;
    if (existing) said << QStringLiteral("File exists.  Do you wish to overwrite?");
    said << save_failure(path, reason);
    QCOMPARE(h.prompts.texts(), said);
    QCOMPARE(h.prompts.messages.back().buttons, MessageButtons::ok);
    QCOMPARE(contents(path), existing ? old_text : QByteArray("<missing>"));
    QCOMPARE(everything_in(tmp.path()), existing ? QStringList{"cfg.lod"} : QStringList());
    // Nothing recorded: the earlier file is still the current one, the
    // dialog stays for another try, and the work still counts as unsaved.
    QCOMPARE(m.load_file_name, std::string("earlier.lod"));
    QCOMPARE(m.load_file_dir, std::string("/elsewhere"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: earlier.lod"));
    QVERIFY(alive && alive->isVisible());
    QVERIFY(w->model_changed());

    // Once the fault is gone the same button saves.
    h.prompts.clear();
    // The old file is still there after the failure, so the question comes again and needs its own
    // reply.
    if (existing) h.prompts.replies.push_back(MessageReply::yes);
    child<QPushButton>(d, "savebutton")->click();
    QCOMPARE(contents(path), QByteArray::fromStdString(write_load_file(m)));
    QCOMPARE(m.load_file_name, std::string("cfg.lod"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: cfg.lod"));
}

void SavingTest::quick_save_fault_keeps_everything_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("by_key");
    QTest::addColumn<QString>("reason");
    for (const bool key : {false, true}) {
        const char* how = key ? "Ctrl+S" : "File > Save";
        QTest::newRow(qPrintable(QStringLiteral("%1, short write").arg(QLatin1String(how))))
            << Fault::short_write << key << "File too large";
        QTest::newRow(qPrintable(QStringLiteral("%1, read-only folder").arg(QLatin1String(how))))
            << Fault::read_only_folder << key << "Permission denied";
    }
}

// Here the file exists in every row, since it is the current one, and it is replaced without a
// question: the failure message is the only prompt expected.
void SavingTest::quick_save_fault_keeps_everything()
{
    QFETCH(Fault, fault);
    QFETCH(bool, by_key);
    QFETCH(QString, reason);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("cfg.lod"));
    put(path, old_text);

    Harness h;
    beam* w = start_with_a_model(h);
    Model& m = *h.model;
    m.load_file_name = "cfg.lod";
    m.load_file_dir = native(tmp.path()).toStdString();
    w->update_caption();
    // A key press reaches the shortcut only in an active window; triggering the menu action does
    // not depend on that.
    if (by_key) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    h.prompts.clear();
    {
        WriteFault on(fault, tmp.path());
        QVERIFY(on.armed());
        if (by_key)
            QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        else
            w->menu_item(QStringLiteral("saveloadcfg"))->trigger();
    }

    QCOMPARE(h.prompts.texts(), QStringList{save_failure(path, reason)});
    QCOMPARE(contents(path), old_text);
    QCOMPARE(everything_in(tmp.path()), QStringList{"cfg.lod"});
    QCOMPARE(m.load_file_name, std::string("cfg.lod"));
    QCOMPARE(m.load_file_dir, native(tmp.path()).toStdString());
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: cfg.lod"));
    // The failed quick save must not fall back on the Save dialog.
    QVERIFY(!shown<Saveload>());
    QVERIFY(w->model_changed());
}

void SavingTest::preferences_fault_keeps_the_old_file_data()
{
    // There is no reason column, because the message for preferences is the same whichever fault
    // caused it.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("at_exit"); // else OK in File Preferences
    for (const bool exit : {true, false}) {
        const char* when = exit ? "at exit" : "OK in File Preferences";
        QTest::newRow(qPrintable(QStringLiteral("%1, short write").arg(QLatin1String(when))))
            << Fault::short_write << exit;
        QTest::newRow(qPrintable(QStringLiteral("%1, read-only folder").arg(QLatin1String(when))))
            << Fault::read_only_folder << exit;
    }
}

void SavingTest::preferences_fault_keeps_the_old_file()
{
    QFETCH(Fault, fault);
    QFETCH(bool, at_exit);
    Harness h; // the current folder is the harness's own
    const QString here = QDir::currentPath();
    const QString prf = QDir(here).filePath(QStringLiteral("beams.prf"));
    // The list file and the preferences naming it are written before the window starts, so that
    // the start reads them without a message and takes the units from them.
    put(QDir(here).filePath(QStringLiteral("x.lst")), "\r\n");
    const QByteArray old_line = "\"" + QDir(here).filePath(QStringLiteral("x.lst")).toUtf8() + "\",\""
                                + here.toUtf8() + "\",\"english\",#FALSE#\r\n";
    put(prf, old_line);
    beam* w = h.start();
    QVERIFY(h.prompts.messages.empty());
    Model& m = *h.model;
    QCOMPARE(m.pref_units, std::string("english"));

    h.prompts.clear();
    {
        WriteFault on(fault, here);
        QVERIFY(on.armed());
        if (at_exit) {
            m.pref_outline = true;
            w->close();
        } else {
            flush();
            w->menu_item(QStringLiteral("file_preferences"))->trigger();
            // The pointer turns null when the dialog is deleted, so the check after OK shows that
            // the dialog goes away even though its save failed.
            QPointer<preferences> d = shown<preferences>();
            QVERIFY(d);
            child<QRadioButton>(d, "metopt")->setChecked(true);
            child<QCheckBox>(d, "outline")->setChecked(true);
            child<QPushButton>(d, "OK")->click();
            flush();
            QVERIFY(!d);
        }
    }
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Unable to save preferences.")});
    QCOMPARE(h.prompts.messages[0].buttons, MessageButtons::ok);
    QCOMPARE(contents(prf), old_line);
    QCOMPARE(everything_in(here), (QStringList{"beams.prf", "x.lst"}));
    if (at_exit) {
        // The program ends all the same.
        QCOMPARE(h.quit_calls, 1);
    } else {
        // The choices stand for this run, and the next try writes them.
        QCOMPARE(m.pref_units, std::string("metric"));
        QVERIFY(m.pref_outline);
        h.prompts.clear();
        // The fault ended with the block above, so this close writes the choices that were kept in
        // memory.
        w->close();
        QVERIFY(h.prompts.messages.empty());
        QCOMPARE(contents(prf), preferences_line(m));
    }
}

void SavingTest::overwrite_question_for_any_file_of_that_name_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("yes");
    // The typed text and the resulting file differ only for ro, which becomes ro.lod; the names
    // beginning with a dot are used as typed.
    QTest::newRow("hidden name, Yes") << ".x.lod" << ".x.lod" << true;
    QTest::newRow("hidden name, No") << ".x.lod" << ".x.lod" << false;
    QTest::newRow("short hidden name") << ".x" << ".x" << false;
    QTest::newRow("empty name gives .lod") << ".lod" << ".lod" << false;
    QTest::newRow("read-only file, No") << "ro" << "ro.lod" << false;
}

void SavingTest::overwrite_question_for_any_file_of_that_name()
{
    QFETCH(QString, typed);
    QFETCH(QString, file);
    QFETCH(bool, yes);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(file);
    put(path, old_text);
    // Takes the write permission from the file alone. The folder stays writable, and the question
    // must come all the same.
    if (file == QLatin1String("ro.lod")) QFile::setPermissions(path, QFileDevice::ReadOwner);

    Harness h;
    beam* w = start_with_a_model(h);
    h.model->pref_work_path = tmp.path().toStdString();
    const QString caption = w->windowTitle();
    auto* d = open<Saveload>(w, "saveas");
    QVERIFY(d);
    type_into(child<QLineEdit>(d, "Savename"), typed);
    h.prompts.clear();
    h.prompts.replies.push_back(yes ? MessageReply::yes : MessageReply::no);
    child<QPushButton>(d, "savebutton")->click();

    // Guards the indexing below, which would be out of range if no prompt had come.
    QVERIFY(!h.prompts.messages.empty());
    QCOMPARE(h.prompts.messages[0].text, QStringLiteral("File exists.  Do you wish to overwrite?"));
    QCOMPARE(h.prompts.messages[0].buttons, MessageButtons::yes_no);
    if (yes) {
        QCOMPARE(h.prompts.messages.size(), std::size_t(1));
        QCOMPARE(contents(path), QByteArray::fromStdString(write_load_file(*h.model)));
        QCOMPARE(QString::fromStdString(h.model->load_file_name), file);
    } else {
        QCOMPARE(h.prompts.messages.size(), std::size_t(1));
        QCOMPARE(contents(path), old_text);
        QVERIFY(h.model->load_file_name.empty());
        QCOMPARE(w->windowTitle(), caption);
        QVERIFY(d->isVisible());
    }
}

void SavingTest::no_ordinary_file_in_the_way_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("quick");
    QTest::addColumn<QString>("reason");
    for (const bool quick : {false, true}) {
        const QString how = quick ? QStringLiteral("quick save") : QStringLiteral("Save dialog");
        QTest::newRow(qPrintable(how + QStringLiteral(": a folder"))) << "folder" << quick << "Filename refers to a directory";
        QTest::newRow(qPrintable(how + QStringLiteral(": a pipe"))) << "pipe" << quick << "Not an ordinary file";
    }
}

void SavingTest::no_ordinary_file_in_the_way()
{
    QFETCH(QString, kind);
    QFETCH(bool, quick);
    QFETCH(QString, reason);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("cfg.lod"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("cfg.lod")));
        // A file inside shows afterwards that the folder was neither replaced nor emptied.
        put(path + QStringLiteral("/inside"), old_text);
    } else {
        // An ordinary open for writing would wait here for a reader, so a save that opened the
        // pipe would hang the test instead of failing.
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    }

    Harness h;
    beam* w = start_with_a_model(h);
    Model& m = *h.model;
    h.prompts.clear();
    if (quick) {
        m.load_file_name = "cfg.lod";
        m.load_file_dir = native(tmp.path()).toStdString();
        w->update_caption();
        w->menu_item(QStringLiteral("saveloadcfg"))->trigger();
    } else {
        m.pref_work_path = tmp.path().toStdString();
        auto* d = open<Saveload>(w, "saveas");
        QVERIFY(d);
        type_into(child<QLineEdit>(d, "Savename"), QStringLiteral("cfg"));
        h.prompts.clear();
        child<QPushButton>(d, "savebutton")->click();
        QVERIFY(d->isVisible());
        QVERIFY(m.load_file_name.empty());
    }
    // No question: there is no file to replace, and the save fails.
    QCOMPARE(h.prompts.texts(), QStringList{save_failure(path, reason)});
    const QFileInfo left(path);
    if (kind == QLatin1String("folder")) {
        QVERIFY(left.isDir());
        QCOMPARE(contents(path + QStringLiteral("/inside")), old_text);
    } else {
        // The pipe is judged by its kind alone, since reading its contents could block.
        QVERIFY(left.exists() && !left.isFile() && !left.isDir());
    }
    QCOMPARE(everything_in(tmp.path()), QStringList{"cfg.lod"});
}

QTEST_MAIN(SavingTest)
#include "test_saving.moc"
