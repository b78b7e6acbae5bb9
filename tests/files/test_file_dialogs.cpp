// The Save, open and import dialogs on the real main window: where they
// open, what they list, how typed filters apply, what Save and Load do to
// the files, the model, its labels, the caption and the Units menu.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "files/Saveload.h"
#include "files/file_widgets.h"
#include "files/getload.h"
#include "files/loadfile.h"
#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "loading/properties.h"
#include "file_helpers.h"
#include "support.h"

namespace {

// The dialogs' folder boxes and the model's folder strings are compared in the platform's
// separator form, while QTemporaryDir and QDir hand out forward slashes. Expected folders go
// through here first, or the comparisons would differ on Windows.
QString native(const QString& path) { return QDir::toNativeSeparators(path); }



// Runs the model through the program's own writer. The result is both the bytes expected on disk
// after a save and a compact fingerprint of the model before and after a load. The format itself
// is pinned elsewhere, where a loaded model is compared with the literal text of good_file.
QByteArray file_text(const Model& m) { return QByteArray::fromStdString(write_load_file(m)); }




// Row order is kept, so comparing the result with a literal list checks the sorting as well as the
// contents.
QStringList entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Sends real key events instead of calling setText, so the box reacts to each character as it
// would to a user. The typed filter tests depend on this. No Enter is sent; a caller that wants
// one adds it.
void type_into(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

// These three look children up by object name. They take a plain QWidget because getload and
// importload use the same names, and the Save dialog also has a dirlist, so one helper serves the
// different dialog classes.
QListWidget* flist(QWidget* d) { return child<QListWidget>(d, "flist"); }
QComboBox* filetype(QWidget* d) { return child<QComboBox>(d, "filetype"); }
FolderList* dirlist(QWidget* d) { return child<FolderList>(d, "dirlist"); }

// Clicks where the item is painted: visualItemRect gives viewport coordinates, so the events go to
// the viewport and not to the list itself. The name must match exactly one row. A failed check
// marks the test as failed but leaves just this helper, so the caller still runs on.
void click_item(QListWidget* list, const QString& name, bool twice = false)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    const QPoint at = list->visualItemRect(found[0]).center();
    // A double click reaches a widget as a click followed by a double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A valid file: two point loads (the second removed), a distributed load,
// a removed moment and two supports, listed so that features 2 and 4 are
// the removed ones; the labelled counts are 0 as in a file saved before
// any drawing.
QByteArray good_file(bool metric)
{
    // The first line holds the counts of point loads, distributed loads, moments and supports,
    // then the four labelled counts, then the feature total: 2+1+1+2 = 6. The second line starts
    // with the beam length, 4. The last six lines name the features in order, so the zero moment
    // mo1 is feature 2 and the zero point load pt2 is feature 4. The tests replace pieces of this
    // text by exact match, so a change here must be repeated there.
    return QByteArray("2,1,1,2,0,0,0,0,6,\r\n"
                      "4,250,0,75,0,3,0\r\n"
                      "0.1,8E-06,2E+11,5000,#FALSE#,")
        + (metric ? "#TRUE#" : "#FALSE#")
        + "\r\n"
          "250,2\r\n"
          "0,1\r\n"
          "3,1,1,3\r\n"
          "0,2\r\n"
          "0,\"cant\"\r\n"
          "4,\"simp\"\r\n"
          "\"pt1\",\"m\",\"N\"\r\n"
          "\"mo1\",\"m\",\"N\"\r\n"
          "\"su1\",\"\",\"\"\r\n"
          "\"pt2\",\"m\",\"N\"\r\n"
          "\"di1\",\"m\",\"N\"\r\n"
          "\"su2\",\"m\",\"N\"\r\n";
}

// One point load, one distributed load and one support make 3 features on a beam of length 120.
// Compared with good_file, the third line has one flag fewer, with no unit setting, and the
// distributed load has three numbers instead of four. The open dialog must refuse this text and
// the import dialog must accept it.
const QByteArray version1_file = "1,1,0,1,1,1,0,1,3,\r\n"
                                 "120,100,0,0,0,5,0\r\n"
                                 "2,10,2.9E+07,10000,#FALSE#\r\n"
                                 "100,60\r\n"
                                 "5,24,96\r\n"
                                 "0,\"simp\"\r\n"
                                 "\"pt1\",\"ft\",\"lb\"\r\n"
                                 "\"di1\",\"ft\",\"pf\"\r\n"
                                 "\"su1\",\"ft\",\"lb\"\r\n";

// Everything a failed read must leave as it was.
struct Snapshot {
    // The folder the dialogs start from, file_dialog_dir, is left out on purpose: opening a dialog
    // changes it even when the read then fails.
    QByteArray model;
    std::string name, dir;
    QString caption;
    QStringList labels;
    QImage drawing;
    bool metric_item = false, english_item = false;

    // Reads the state through the window and its model without changing either, so it can be taken
    // before a dialog opens and again after the refusal.
    static Snapshot of(beam* w)
    {
        Snapshot s;
        const Model& m = w->model();
        s.model = file_text(m);
        s.name = m.load_file_name;
        s.dir = m.load_file_dir;
        s.caption = w->windowTitle();
        // Controls from label_base upwards are the feature labels. The object name is recorded
        // with the text because the labels of removed features are empty and differ by name alone.
        // A control that is no label gets a marker, so it shows up as a difference instead of a
        // null pointer being followed.
        for (int i = m.label_base; i < w->control_count(); ++i) {
            const QLabel* l = w->label(i);
            s.labels << (l ? l->objectName() + QLatin1Char('=') + l->text() : QStringLiteral("<not a label>"));
        }
        s.drawing = w->canvas().image();
        s.metric_item = w->menu_item(QStringLiteral("metricunits"))->isEnabled();
        s.english_item = w->menu_item(QStringLiteral("englishunits"))->isEnabled();
        return s;
    }
};

// Stops at the first difference and returns to the caller with the test marked as failed. The
// order of the checks therefore decides which difference is reported: the model comes first, the
// menu items last.
void compare_snapshots(const Snapshot& a, const Snapshot& b)
{
    QCOMPARE(a.model, b.model);
    QCOMPARE(a.name, b.name);
    QCOMPARE(a.dir, b.dir);
    QCOMPARE(a.caption, b.caption);
    QCOMPARE(a.labels, b.labels);
    QVERIFY(a.drawing == b.drawing);
    QCOMPARE(a.metric_item, b.metric_item);
    QCOMPARE(a.english_item, b.english_item);
}

} // namespace

// QtTest runs the private slots in the order declared and pairs a slot with the one of the same
// name ending in _data, once for each row. Tests that need files or a window build their own
// temporary folder and Harness, so they do not depend on each other. The usual path is to set the
// model's work folder, trigger a menu action, drive the dialog by clicks or keys, then check the
// disk, the model and the window. The folder must be set before the action, since the dialog
// chooses it on opening.
class FileDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void start_folder_data();
    void start_folder();
    void save_dialog_proposes_name_and_lists_files_data();
    void save_dialog_proposes_name_and_lists_files();
    void save_completes_the_name_data();
    void save_completes_the_name();
    void enter_in_savename_saves();
    void overwrite_question_data();
    void overwrite_question();
    void empty_name_refused();
    void failed_save_keeps_everything();
    void quick_save_writes_without_asking();
    void quick_save_completes_a_name_without_lod();
    void quick_save_without_a_current_file_opens_save_dialog();
    void open_lists_lod_files_in_ordinal_order();
    void typed_filter_data();
    void typed_filter();
    void single_click_fills_double_click_loads();
    void load_reads_the_selected_entry();
    void keyboard_chooses_and_loads_data();
    void keyboard_chooses_and_loads();
    void failed_read_keeps_everything_data();
    void failed_read_keeps_everything();
    void good_file_replaces_model_data();
    void good_file_replaces_model();
    void import_version1_is_english();
    void byte_order_mark_is_no_field_data();
    void byte_order_mark_is_no_field();
    void retrieve_from_startup_data();
    void retrieve_from_startup();
    void listing_data();
    void listing();
    void sort_list_data();
    void sort_list();
    void sort_list_matches_ordinal_sort();
};

// --- Where the dialogs open ----------------------------------------------------

void FileDialogsTest::start_folder_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("pref");        // under the temporary folder; "-" for none
    QTest::addColumn<QString>("last");        // file_dialog_dir, likewise
    QTest::addColumn<QString>("expected");    // "." for the current folder
    // Three dialogs with four rows each give twelve cases. The folder "gone" is never created by
    // the test. The third row shows that a missing preference falls back to the current folder and
    // not to the last one, although "last" exists there.
    for (const char* action : {"saveas", "openloadcfg", "importloadcfg"}) {
        const QString a = QString::fromLatin1(action);
        QTest::newRow(qPrintable(a + ": preference wins")) << a << "work" << "last" << "work";
        QTest::newRow(qPrintable(a + ": last folder without a preference")) << a << "-" << "last" << "last";
        QTest::newRow(qPrintable(a + ": missing preference")) << a << "gone" << "last" << ".";
        QTest::newRow(qPrintable(a + ": missing last folder")) << a << "-" << "gone" << ".";
    }
}

void FileDialogsTest::start_folder()
{
    QFETCH(QString, action);
    QFETCH(QString, pref);
    QFETCH(QString, last);
    QFETCH(QString, expected);
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("work")) && QDir(tmp.path()).mkpath(QStringLiteral("last")));
    // Turns a column into the string the model holds: "-" becomes an empty string, meaning not
    // set, and other names become full paths under the temporary folder, whether or not they
    // exist.
    auto under = [&tmp](const QString& p) { return p == QLatin1String("-") ? std::string() : native(tmp.filePath(p)).toStdString(); };

    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = under(pref);
    h.model->file_dialog_dir = under(last);
    flush();
    w->menu_item(action)->trigger();
    // Saveload and the two load dialogs are different classes, so both branches are cast to
    // QDialog to give the conditional one type. LoadDialog stands for getload and importload
    // alike.
    QDialog* d = action == QLatin1String("saveas") ? static_cast<QDialog*>(shown<Saveload>())
                                                   : static_cast<QDialog*>(shown<LoadDialog>());
    QVERIFY(d);
    const QString want = expected == QLatin1String(".") ? native(QDir::currentPath()) : native(tmp.filePath(expected));
    QCOMPARE(dirlist(d)->path(), want);
    // The folder shown becomes the folder the next dialog starts from.
    QCOMPARE(QString::fromStdString(h.model->file_dialog_dir), want);
}

// --- Save -----------------------------------------------------------------------

void FileDialogsTest::save_dialog_proposes_name_and_lists_files_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("proposed");
    // The proposed name depends on the current file alone: without one it is the fixed default,
    // with one it is that name unchanged, ending included.
    QTest::newRow("no current file") << "" << "loadcfg";
    QTest::newRow("current file") << "mine.lod" << "mine.lod";
}

void FileDialogsTest::save_dialog_proposes_name_and_lists_files()
{
    QFETCH(QString, current);
    QFETCH(QString, proposed);
    QTemporaryDir tmp;
    // One file each with the program's ending, another ending, no ending and a leading dot.
    // Together with the folder made below they cover what the list must take and what it must
    // leave out.
    for (const char* f : {"b.lod", "A.txt", "noext", ".hidden"}) put(tmp.filePath(QString::fromLatin1(f)), "x");
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("sub")));

    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    // Only the name is set, not load_file_dir, so the test also shows that the folder comes from
    // the preference while the name comes from the current file.
    h.model->load_file_name = current.toStdString();
    auto* d = open<Saveload>(w, "saveas");
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Save Load Configuration"));
    QCOMPARE(child<QLineEdit>(d, "Savename")->text(), proposed);
    QCOMPARE(dirlist(d)->path(), native(tmp.path()));
    // Every ordinary file, whatever its ending; no folders, no hidden files.
    QCOMPARE(entries(child<QListWidget>(d, "filelist")), (QStringList{"A.txt", "b.lod", "noext"}));
}

void FileDialogsTest::save_completes_the_name_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // A name without an ending gains .lod, while an ending already typed is kept: a.txt is written
    // as a.txt and not as a.txt.lod.
    QTest::newRow("load1") << "load1" << "load1.lod";
    QTest::newRow("load1.lod") << "load1.lod" << "load1.lod";
    QTest::newRow("a.txt") << "a.txt" << "a.txt";
    QTest::newRow("abc") << "abc" << "abc.lod";
}

void FileDialogsTest::save_completes_the_name()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QTemporaryDir tmp;
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    // A drawn point makes the model differ from a fresh one, so the file comparison below covers a
    // model with a feature in it.
    h.add_point_drawn(100, 60);
    auto* d = open<Saveload>(w, "saveas");
    QVERIFY(d);
    // The dialog may be deleted once it closes, which would leave d dangling. QPointer turns null
    // in that case, so the last check accepts either a deleted dialog or a hidden one. The other
    // tests that end by closing a dialog use the same pattern.
    QPointer<Saveload> alive(d);
    type_into(child<QLineEdit>(d, "Savename"), typed);
    child<QPushButton>(d, "savebutton")->click();

    QVERIFY(h.prompts.messages.empty());
    QCOMPARE(contents(tmp.filePath(written)), file_text(*h.model));
    // Exactly one file may be in the folder, so a second copy under the name as typed would fail
    // here.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(QString::fromStdString(h.model->load_file_name), written);
    QCOMPARE(QString::fromStdString(h.model->load_file_dir), native(tmp.path()));
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: ") + written);
    QVERIFY(!alive || !alive->isVisible());
}

void FileDialogsTest::enter_in_savename_saves()
{
    QTemporaryDir tmp;
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    auto* d = open<Saveload>(w, "saveas");
    QVERIFY(d);
    QPointer<Saveload> alive(d);
    // Return goes to the name box and the Save button is never clicked. It must still take the
    // full route: "entered" is completed to entered.lod, written, put in the caption, and the
    // dialog closes.
    QLineEdit* name = child<QLineEdit>(d, "Savename");
    type_into(name, QStringLiteral("entered"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(contents(tmp.filePath(QStringLiteral("entered.lod"))), file_text(*h.model));
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: entered.lod"));
    QVERIFY(!alive || !alive->isVisible());
}

void FileDialogsTest::overwrite_question_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes replaces the file") << true;
    QTest::newRow("No writes nothing") << false;
}

void FileDialogsTest::overwrite_question()
{
    QFETCH(bool, yes);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("cfg.lod"));
    // The short text "old" cannot be confused with a written model, so the file's contents tell
    // afterwards whether it was replaced or left alone.
    put(path, "old");
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    h.add_point_drawn(100, 60);
    const QString caption = w->windowTitle();
    auto* d = open<Saveload>(w, "saveas");
    QVERIFY(d);
    QPointer<Saveload> alive(d);
    // The name is typed without its ending while the file on disk is cfg.lod. The question can
    // therefore come only if the existence check is made on the completed name.
    type_into(child<QLineEdit>(d, "Savename"), QStringLiteral("cfg"));
    // The reply must be queued before the click, because the question is asked and answered while
    // click() is still running.
    h.prompts.replies.push_back(yes ? MessageReply::yes : MessageReply::no);
    child<QPushButton>(d, "savebutton")->click();

    // Compares the whole list of messages, so a second message after the question would fail as
    // well as a missing one.
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("File exists.  Do you wish to overwrite?")});
    QCOMPARE(h.prompts.messages[0].buttons, MessageButtons::yes_no);
    QCOMPARE(h.prompts.messages[0].title, QStringLiteral("Spanlox"));
    if (yes) {
        QCOMPARE(contents(path), file_text(*h.model));
        QCOMPARE(h.model->load_file_name, std::string("cfg.lod"));
        QVERIFY(!alive || !alive->isVisible());
    } else {
        // After No the state is as it was before the click: the old file, no current file, the
        // same caption. The dialog stays open so that another name can be typed.
        QCOMPARE(contents(path), QByteArray("old"));
        QVERIFY(h.model->load_file_name.empty());
        QCOMPARE(w->windowTitle(), caption);
        QVERIFY(alive && alive->isVisible());
    }
}

void FileDialogsTest::empty_name_refused()
{
    QTemporaryDir tmp;
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    auto* d = open<Saveload>(w, "saveas");
    QVERIFY(d);
    child<QLineEdit>(d, "Savename")->clear();
    child<QPushButton>(d, "savebutton")->click();
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Enter a name for the load configuration file.")});
    // Hidden files are included because completing an empty name would give ".lod", which counts
    // as hidden on Unix and would otherwise go unnoticed.
    QVERIFY(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(h.model->load_file_name.empty());
    QVERIFY(d->isVisible());
}

void FileDialogsTest::failed_save_keeps_everything()
{
    QTemporaryDir tmp;
    const QString ro = tmp.path();
    // The file has to be written before the folder is made read-only below.
    put(ro + QStringLiteral("/cfg.lod"), "old");

    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = ro.toStdString();
    h.model->load_file_name = "earlier.lod";
    // A name and folder that match nothing in the temporary folder, so a save that recorded its
    // target before writing would be seen. They are set directly in the model, which is why the
    // caption has to be updated by hand.
    h.model->load_file_dir = "/elsewhere";
    w->update_caption();
    // Writable again at the end, so the temporary folder can go.
    ReadOnlyFolder read_only(ro);
    // Without a folder that refuses writing the saves below would succeed and the test would prove
    // nothing, so it stops here if the guard did not take hold.
    QVERIFY(read_only.armed());
    auto* d = open<Saveload>(w, "saveas");
    QVERIFY(d);
    // Two ways to fail: cfg exists, so the overwrite question comes before the write is refused,
    // while fresh is a new name and goes straight to the refusal. The same dialog is used twice,
    // which also shows that it still works after the first failure.
    for (const QString& name : {QStringLiteral("cfg"), QStringLiteral("fresh")}) {
        h.prompts.clear();
        h.prompts.replies.push_back(MessageReply::yes); // to the overwrite question for cfg
        type_into(child<QLineEdit>(d, "Savename"), name);
        child<QPushButton>(d, "savebutton")->click();
        const QStringList said = h.prompts.texts();
        // Looks at the last message because cfg brings the question first, and compares only its
        // beginning, so whatever follows that text is left open.
        QVERIFY2(!said.isEmpty() && said.last().startsWith(QStringLiteral("The load configuration could not be saved")),
                 qPrintable(said.join(QLatin1Char('|'))));
        QCOMPARE(contents(ro + QStringLiteral("/cfg.lod")), QByteArray("old"));
        // Hidden files are listed too, so a partly written or temporary file left behind by the
        // failed save would be found.
        QCOMPARE(QDir(ro).entryList(QDir::Files | QDir::Hidden), QStringList{"cfg.lod"});
        QCOMPARE(h.model->load_file_name, std::string("earlier.lod"));
        QCOMPARE(h.model->load_file_dir, std::string("/elsewhere"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: earlier.lod"));
        QVERIFY(d->isVisible());
    }
}

void FileDialogsTest::quick_save_writes_without_asking()
{
    QTemporaryDir tmp;
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    // A real save through the dialog makes q.lod the current file, so the quick save below starts
    // from the state a user would have.
    auto* d = open<Saveload>(w, "saveas");
    QVERIFY(d);
    type_into(child<QLineEdit>(d, "Savename"), QStringLiteral("q"));
    child<QPushButton>(d, "savebutton")->click();
    flush();
    const QString path = tmp.filePath(QStringLiteral("q.lod"));
    const QByteArray first = contents(path);

    h.add_point_drawn(250, 30);
    // Drops what the first save may have recorded, so the next check speaks of the quick save
    // alone.
    h.prompts.clear();
    w->menu_item(QStringLiteral("saveloadcfg"))->trigger();
    QVERIFY(h.prompts.messages.empty());
    QVERIFY(!shown<Saveload>());
    QCOMPARE(contents(path), file_text(*h.model));
    // The comparison above would also hold if the added point had left the model's text unchanged.
    // This shows that the file really has new contents.
    QVERIFY(contents(path) != first);
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: q.lod"));
}

void FileDialogsTest::quick_save_completes_a_name_without_lod()
{
    // A current file opened through "*.* (all files)" may lack the ending.
    QTemporaryDir tmp;
    // A file with the unfinished name exists, so the test can tell writing beside it from writing
    // over it: the save must go to plain.lod and leave plain with its old contents.
    put(tmp.filePath(QStringLiteral("plain")), "old");
    Harness h;
    beam* w = h.start();
    h.model->load_file_name = "plain";
    h.model->load_file_dir = native(tmp.path()).toStdString();
    w->menu_item(QStringLiteral("saveloadcfg"))->trigger();
    QVERIFY(h.prompts.messages.empty());
    QCOMPARE(contents(tmp.filePath(QStringLiteral("plain.lod"))), file_text(*h.model));
    QCOMPARE(contents(tmp.filePath(QStringLiteral("plain"))), QByteArray("old"));
    // The completed name becomes the current one, so the next quick save goes to the same file.
    QCOMPARE(h.model->load_file_name, std::string("plain.lod"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: plain.lod"));
}

void FileDialogsTest::quick_save_without_a_current_file_opens_save_dialog()
{
    Harness h;
    beam* w = h.start();
    w->menu_item(QStringLiteral("saveloadcfg"))->trigger();
    // With no current file there is no name to write to, so the quick save turns into the Save
    // dialog, without any message first.
    QVERIFY(shown<Saveload>());
    QVERIFY(h.prompts.messages.empty());
}

// --- Open and import: the list --------------------------------------------------

void FileDialogsTest::open_lists_lod_files_in_ordinal_order()
{
    QTemporaryDir tmp;
    // Mixed case separates the two possible orders: by character code B (66) and C (67) come
    // before a (97), while an order that ignores case would put a.lod first.
    for (const char* f : {"a.lod", "C.lod", "B.lod", ".hidden.lod", "note.txt", "noext"})
        put(tmp.filePath(QString::fromLatin1(f)), "x");
    // The folder's name matches *.lod, so it stays out of the list because it is a folder and not
    // because of the filter.
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("folder.lod")));
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    auto* d = open<getload>(w, "openloadcfg");
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Retrieve Load Configuration"));
    QCOMPARE(filetype(d)->currentText(), QStringLiteral("*.lod (Spanlox files)"));
    QCOMPARE(entries(flist(d)), (QStringList{"B.lod", "C.lod", "a.lod"}));

    // Picking the other item of the filter's list shows every ordinary file.
    filetype(d)->setCurrentIndex(1);
    emit filetype(d)->activated(1);
    QCOMPARE(filetype(d)->currentText(), QStringLiteral("*.* (all files)"));
    QCOMPARE(entries(flist(d)), (QStringList{"B.lod", "C.lod", "a.lod", "noext", "note.txt"}));

    // A folder change refreshes with the filter standing in the box.
    QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("inner")));
    // The file has no ending, so it can be listed only under the all files filter. Had the folder
    // change gone back to *.lod, the list would be empty.
    put(tmp.filePath(QStringLiteral("inner/z")), "x");
    QVERIFY(dirlist(d)->set_path(tmp.filePath(QStringLiteral("inner"))));
    QCOMPARE(entries(flist(d)), QStringList{"z"});
    QCOMPARE(QString::fromStdString(h.model->file_dialog_dir), native(tmp.filePath(QStringLiteral("inner"))));
}

void FileDialogsTest::typed_filter_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("after_typing");
    QTest::addColumn<QString>("added");     // a file made after typing that the pattern matches
    QTest::addColumn<bool>("on_leaving");   // whether leaving the box shows it

    const QStringList lod{"a.lod", "data1.lod"};
    const QStringList txt{"b.txt", "data2.txt"};
    const QStringList all{"a.lod", "b.txt", "data1.lod", "data2.txt", "x.t"};
    // The list expected while typing is shared by both dialogs, but the effect of leaving the box
    // is given for each. For "*.t" both keep the .lod files during typing; on leaving, the open
    // dialog is expected to list new.t and the import dialog is not.
    struct Row {
        const char* typed;
        QStringList typing;
        const char* added;
        bool open_leaving, import_leaving;
    } rows[] = {
        {"*.txt", txt, "new.txt", false, true},
        {"*.t", lod, "new.t", true, false},
        {"data*.lod", {"data1.lod"}, "data9.lod", false, true},
        {"*.lod (old)", lod, "new.lod", false, false},
        {"*.*", all, "new", false, true},
    };
    // Each row becomes two cases, one for each dialog, which differ in the menu action and in the
    // last column.
    for (const Row& r : rows) {
        QTest::newRow(qPrintable(QStringLiteral("open ") + QLatin1String(r.typed)))
            << "openloadcfg" << r.typed << r.typing << r.added << r.open_leaving;
        QTest::newRow(qPrintable(QStringLiteral("import ") + QLatin1String(r.typed)))
            << "importloadcfg" << r.typed << r.typing << r.added << r.import_leaving;
    }
}

void FileDialogsTest::typed_filter()
{
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(QStringList, after_typing);
    QFETCH(QString, added);
    QFETCH(bool, on_leaving);
    QTemporaryDir tmp;
    for (const char* f : {"a.lod", "b.txt", "data1.lod", "data2.txt", "x.t"}) put(tmp.filePath(QString::fromLatin1(f)), "x");
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    flush();
    w->menu_item(action)->trigger();
    LoadDialog* d = shown<LoadDialog>();
    QVERIFY(d);
    QComboBox* box = filetype(d);
    // A widget gets the keyboard focus only in an active window, and the focus leaving the box is
    // what is tested below. Both waits are needed, or the box might never have had a focus to
    // lose.
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());

    type_into(box->lineEdit(), typed);
    // FAULT (src/files/getload.cpp, LoadDialog::LoadDialog): the editable
    // filter box keeps QComboBox's default inline completer, so typing
    // "*.*" leaves "*.* (all files)" in the box; leaving the box then
    // matches that item and QComboBox emits activated, a refresh the open
    // dialog must not make for a typed filter that looks complete.
    QCOMPARE(box->currentText(), typed);
    QCOMPARE(entries(flist(d)), after_typing);

    // The file is made after the typing has been dealt with, so it can appear in the list only
    // through a new listing when the box is left.
    put(tmp.filePath(added), "x");
    // Cancel only receives the focus and is not clicked, so the dialog stays open and its list can
    // still be read.
    child<QPushButton>(d, "cancelbutton")->setFocus();
    QTRY_VERIFY(!box->hasFocus());
    QCOMPARE(entries(flist(d)).contains(added), on_leaving);
}

// --- Open and import: loading ---------------------------------------------------

void FileDialogsTest::single_click_fills_double_click_loads()
{
    QTemporaryDir tmp;
    // The two files differ in their unit flag, so the model's metric value tells which one was
    // read.
    put(tmp.filePath(QStringLiteral("good.lod")), good_file(true));
    put(tmp.filePath(QStringLiteral("other.lod")), good_file(false));
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    const QByteArray before = file_text(*h.model);
    auto* d = open<getload>(w, "openloadcfg");
    QVERIFY(d);
    QPointer<getload> alive(d);
    QLineEdit* loadfile = child<QLineEdit>(d, "loadfile");
    QVERIFY(loadfile->isReadOnly());

    // A single click may change the name box but nothing else: the model's text, the messages and
    // the open dialog are checked for that.
    click_item(flist(d), QStringLiteral("other.lod"));
    QCOMPARE(loadfile->text(), QStringLiteral("other.lod"));
    QCOMPARE(file_text(*h.model), before);
    QVERIFY(h.prompts.messages.empty());
    QVERIFY(d->isVisible());

    click_item(flist(d), QStringLiteral("good.lod"), true);
    QCOMPARE(loadfile->text(), QStringLiteral("good.lod"));
    // The model has not been changed since the start, so no question about saving comes before the
    // load.
    QVERIFY(h.prompts.messages.empty());
    QCOMPARE(h.model->load_file_name, std::string("good.lod"));
    QVERIFY(h.model->metric);
    QVERIFY(!alive || !alive->isVisible());
}

void FileDialogsTest::load_reads_the_selected_entry()
{
    // The name box only shows the last click; Load reads the list's selection.
    QTemporaryDir tmp;
    put(tmp.filePath(QStringLiteral("a.lod")), good_file(false));
    put(tmp.filePath(QStringLiteral("b.lod")), good_file(true));
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    auto* d = open<getload>(w, "openloadcfg");
    QVERIFY(d);
    click_item(flist(d), QStringLiteral("a.lod"));
    // The arrow key moves the list's current row from a.lod to b.lod without a click, which puts
    // the list and the name box out of step. The files differ in units, so the load below shows
    // which of the two was followed.
    QTest::keyClick(flist(d), Qt::Key_Down);
    QCOMPARE(flist(d)->currentItem()->text(), QStringLiteral("b.lod"));
    QCOMPARE(child<QLineEdit>(d, "loadfile")->text(), QStringLiteral("a.lod"));
    child<QPushButton>(d, "loadbutton")->click();
    QVERIFY(h.prompts.messages.empty());
    QCOMPARE(h.model->load_file_name, std::string("b.lod"));
    QVERIFY(h.model->metric);
}

void FileDialogsTest::keyboard_chooses_and_loads_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("key");
    QTest::newRow("Open, Return") << "openloadcfg" << int(Qt::Key_Return);
    QTest::newRow("Open, keypad Enter") << "openloadcfg" << int(Qt::Key_Enter);
    QTest::newRow("Import, Return") << "importloadcfg" << int(Qt::Key_Return);
}

void FileDialogsTest::keyboard_chooses_and_loads()
{
    // The list has the focus from the start: the arrow keys choose a file
    // and Enter loads it, as a double-click does.
    QFETCH(QString, dialog);
    QFETCH(int, key);
    const bool open_dialog = dialog == "openloadcfg";
    QTemporaryDir tmp;
    for (const char* name : {"a.lod", "b.lod", "c.lod"})
        put(tmp.filePath(QString::fromLatin1(name)), open_dialog ? good_file(true) : version1_file);
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    flush();
    w->menu_item(dialog)->trigger();
    QWidget* d = open_dialog ? static_cast<QWidget*>(shown<getload>()) : static_cast<QWidget*>(shown<importload>());
    QVERIFY(d);
    QPointer<QWidget> alive(d);
    QApplication::processEvents();
    QListWidget* list = flist(d);
    // Asks the dialog for its focus widget instead of asking the list for hasFocus(), so the check
    // does not depend on the window being active.
    QCOMPARE(d->focusWidget(), list);
    // Qt reports the Enter key of the keypad with the keypad modifier set, so the simulated key
    // carries it too.
    const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;

    // Enter before any file is chosen loads the one the list shows as
    // current, or does nothing in an empty list; never "File access error".
    list->setCurrentItem(nullptr);
    QTest::keyClick(list, Qt::Key(key), modifiers);
    QVERIFY(h.prompts.messages.empty());
    QVERIFY(alive && alive->isVisible());

    // With no current row the first Down goes to a.lod and the second to b.lod. Taking the middle
    // file of three rules out a load that picks the first or the last.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("b.lod"));
    QVERIFY(list->currentItem()->isSelected());
    QTest::keyClick(list, Qt::Key(key), modifiers);
    QVERIFY2(h.prompts.messages.empty(), qPrintable(h.prompts.texts().join('|')));
    QCOMPARE(h.model->load_file_name, std::string("b.lod"));
    // The open dialog reads good_file(true), which is metric, and the import dialog reads a
    // version 1 file, which is English, so the flag must equal open_dialog.
    QCOMPARE(h.model->metric, open_dialog);
    QVERIFY(!alive || !alive->isVisible());
}

void FileDialogsTest::failed_read_keeps_everything_data()
{
    QTest::addColumn<QByteArray>("text");   // empty: no file is selected
    QTest::addColumn<bool>("vanish");       // the file goes after it was listed
    QTest::newRow("nothing selected") << QByteArray() << false;
    QTest::newRow("text") << QByteArray("hello, world\r\n") << false;
    // The total is raised along with the count, 51+1+1+2 = 55, so the line still adds up and the
    // refusal has to come from the number of point loads.
    QTest::newRow("counts over capacity") << good_file(true).replace("2,1,1,2,0,0,0,0,6,", "51,1,1,2,0,0,0,0,55,") << false;
    // The last line is 15 bytes long, so taking off 20 removes it and also the final field of the
    // line for di1. The file ends in the middle of a record.
    QTest::newRow("cut short") << good_file(true).left(good_file(true).size() - 20) << false;
    // The first point load moves from 2 to 5 on a beam of length 4; the rest of the file stays
    // valid.
    QTest::newRow("a load off the beam") << good_file(true).replace("250,2\r\n", "250,5\r\n") << false;
    QTest::newRow("version 1 file") << version1_file << false;
    QTest::newRow("file gone") << good_file(true) << true;
}

void FileDialogsTest::failed_read_keeps_everything()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, vanish);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("bad.lod"));
    // For the row with nothing selected a good file is still written, so the refusal there comes
    // from the missing selection and not from bad contents.
    put(path, text.isEmpty() ? good_file(true) : text);
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    // The added point gives the model an unsaved change, labels and a drawing, so there is
    // something for a failed read to damage.
    h.add_point_drawn(500, 30);
    h.model->load_file_name = "earlier.lod";
    h.model->load_file_dir = "/elsewhere";
    w->update_caption();
    const Snapshot before = Snapshot::of(w);

    auto* d = open<getload>(w, "openloadcfg");
    QVERIFY(d);
    if (!text.isEmpty()) click_item(flist(d), QStringLiteral("bad.lod"));
    // The file is removed after it was listed and clicked, so the dialog still holds a name that
    // no longer leads to a file.
    if (vanish) QVERIFY(QFile::remove(path));
    const QStringList listed = entries(flist(d));
    child<QPushButton>(d, "loadbutton")->click();

    // This is the one message allowed. Although the model has unsaved changes, the question about
    // saving them must not appear, so a file has to be read successfully before the user is asked
    // to give anything up.
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("File access error")});
    QCOMPARE(h.prompts.messages[0].title, QStringLiteral("Spanlox"));
    compare_snapshots(Snapshot::of(w), before);
    QVERIFY(d->isVisible());
    // The list is not refreshed by a failure; in the row where the file is gone, its name must
    // still be there.
    QCOMPARE(entries(flist(d)), listed);
}

void FileDialogsTest::good_file_replaces_model_data()
{
    QTest::addColumn<bool>("metric");
    QTest::newRow("metric file") << true;
    QTest::newRow("English file") << false;
}

void FileDialogsTest::good_file_replaces_model()
{
    QFETCH(bool, metric);
    QTemporaryDir tmp;
    put(tmp.filePath(QStringLiteral("good.lod")), good_file(metric));
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    // The model starts in the opposite units, so the flag and both menu items have to change with
    // the load. The flag is set directly, so the menu must be told.
    h.model->metric = !metric;
    w->update_units_menu();
    // Two points give the old model labels of its own, which the load has to replace and not add
    // to.
    h.add_point_drawn(500, 30);
    h.add_point_drawn(-200, 90);
    auto* d = open<getload>(w, "openloadcfg");
    QVERIFY(d);
    QPointer<getload> alive(d);
    click_item(flist(d), QStringLiteral("good.lod"));
    child<QPushButton>(d, "loadbutton")->click();
    // The points added were never saved: the question came, and No let them go.
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Save changes to the load configuration?")});

    // The file's model, its labelled counts raised to the counts.
    QCOMPARE(file_text(*h.model), good_file(metric).replace("2,1,1,2,0,0,0,0,6,", "2,1,1,2,2,1,1,2,6,"));
    const Model& m = *h.model;
    QCOMPARE(m.load_file_name, std::string("good.lod"));
    QCOMPARE(QString::fromStdString(m.load_file_dir), native(tmp.path()));
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: good.lod"));
    // The enabled item is the one that would change the units: a metric file leaves the English
    // item enabled and the metric one disabled.
    QCOMPARE(w->menu_item(QStringLiteral("englishunits"))->isEnabled(), metric);
    QCOMPARE(w->menu_item(QStringLiteral("metricunits"))->isEnabled(), !metric);
    QVERIFY(!alive || !alive->isVisible());

    // Four labels a feature; the removed features 2 and 4 get blank ones.
    QCOMPARE(w->control_count(), m.label_base + 4 * 6);
    for (int k = 1; k <= 6; ++k) {
        const bool removed = k == 2 || k == 4;
        for (int j = 0; j < 4; ++j) {
            const QLabel* l = feature_label(*w, k, j);
            QVERIFY(l);
            if (removed) {
                // The name joins the feature number and the label's place counted from 1, so
                // feature 2 has blank21 to blank24.
                QCOMPARE(l->objectName(), QStringLiteral("blank%1%2").arg(k).arg(j + 1));
                QVERIFY(l->text().isEmpty());
                QVERIFY(l->isHidden());
            }
        }
        // Removed features keep their numbers, so the captions seen are Feature 1, 3, 5 and 6,
        // without renumbering.
        if (!removed) QCOMPARE(feature_label(*w, k, 0)->text(), QStringLiteral("Feature %1").arg(k));
    }
    // A later drawing pass makes no labels of its own.
    w->menu_item(QStringLiteral("redrawscreen"))->trigger();
    QCOMPARE(w->control_count(), m.label_base + 4 * 6);
}

void FileDialogsTest::import_version1_is_english()
{
    QTemporaryDir tmp;
    put(tmp.filePath(QStringLiteral("old.lod")), version1_file);
    Harness h;
    beam* w = h.start();
    h.model->pref_work_path = tmp.path().toStdString();
    // The file says nothing about units, so starting from metric shows that the import itself sets
    // English and does not merely leave the old setting.
    h.model->metric = true;
    w->update_units_menu();
    auto* d = open<importload>(w, "importloadcfg");
    QVERIFY(d);
    QPointer<importload> alive(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Import Version 1 File"));
    click_item(flist(d), QStringLiteral("old.lod"));
    child<QPushButton>(d, "loadbutton")->click();

    // The unit flag changed since the start: the question came, and No went on.
    QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Save changes to the load configuration?")});
    const Model& m = *h.model;
    QVERIFY(!m.metric);
    QCOMPARE(m.dist_count, int16_t(1));
    // Version 1 gives one magnitude for a distributed load: from "5,24,96" the 5 must go to both
    // ends. The first load is at index 1.
    QCOMPARE(m.dist_start_mag[1], 5.0);
    QCOMPARE(m.dist_end_mag[1], 5.0);
    QCOMPARE(m.load_file_name, std::string("old.lod"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: old.lod"));
    QVERIFY(w->menu_item(QStringLiteral("metricunits"))->isEnabled());
    QVERIFY(!w->menu_item(QStringLiteral("englishunits"))->isEnabled());
    // Three features with four labels each give 12 labels above label_base.
    QCOMPARE(w->control_count(), m.label_base + 4 * 3);
    QVERIFY(!alive || !alive->isVisible());
}

void FileDialogsTest::byte_order_mark_is_no_field_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("open") << "openloadcfg" << good_file(true);
    QTest::newRow("import") << "importloadcfg" << version1_file;
}

void FileDialogsTest::byte_order_mark_is_no_field()
{
    // An editor's UTF-8 byte-order mark before the first count: the file
    // reads as it does without one.
    QFETCH(QString, action);
    QFETCH(QByteArray, file);
    // Indexed by the loop variable: 0 holds the model read from the plain file, 1 the model read
    // from the marked one.
    QByteArray read[2];
    for (const int marked : {0, 1}) {
        QTemporaryDir tmp;
        put(tmp.filePath(QStringLiteral("f.lod")), (marked ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + file);
        // Each round gets a new Harness, so the second read cannot inherit anything from the
        // first.
        Harness h;
        beam* w = h.start();
        h.model->pref_work_path = tmp.path().toStdString();
        flush();
        w->menu_item(action)->trigger();
        auto* d = shown<LoadDialog>();
        QVERIFY(d);
        click_item(flist(d), QStringLiteral("f.lod"));
        child<QPushButton>(d, "loadbutton")->click();
        QVERIFY2(!h.prompts.texts().contains(QStringLiteral("File access error")),
                 marked ? "with the mark" : "without the mark");
        QCOMPARE(h.model->load_file_name, std::string("f.lod"));
        read[marked] = file_text(*h.model);
    }
    QCOMPARE(read[1], read[0]);
}

void FileDialogsTest::retrieve_from_startup_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("length accepted") << "8" << "";
    QTest::newRow("length refused") << "abc" << "Enter a number for beam length.";
}

void FileDialogsTest::retrieve_from_startup()
{
    QFETCH(QString, length);
    QFETCH(QString, refusal);
    QTemporaryDir tmp;
    put(tmp.filePath(QStringLiteral("good.lod")), good_file(false));
    Harness h;
    // Starts with the properties window and not the main window; the load further down has to
    // bring the main window up.
    properties* p = h.open_start();
    QPointer<properties> start(p);
    h.model->pref_work_path = tmp.path().toStdString();
    type_into(child<QLineEdit>(p, "Length"), length);
    child<QPushButton>(p, "Command2")->click();
    // The refusal concerns the length alone. In both rows the retrieve dialog must still open,
    // because the file will supply a length of its own.
    QCOMPARE(h.prompts.texts(), refusal.isEmpty() ? QStringList{} : QStringList{refusal});
    getload* d = shown<getload>();
    QVERIFY(d);
    QPointer<getload> alive(d);
    QCOMPARE(entries(flist(d)), QStringList{"good.lod"});

    // Clears the refusal of the length, so the check after the load sees new messages only.
    h.prompts.clear();
    click_item(flist(d), QStringLiteral("good.lod"));
    child<QPushButton>(d, "loadbutton")->click();
    QVERIFY(h.prompts.messages.empty());
    QVERIFY(h.ctx.main_window && h.ctx.main_window->isVisible());
    QCOMPARE(h.ctx.main_window->windowTitle(), QStringLiteral("Spanlox: Loading Screen: good.lod"));
    // The length 4 comes from the file and replaces the 8 typed in the first row. The cast gives
    // both sides of the comparison the same type, which QCOMPARE requires.
    QCOMPARE(static_cast<double>(h.model->beam_length), 4.0);
    QVERIFY(!start || !start->isVisible());
    QVERIFY(!alive || !alive->isVisible());
}

// --- Listing and sorting ---------------------------------------------------------

void FileDialogsTest::listing_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("*.lod") << "*.lod" << QStringList{"a.lod"};
    QTest::newRow("*.* takes names without a dot") << "*.*" << QStringList{"a.lod", "noext", "x.txt"};
    QTest::newRow("?") << "a.?od" << QStringList{"a.lod"};
    // Giving the exact name does not get round the rule: hidden files stay out here, and so do
    // folders in the next row.
    QTest::newRow("a hidden file by name") << ".hidden.lod" << QStringList{};
    QTest::newRow("a folder by name") << "sub.lod" << QStringList{};
    QTest::newRow("no match") << "*.dat" << QStringList{};
}

void FileDialogsTest::listing()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, listed);
    QTemporaryDir tmp;
    for (const char* f : {"a.lod", ".hidden.lod", "noext", "x.txt"}) put(tmp.filePath(QString::fromLatin1(f)), "x");
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("sub.lod")));
    QStringList got = list_files(tmp.path(), pattern);
    // Sorted here because the listing is checked for its contents, not for an order; ordering
    // belongs to sort_list.
    std::sort(got.begin(), got.end());
    QCOMPARE(got, listed);
    // The existence check takes a pattern as well as a plain name and must agree with the listing:
    // true exactly when something is listed, so a hidden file or a folder does not count.
    QCOMPARE(file_exists(QDir(tmp.path()).filePath(pattern)), !listed.isEmpty());
}

void FileDialogsTest::sort_list_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("empty") << QStringList{} << QStringList{};
    QTest::newRow("one") << QStringList{"x"} << QStringList{"x"};
    QTest::newRow("upper case first") << QStringList{"B", "a", "C"} << QStringList{"B", "C", "a"};
    QTest::newRow("file names") << QStringList{"a.lod", "C.lod", "B.lod"} << QStringList{"B.lod", "C.lod", "a.lod"};
    QTest::newRow("prefix first") << QStringList{"ab", "a", "abc", ""} << QStringList{"", "a", "ab", "abc"};
    // The codes are 46, 48, 90, 95 and 97, so the underscore falls between the upper and the lower
    // case letters.
    QTest::newRow("by character code") << QStringList{"_", "a", "Z", "0", "."} << QStringList{".", "0", "Z", "_", "a"};
    QTest::newRow("duplicates") << QStringList{"b", "a", "b", "a"} << QStringList{"a", "a", "b", "b"};
    QTest::newRow("eight, reversed") << QStringList{"h", "g", "f", "e", "d", "c", "b", "a"}
                                     << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"};
}

void FileDialogsTest::sort_list()
{
    QFETCH(QStringList, input);
    QFETCH(QStringList, sorted);
    // The calls below need the leading colons, because inside the class the name sort_list means
    // this test slot and hides the free functions.
    QStringList e = input;
    ::sort_list(e);
    QCOMPARE(e, sorted);
    // The list-box form sorts its entries the same way.
    QListWidget box;
    box.addItems(input);
    ::sort_list(&box);
    QCOMPARE(entries(&box), sorted);
}

void FileDialogsTest::sort_list_matches_ordinal_sort()
{
    // A fixed seed makes the same lists on each run, so a failure can be repeated.
    std::mt19937 rng(5102u);
    // Few characters and short strings make duplicates, prefixes and empty strings frequent, which
    // are the cases a sort is likely to get wrong. The accented letter, code 233, lies beyond
    // ASCII and must come after the tilde, 126.
    const QString alphabet = QStringLiteral("aAbBzZ.0_~\u00e9");
    // Sizes 0 to 17 with 20 lists each give 360 comparisons, covering empty and single lists as
    // well as even and odd sizes.
    for (int n = 0; n <= 17; ++n)
        for (int round = 0; round < 20; ++round) {
            QStringList e;
            for (int i = 0; i < n; ++i) {
                QString s;
                const int len = std::uniform_int_distribution<int>(0, 4)(rng);
                for (int c = 0; c < len; ++c)
                    s += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(rng)];
                e << s;
            }
            // The copy is taken before either sort runs, so both start from the same order.
            QStringList want = e;
            // Character code by character code; a prefix first.
            std::sort(want.begin(), want.end(), [](const QString& a, const QString& b) {
                return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                    [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
            });
            ::sort_list(e);
            QCOMPARE(e, want);
        }
}

// Provides main() with an application object, which the widgets need before any is created. The
// class is declared in a source file and has Q_OBJECT, so the moc output is included after it.
QTEST_MAIN(FileDialogsTest)
#include "test_file_dialogs.moc"
