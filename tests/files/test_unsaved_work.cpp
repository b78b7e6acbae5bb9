// Unsaved work: every command that empties or replaces the model (Exit, the
// close box, Reinitialize, a successful Open or Import) first offers to save
// a changed model, and a model that did not change is let go without a word.
// A Yes that needs the Save dialog carries the command out once the save
// from it succeeds. Also: one Save, open and import dialog at a time.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include "files/Saveload.h"
#include "files/getload.h"
#include "files/loadfile.h"
#include "loading/beam.h"
#include "loading/properties.h"
#include "file_helpers.h"
#include "support.h"

namespace {

const QString question = QStringLiteral("Save changes to the load configuration?");

// A 20 ft English beam with one 100 lb point load at 5 ft (current format),
// and the same beam as a version-1 file.
const QByteArray other_file = "1,0,0,0,1,0,0,0,1,\r\n"
                              "240,100,0,0,0,0,0\r\n"
                              "0,0,0,10000,#FALSE#,#FALSE#\r\n"
                              "100,60\r\n"
                              "\"pt1\",\"ft\",\"lb\"\r\n";
const QByteArray other_file_v1 = "1,0,0,0,1,0,0,0,1,\r\n"
                                 "240,100,0,0,0,0,0\r\n"
                                 "0,0,0,10000,#FALSE#\r\n"
                                 "100,60\r\n"
                                 "\"pt1\",\"ft\",\"lb\"\r\n";





void trigger(beam* w, const char* item) { w->menu_item(QString::fromLatin1(item))->trigger(); }

// Presses Load on a file of the dialog's folder.
void load(LoadDialog* d, const QString& name)
{
    auto* list = d->findChild<QListWidget*>(QStringLiteral("flist"));
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    list->setCurrentItem(items.first());
    d->findChild<QPushButton*>(QStringLiteral("loadbutton"))->click();
}

enum class Command { exit_menu, close_box, reinitialize, open, import };

struct Session {
    Harness h;
    QTemporaryDir dir;
    beam* w = nullptr;

    Session()
    {
        w = h.start();
        h.model->pref_work_path = dir.path().toStdString();
        put(dir.filePath(QStringLiteral("other.lod")), other_file);
        put(dir.filePath(QStringLiteral("old.lod")), other_file_v1);
    }

    // Runs the command; for Open and Import its dialog stays behind in
    // `dialog`, open or closed.
    QPointer<LoadDialog> dialog;
    void run(Command c)
    {
        switch (c) {
        case Command::exit_menu: trigger(w, "quitspanlox"); break;
        case Command::close_box: w->close(); break;
        case Command::reinitialize: trigger(w, "reinitialize"); break;
        case Command::open:
        case Command::import: {
            flush();
            trigger(w, c == Command::open ? "openloadcfg" : "importloadcfg");
            LoadDialog* d = c == Command::open ? static_cast<LoadDialog*>(shown<getload>())
                                               : static_cast<LoadDialog*>(shown<importload>());
            QVERIFY(d);
            dialog = d;
            load(d, c == Command::open ? QStringLiteral("other.lod") : QStringLiteral("old.lod"));
            break;
        }
        }
    }

    // Whether the command was carried out.
    bool carried_out(Command c) const
    {
        switch (c) {
        case Command::exit_menu:
        case Command::close_box: return h.quit_calls == 1;
        case Command::reinitialize: return h.model->feature_count == 0;
        case Command::open:
        case Command::import: return h.model->beam_length == 240.0 && h.model->point_count == 1;
        }
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(MessageReply)

class UnsavedWorkTest : public QObject {
    Q_OBJECT
private slots:
    void every_command_asks_for_changed_work_data();
    void every_command_asks_for_changed_work();
    void yes_saves_to_current_file_then_goes_on_data();
    void yes_saves_to_current_file_then_goes_on();
    void yes_without_current_file_opens_save_dialog_data();
    void yes_without_current_file_opens_save_dialog();
    void a_failed_save_stops_the_command();
    void save_dialog_decides_the_waiting_command_data();
    void save_dialog_decides_the_waiting_command();
    void what_counts_as_a_change_data();
    void what_counts_as_a_change();
    void save_and_open_make_the_model_unchanged();
    void one_dialog_of_each_kind_data();
    void one_dialog_of_each_kind();
};

namespace {

void add_command_rows()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("Exit Spanlox") << Command::exit_menu;
    QTest::newRow("close box") << Command::close_box;
    QTest::newRow("Reinitialize") << Command::reinitialize;
    QTest::newRow("Open") << Command::open;
    QTest::newRow("Import") << Command::import;
}

// The commands by the short names the rows of a table use.
const std::pair<const char*, Command> command_names[] = {{"exit", Command::exit_menu},
                                                         {"close box", Command::close_box},
                                                         {"reinitialize", Command::reinitialize},
                                                         {"open", Command::open},
                                                         {"import", Command::import}};

} // namespace

void UnsavedWorkTest::every_command_asks_for_changed_work_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<MessageReply>("reply");
    QTest::addColumn<bool>("goes_on");
    for (const auto& [name, c] : command_names) {
        QTest::addRow("%s, unchanged", name) << c << false << MessageReply::cancel << true;
        QTest::addRow("%s, No", name) << c << true << MessageReply::no << true;
        QTest::addRow("%s, Cancel", name) << c << true << MessageReply::cancel << false;
    }
}

void UnsavedWorkTest::every_command_asks_for_changed_work()
{
    QFETCH(Command, command);
    QFETCH(bool, changed);
    QFETCH(MessageReply, reply);
    QFETCH(bool, goes_on);
    Session s;
    if (changed) {
        s.h.add_point_drawn(500, 30);
        s.h.model->moment_of_inertia = 120.0f;
    } else if (command == Command::reinitialize || command == Command::open || command == Command::import) {
        // An unchanged model that the command visibly empties or replaces.
        s.h.add_point_drawn(500, 30);
        s.w->mark_saved();
    }
    const std::string before = write_load_file(*s.h.model);
    s.h.prompts.replies.push_back(reply);
    s.run(command);

    const QStringList texts = s.h.prompts.texts();
    if (changed) {
        QVERIFY(!texts.isEmpty());
        QCOMPARE(texts.first(), question);
        const PromptMessage& q = s.h.prompts.messages.front();
        QCOMPARE(q.buttons, MessageButtons::yes_no_cancel);
        QCOMPARE(q.title, QStringLiteral("Spanlox"));
    } else {
        QVERIFY2(!texts.contains(question), qPrintable(texts.join('|')));
    }
    QCOMPARE(s.carried_out(command), goes_on);
    if (!goes_on) {
        // Cancel leaves everything as it was: the model, the window, the
        // open dialog.
        QCOMPARE(write_load_file(*s.h.model), before);
        QVERIFY(s.w->isVisible());
        QCOMPARE(texts.size(), 1);
        if (s.dialog) QVERIFY(s.dialog->isVisible());
    }
}

void UnsavedWorkTest::yes_saves_to_current_file_then_goes_on_data() { add_command_rows(); }

void UnsavedWorkTest::yes_saves_to_current_file_then_goes_on()
{
    QFETCH(Command, command);
    Session s;
    s.h.model->load_file_name = "mine.lod";
    s.h.model->load_file_dir = QDir::toNativeSeparators(s.dir.path()).toStdString();
    s.h.add_point_drawn(500, 30);
    s.h.add_point_drawn(-200, 90);
    const QByteArray expected = QByteArray::fromStdString(write_load_file(*s.h.model));
    s.h.prompts.replies.push_back(MessageReply::yes);
    s.run(command);
    QCOMPARE(contents(s.dir.filePath(QStringLiteral("mine.lod"))), expected);
    QVERIFY(s.carried_out(command));
}

void UnsavedWorkTest::yes_without_current_file_opens_save_dialog_data() { add_command_rows(); }

void UnsavedWorkTest::yes_without_current_file_opens_save_dialog()
{
    QFETCH(Command, command);
    Session s;
    s.h.add_point_drawn(500, 30);
    const std::string before = write_load_file(*s.h.model);
    flush();
    s.h.prompts.replies.push_back(MessageReply::yes);
    s.run(command);
    // Nothing goes on while the Save dialog is open.
    QVERIFY(!s.carried_out(command));
    QCOMPARE(write_load_file(*s.h.model), before);
    QCOMPARE(shown_all<Saveload>().size(), 1);
    QVERIFY(s.w->isVisible());
}

namespace {

// How the user leaves the Save dialog that the question opened.
enum class SaveEnd { saved, cancelled, close_box, failed, overwrite_refused_then_saved };

} // namespace

Q_DECLARE_METATYPE(SaveEnd)

void UnsavedWorkTest::save_dialog_decides_the_waiting_command_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<SaveEnd>("end");
    const std::pair<const char*, SaveEnd> ends[] = {{"saved", SaveEnd::saved},
                                                    {"Cancel", SaveEnd::cancelled},
                                                    {"dialog closed", SaveEnd::close_box},
                                                    {"save failed", SaveEnd::failed}};
    for (const auto& [name, c] : command_names)
        for (const auto& [how, e] : ends) QTest::addRow("%s, %s", name, how) << c << e;
    // Declining to replace a file is no failed save: the next name saves
    // and the command goes on.
    QTest::newRow("exit, overwrite refused, then saved") << Command::exit_menu
                                                         << SaveEnd::overwrite_refused_then_saved;
}

void UnsavedWorkTest::save_dialog_decides_the_waiting_command()
{
    QFETCH(Command, command);
    QFETCH(SaveEnd, end);
    Session s;
    s.h.add_point_drawn(500, 30);
    const std::string before = write_load_file(*s.h.model);
    // A folder where the file would go: that save cannot be written.
    QVERIFY(QDir(s.dir.path()).mkdir(QStringLiteral("blocked.lod")));
    put(s.dir.filePath(QStringLiteral("taken.lod")), other_file);
    flush();
    s.h.prompts.replies.push_back(MessageReply::yes);
    s.run(command);
    QVERIFY(!s.carried_out(command));
    auto* save = shown<Saveload>();
    QVERIFY(save);
    auto* name = save->findChild<QLineEdit*>(QStringLiteral("Savename"));
    auto* button = save->findChild<QPushButton*>(QStringLiteral("savebutton"));
    switch (end) {
    case SaveEnd::saved:
        name->setText(QStringLiteral("mine"));
        button->click();
        break;
    case SaveEnd::cancelled: save->findChild<QPushButton*>(QStringLiteral("cancelbutton"))->click(); break;
    case SaveEnd::close_box: save->close(); break;
    case SaveEnd::failed:
        name->setText(QStringLiteral("blocked"));
        button->click();
        QVERIFY(save->isVisible());
        // A save that works after the failure is a plain save.
        name->setText(QStringLiteral("mine"));
        button->click();
        break;
    case SaveEnd::overwrite_refused_then_saved:
        s.h.prompts.replies.push_back(MessageReply::no);
        name->setText(QStringLiteral("taken"));
        button->click();
        QVERIFY(save->isVisible());
        name->setText(QStringLiteral("mine"));
        button->click();
        break;
    }
    QCoreApplication::processEvents();
    flush();
    const bool saved = end != SaveEnd::cancelled && end != SaveEnd::close_box;
    QCOMPARE(QFile::exists(s.dir.filePath(QStringLiteral("mine.lod"))), saved);
    if (saved) QCOMPARE(contents(s.dir.filePath(QStringLiteral("mine.lod"))), QByteArray::fromStdString(before));
    const bool goes_on = end == SaveEnd::saved || end == SaveEnd::overwrite_refused_then_saved;
    QCOMPARE(s.carried_out(command), goes_on);
    if (!goes_on) {
        QVERIFY(s.w->isVisible());
        QCOMPARE(s.h.quit_calls, 0);
        QCOMPARE(write_load_file(*s.h.model), before);
        if (s.dialog) QVERIFY(s.dialog->isVisible());
    } else if (command == Command::open || command == Command::import) {
        // The dialog that read the file closed, as after any read.
        QVERIFY(!s.dialog || !s.dialog->isVisible());
        QCOMPARE(s.h.model->load_file_name, command == Command::open ? std::string("other.lod")
                                                                      : std::string("old.lod"));
    }
    // The question came once: the command went on without asking again.
    QCOMPARE(s.h.prompts.texts().count(question), 1);
}

void UnsavedWorkTest::a_failed_save_stops_the_command()
{
    Session s;
    // The current file's folder is gone: the quick save cannot write it.
    s.h.model->load_file_name = "mine.lod";
    s.h.model->load_file_dir = QDir::toNativeSeparators(s.dir.filePath(QStringLiteral("gone"))).toStdString();
    s.h.add_point_drawn(500, 30);
    s.h.prompts.replies.push_back(MessageReply::yes);
    s.run(Command::exit_menu);
    QCOMPARE(s.h.quit_calls, 0);
    QVERIFY(s.w->isVisible());
    QVERIFY(s.w->model_changed());
    // The question, then the save's own message.
    QCOMPARE(s.h.prompts.messages.size(), size_t(2));
    QCOMPARE(s.h.prompts.messages[0].text, question);
}

void UnsavedWorkTest::what_counts_as_a_change_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("a feature") << "feature" << true;
    QTest::newRow("a section property") << "section" << true;
    QTest::newRow("the resolution") << "resolution" << true;
    QTest::newRow("the unit system") << "units" << true;
    // Display only: the file does not hold it.
    QTest::newRow("the significant figures") << "sigfigs" << false;
    QTest::newRow("a feature added and removed") << "removed" << true;
}

void UnsavedWorkTest::what_counts_as_a_change()
{
    QFETCH(QString, change);
    QFETCH(bool, changed);
    Session s;
    Model& m = *s.h.model;
    if (change == "feature") s.h.add_point_drawn(500, 30);
    if (change == "section") m.modulus_of_elasticity = 2.9e7f;
    if (change == "resolution") m.resolution = 500.0f;
    if (change == "units") trigger(s.w, "metricunits");
    if (change == "sigfigs") {
        s.h.prompts.input_replies.push_back(QStringLiteral("5"));
        trigger(s.w, "significantfigs");
        QCOMPARE(m.display_sig_figs, int16_t(5));
    }
    if (change == "removed") {
        s.h.add_point_drawn(500, 30);
        s.h.prompts.input_replies.push_back(QStringLiteral("1"));
        trigger(s.w, "removefeature");
    }
    QCOMPARE(s.w->model_changed(), changed);
    s.h.prompts.clear();
    trigger(s.w, "quitspanlox");
    QCOMPARE(s.h.prompts.texts().contains(question), changed);
    QCOMPARE(s.h.quit_calls, 1);
}

void UnsavedWorkTest::save_and_open_make_the_model_unchanged()
{
    Session s;
    s.h.add_point_drawn(500, 30);
    QVERIFY(s.w->model_changed());
    flush();
    trigger(s.w, "saveas");
    auto* save = shown<Saveload>();
    QVERIFY(save);
    save->findChild<QLineEdit*>(QStringLiteral("Savename"))->setText(QStringLiteral("kept"));
    save->findChild<QPushButton*>(QStringLiteral("savebutton"))->click();
    QVERIFY(QFile::exists(s.dir.filePath(QStringLiteral("kept.lod"))));
    QVERIFY(!s.w->model_changed());

    // A change after the save counts again; the quick save clears it.
    s.h.add_point_drawn(-50, 60);
    QVERIFY(s.w->model_changed());
    trigger(s.w, "saveloadcfg");
    QVERIFY(!s.w->model_changed());

    // An opened file is unchanged until the user changes it.
    s.h.prompts.clear();
    s.run(Command::open);
    QVERIFY(s.carried_out(Command::open));
    QVERIFY(s.h.prompts.messages.empty());
    QVERIFY(!s.w->model_changed());

    // Reinitialize starts anew: nothing to save afterwards.
    s.h.prompts.replies.push_back(MessageReply::no); // keep the length
    trigger(s.w, "reinitialize");
    QVERIFY(!s.w->model_changed());
}

void UnsavedWorkTest::one_dialog_of_each_kind_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("Save As") << "saveas";
    QTest::newRow("Open") << "openloadcfg";
    QTest::newRow("Import") << "importloadcfg";
}

void UnsavedWorkTest::one_dialog_of_each_kind()
{
    QFETCH(QString, item);
    Session s;
    flush();
    auto count = [&item] {
        if (item == "saveas") return shown_all<Saveload>().size();
        if (item == "openloadcfg") return shown_all<getload>().size();
        return shown_all<importload>().size();
    };
    QAction* a = s.w->menu_item(item);
    a->trigger();
    QCOMPARE(count(), 1);
    QWidget* first = item == "saveas" ? static_cast<QWidget*>(shown<Saveload>())
                                      : (item == "openloadcfg" ? static_cast<QWidget*>(shown<getload>())
                                                               : static_cast<QWidget*>(shown<importload>()));
    a->trigger();
    a->trigger();
    QCOMPARE(count(), 1);
    // Closed, the next request makes a fresh one.
    first->close();
    flush();
    QCOMPARE(count(), 0);
    a->trigger();
    QCOMPARE(count(), 1);
}

QTEST_MAIN(UnsavedWorkTest)
#include "test_unsaved_work.moc"
