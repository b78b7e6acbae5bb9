// The help window, the about box with its system-information button and
// registry look-ups, and the picture viewer behind the about box's icon,
// opened from the Help menus of both screens.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "files/about.h"
#include "files/help.h"
#include "files/help_about.h"
#include "files/preferences.h"
#include "files/slideshow.h"
#include "loading/beam.h"
#include "platform/registry.h"
#include "results/momdisplay.h"
#include "file_helpers.h"
#include "support.h"

namespace {

// The wording is compared whole with the recorded prompt texts, so a change of one character in
// the program fails every row that expects the message.
const QString unavailable = QStringLiteral("System Information Is Unavailable At This Time");
// The two places the system-information look-up reads: value PATH under this key gives the program
// itself, value MSINFO under the next gives a folder in which MSINFO32.EXE is looked for.
const QString info_key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString location_key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
constexpr RegistryRoot machine = RegistryRoot::local_machine;

// A current folder for one test, put back afterwards.
struct CurrentFolder {
    // Member order and destruction order both matter. The initialiser of previous runs before the
    // constructor body changes folder, and the destructor body runs before dir deletes its tree,
    // so the process has already left the folder when it is removed.
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    CurrentFolder() { QDir::setCurrent(dir.path()); }
    ~CurrentFolder() { QDir::setCurrent(previous); }
    // Asked of the process rather than of dir, because the current folder may be spelt differently
    // where the temporary path runs through a symbolic link.
    QString here() const { return QDir::currentPath(); }
    // Resolved at the time of the call, so it names a file in the test folder while this object is
    // alive. Subfolders in the name are not created.
    QString path(const QString& name) const { return QDir::current().filePath(name); }
};




// A program of this test with a preferences file, so start-up is quiet.
beam* start(Harness& h, CurrentFolder& folder)
{
    // The file has to be written before h.start(), and the caller's CurrentFolder must already be
    // in force, since the path is formed from the current folder.
    put(folder.path(QStringLiteral("beams.prf")), "\"/c.lst\",\"/w\",\"english\",#FALSE#\r\n");
    return h.start();
}

// Opens the box through the loading screen's menu item. The result may be null, so callers check
// it before use.
About* open_about(beam* w)
{
    flush();
    w->menu_item(QStringLiteral("aboutsx"))->trigger();
    return shown<About>();
}

// The tab of a tab control with that title, or nullptr.
QWidget* tab(QTabWidget* tabs, const QString& title)
{
    // Titles are compared exactly, case included, and the first match wins.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == title) return tabs->widget(i);
    return nullptr;
}

// The tab controls directly inside a page (not those of nested pages).
QTabWidget* nested_tabs(QWidget* page)
{
    // The page handed to a tab control may itself be a tab control, and the search below would
    // miss it, as findChildren looks at descendants.
    if (auto* t = qobject_cast<QTabWidget*>(page)) return t;
    const QList<QTabWidget*> found = page->findChildren<QTabWidget*>();
    for (QTabWidget* t : found) {
        // findChildren goes to any depth, so each hit is tested by walking up to the nearest tab
        // control or the page. For the "Loading Screen" page the controls inside "Feature" are
        // found too, but their walk stops at the menu tabs and they are passed over. The walk
        // starts at the parent because t itself would end it at once.
        QWidget* p = t->parentWidget();
        while (p && p != page && !qobject_cast<QTabWidget*>(p)) p = p->parentWidget();
        if (p == page) return t;
    }
    // A page without inner tabs ends here, which is the normal case for the last title of a path.
    return nullptr;
}

QStringList label_texts(QWidget* page)
{
    // Labels of nested pages are included. They keep the order findChildren gives, and the version
    // history test relies on that order when it takes the last one.
    QStringList out;
    for (QLabel* l : page->findChildren<QLabel*>()) out << l->text();
    return out;
}

QStringList tab_titles(QTabWidget* t)
{
    QStringList out;
    for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared and pairs each with the slot of the same
// name plus "_data", whose rows it runs one by one. Nearly every run builds its own Harness and
// then a CurrentFolder, so no window, prompt or file carries over; being destroyed in reverse, the
// folder is put back before the harness goes. The checks return from the slot on failure, which is
// why pointers are verified before they are used.
class HelpAboutTest : public QObject {
    Q_OBJECT
private slots:
    void help_opens_from_both_screens_data();
    void help_opens_from_both_screens();
    void help_page_tree_data();
    void help_page_tree();
    void version_history_lists_changes();
    void about_box_controls();
    void about_closes_by_data();
    void about_closes_by();
    void other_actions_do_nothing();
    void start_sys_info_data();
    void start_sys_info();
    void get_key_value_data();
    void get_key_value();
    void ini_store_data();
    void ini_store();
    void viewer_cycles_through_four_pictures();
    void screenshots();
};

void HelpAboutTest::help_opens_from_both_screens_data()
{
    // QFETCH finds a column by this name and needs the same type, so the two have to be changed
    // together.
    QTest::addColumn<bool>("calculations");
    QTest::newRow("Loading Screen") << false;
    QTest::newRow("Calculations Screen") << true;
}

void HelpAboutTest::help_opens_from_both_screens()
{
    QFETCH(bool, calculations);
    Harness h;
    CurrentFolder folder;
    beam* w = start(h, folder);
    QAction* docs = w->menu_item(QStringLiteral("Docsx"));
    if (calculations) {
        // The calculations window is built directly, without running a calculation, and put in the
        // context where the program keeps it. Its own Docsx item then replaces the loading
        // screen's.
        h.ctx.calc_window = new momdisplay(h.ctx);
        h.ctx.calc_window->show();
        docs = h.ctx.calc_window->menu_item(QStringLiteral("Docsx"));
    }
    QCOMPARE(docs->shortcut(), QKeySequence(Qt::Key_F1));
    docs->trigger();
    // A QPointer turns null when its object is destroyed, so the later check proves that Close
    // deletes the window and does not merely hide it.
    QPointer<Help> help = shown<Help>();
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("Spanlox Help"));
    QVERIFY(help->isModal());
    // Centred on the 1024 x 738 pixel work area.
    QVERIFY(qAbs(help->x() + help->width() / 2 - 512) <= 1);
    // Half of 738 is 369. The pixel of slack takes up integer halves: a window 601 high placed at
    // 68 or 69 gives a middle of 368 or 369.
    QVERIFY(qAbs(help->y() + help->height() / 2 - 369) <= 1);
    QCOMPARE(child<QPushButton>(help, "Command1")->text(), QStringLiteral("Close"));
    QTest::mouseClick(child<QPushButton>(help, "Command1"), Qt::LeftButton);
    // The window need not be gone as soon as the click returns, so events are run before the
    // pointer is read.
    flush();
    QVERIFY(!help);
    QVERIFY(h.prompts.messages.empty());
}

void HelpAboutTest::help_page_tree_data()
{
    // Tab titles from the outside in, and commands the page names.
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("commands");
    const QString menus = QStringLiteral("Description of Menu Items");
    const QString loading = QStringLiteral("Loading Screen");
    const QString calc = QStringLiteral("Calculations Screen");
    // Each path is followed title by title, and the commands must be among the labels of the page
    // it ends on; extra labels are allowed.
    QTest::newRow("Loading File") << QStringList{menus, loading, "File"}
                                  << QStringList{"Save Load Configuration", "Save As", "Open Load Configuration",
                                                 "Import Version 1 File", "Print Load Configuration", "Preferences",
                                                 "Exit Spanlox"};
    QTest::newRow("Loading Feature") << QStringList{menus, loading, "Feature"}
                                     << QStringList{"Edit Feature", "Remove Feature"};
    // The deepest path, four titles long: "Feature" has labels of its own and also a tab control
    // holding this page.
    QTest::newRow("Loading Feature Add") << QStringList{menus, loading, "Feature", "Add Feature"}
                                         << QStringList{"Add Point Load", "Add Dist. Load", "Add Moment",
                                                        "Add Support"};
    QTest::newRow("Loading Beam") << QStringList{menus, loading, "Beam"} << QStringList{"Properties", "Reinitialize"};
    QTest::newRow("Loading Calculation")
        << QStringList{menus, loading, "Calculation"}
        << QStringList{"Calculate Stress and Deflection", "Calculate Support Reactions Only", "Change Resolution"};
    QTest::newRow("Loading Display") << QStringList{menus, loading, "Display"}
                                     << QStringList{"Redraw", "Change Display Significant Figures"};
    QTest::newRow("Loading Units") << QStringList{menus, loading, "Units"}
                                   << QStringList{"Convert to Metric", "Convert to English"};
    QTest::newRow("Loading Help") << QStringList{menus, loading, "Help"}
                                  << QStringList{"Documentation", "About Spanlox"};
    QTest::newRow("Calculations File") << QStringList{menus, calc, "File"}
                                       << QStringList{"Return to Loading", "Print Load Cfg. and Calculations"};
    QTest::newRow("Calculations Calculate") << QStringList{menus, calc, "Calculate"}
                                            << QStringList{"Show Maximum Values", "Show Values at a Point"};
    QTest::newRow("Calculations Display") << QStringList{menus, calc, "Display"}
                                          << QStringList{"Redraw", "Change Display Significant Figures"};
    QTest::newRow("Calculations Units") << QStringList{menus, calc, "Units"}
                                        << QStringList{"Convert to Metric", "Convert to English"};
    QTest::newRow("Calculations Help") << QStringList{menus, calc, "Help"}
                                       << QStringList{"Documentation", "About Spanlox"};
    // With no commands to look for, these two rows still check that the page exists, has labels
    // and leaves none of them blank.
    QTest::newRow("Suggested Use") << QStringList{"Suggested Use of Program"} << QStringList();
    QTest::newRow("Notes") << QStringList{"Miscellaneous Notes"} << QStringList();
}

void HelpAboutTest::help_page_tree()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, commands);
    Harness h;
    CurrentFolder folder;
    beam* w = start(h, folder);
    w->menu_item(QStringLiteral("Docsx"))->trigger();
    Help* help = shown<Help>();
    QVERIFY(help);
    QTabWidget* tabs = child<QTabWidget>(help, "SSTab1");
    // Number, order and spelling of the outer tabs are all fixed here; the screenshot test names
    // its files by the same positions.
    QCOMPARE(tab_titles(tabs), (QStringList{"Description of Menu Items", "Suggested Use of Program",
                                            "Miscellaneous Notes", "Version History"}));
    QWidget* page = nullptr;
    for (const QString& title : path) {
        // A null control here means the page before had no inner tabs although the path goes on,
        // and the message names the title that could not be reached.
        QVERIFY2(tabs, qPrintable(QStringLiteral("no tabs above ") + title));
        page = tab(tabs, title);
        QVERIFY2(page, qPrintable(QStringLiteral("no tab ") + title));
        // Prepares the next step down. After the last title it is usually null, which does no harm
        // because the loop ends.
        tabs = nested_tabs(page);
    }
    const QStringList texts = label_texts(page);
    // A label has to equal the command as a whole; a longer text that contains it does not count.
    for (const QString& c : commands) QVERIFY2(texts.contains(c), qPrintable(QStringLiteral("missing ") + c));
    // Every page says something, and no label is left blank.
    QVERIFY(!texts.isEmpty());
    for (const QString& t : texts) QVERIFY(!t.trimmed().isEmpty());
}

void HelpAboutTest::version_history_lists_changes()
{
    Harness h;
    CurrentFolder folder;
    beam* w = start(h, folder);
    w->menu_item(QStringLiteral("Docsx"))->trigger();
    Help* help = shown<Help>();
    QVERIFY(help);
    QWidget* page = tab(child<QTabWidget>(help, "SSTab1"), QStringLiteral("Version History"));
    QVERIFY(page);
    const QList<QListWidget*> lists = page->findChildren<QListWidget*>();
    QCOMPARE(lists.size(), 4);
    for (QListWidget* l : lists) QVERIFY(l->count() > 0);
    QStringList versions;
    // Both conditions are needed to pick out headings, since other labels on the page could start
    // with the same word or mention a release.
    for (const QString& t : label_texts(page))
        if (t.startsWith(QLatin1String("Version ")) && t.contains(QLatin1String("released"))) versions << t;
    // Checked before last() is called, as that may not be used on an empty list. The comma in the
    // next check ends the number, so that 1.1 would not pass for 1.10.
    QCOMPARE(versions.size(), 4);
    // The last is the version the about box names.
    QVERIFY(versions.last().startsWith(QStringLiteral("Version %1,").arg(QLatin1String(spanlox_version))));
}

void HelpAboutTest::about_box_controls()
{
    Harness h;
    CurrentFolder folder;
    beam* w = start(h, folder);
    About* a = open_about(w);
    QVERIFY(a);
    QCOMPARE(a->windowTitle(), QStringLiteral("About Spanlox"));
    QVERIFY(a->isModal());
    // A dialog that offered either of the two buttons would fail, because the mask leaves a
    // non-zero value if one of the bits is set.
    QVERIFY(!(a->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(child<QLabel>(a, "lblTitle2")->text(), QStringLiteral("Spanlox Beam Analysis Tool"));
    QCOMPARE(child<QLabel>(a, "lblVersion2")->text(), QStringLiteral("Version %1").arg(QLatin1String(spanlox_version)));
    QVERIFY(!child<QLabel>(a, "Label1")->text().isEmpty());
    QVERIFY(!child<QLabel>(a, "lblDisclaimer")->text().isEmpty());
    QVERIFY(!child<QLabel>(a, "picIcon")->pixmap().isNull());
    QCOMPARE(child<QPushButton>(a, "cmdOK")->text(), QStringLiteral("OK"));
    // The default button is the one a dialog presses for Return and Enter, which the closing test
    // depends on.
    QVERIFY(child<QPushButton>(a, "cmdOK")->isDefault());
    // text() gives the raw caption with its ampersand, which marks S as the Alt key shortcut.
    QCOMPARE(child<QPushButton>(a, "cmdSysInfo")->text(), QStringLiteral("&System Info..."));
    // The separator: white one pixel below grey.
    QFrame* white = child<QFrame>(a, "Line1(0)");
    QFrame* grey = child<QFrame>(a, "Line1(1)");
    QVERIFY(white && grey);
    QCOMPARE(white->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(white->y(), grey->y() + 1);
    // The same centring and rounding allowance as for the help window: 1024 / 2 = 512 and 738 / 2
    // = 369.
    QVERIFY(qAbs(a->x() + a->width() / 2 - 512) <= 1);
    QVERIFY(qAbs(a->y() + a->height() / 2 - 369) <= 1);
}

void HelpAboutTest::about_closes_by_data()
{
    // Zero can mark the click because no Qt key has that value.
    QTest::addColumn<int>("key"); // 0: a click on OK
    QTest::addColumn<bool>("calculations");
    // Return and the keypad's Enter are separate key codes in Qt, so each gets a row.
    QTest::newRow("Return") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("OK") << 0 << false;
    QTest::newRow("Escape, from the Calculations Screen") << int(Qt::Key_Escape) << true;
}

void HelpAboutTest::about_closes_by()
{
    QFETCH(int, key);
    QFETCH(bool, calculations);
    Harness h;
    CurrentFolder folder;
    beam* w = start(h, folder);
    flush();
    if (calculations) {
        h.ctx.calc_window = new momdisplay(h.ctx);
        h.ctx.calc_window->show();
        h.ctx.calc_window->menu_item(QStringLiteral("aboutsx"))->trigger();
    } else {
        w->menu_item(QStringLiteral("aboutsx"))->trigger();
    }
    QPointer<About> a = shown<About>();
    QVERIFY(a);
    // Keys and clicks are sent after the window is really on screen; sent earlier they could be
    // lost.
    QVERIFY(QTest::qWaitForWindowExposed(a));
    if (key)
        QTest::keyClick(a, Qt::Key(key));
    else
        QTest::mouseClick(child<QPushButton>(a, "cmdOK"), Qt::LeftButton);
    flush();
    QVERIFY(!a);
    QVERIFY(h.prompts.messages.empty());
}

void HelpAboutTest::other_actions_do_nothing()
{
    Harness h;
    CurrentFolder folder;
    start(h, folder);
    // The casts give the braced list a single element type, the one the action is passed as. Zero
    // and five lie just outside the actions in use, and the negative value checks the signed side.
    for (int16_t action : {int16_t(0), int16_t(5), int16_t(-1)}) {
        show_help_about(h.ctx, QStringLiteral("loading"), action);
        QVERIFY(!shown<Help>());
        QVERIFY(!shown<About>());
    }
    // Closing what is not open is harmless; each action reaches its own window.
    show_help_about(h.ctx, QString(), 2);
    // Action 3 opens the about box. Action 2 closes help and must leave that box alone, while 4
    // closes it, so swapping the two closing actions would fail here.
    show_help_about(h.ctx, QStringLiteral("loading"), 3);
    QPointer<About> a = shown<About>();
    QVERIFY(a);
    show_help_about(h.ctx, QString(), 2);
    flush();
    QVERIFY(a && a->isVisible());
    show_help_about(h.ctx, QString(), 4);
    flush();
    QVERIFY(!a);
}

void HelpAboutTest::start_sys_info_data()
{
    // "@" stands for the test's folder, which holds "Tools/MSINFO32.EXE"
    // and the empty folder "Empty".
    QTest::addColumn<QString>("path");     // the first value; null: none
    QTest::addColumn<QString>("location"); // the second value; null: none
    QTest::addColumn<bool>("start_works");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<bool>("message");

    // A null string means that the value is absent, which isNull() tells apart from a value that
    // is present but empty.
    const QString none;
    const QString program = QStringLiteral("/opt/Sys Info/bin/show-info");
    // The path contains a space and must arrive as one program, not split into a command and
    // arguments.
    QTest::newRow("first value, started as read") << program << none << true << QStringList{program} << false;
    // The value is handed to the starter unchecked, unlike the second place, where a missing file
    // prevents the start.
    QTest::newRow("first value, file never looked for")
        << QStringLiteral("no such program") << none << true << QStringList{"no such program"} << false;
    QTest::newRow("first value wins over the second")
        << program << QStringLiteral("@/Tools") << true << QStringList{program} << false;
    // There is no second try: once the first value has been read, its failure leads to the message
    // even though the folder holds a program.
    QTest::newRow("first value fails to start")
        << program << QStringLiteral("@/Tools") << false << QStringList{program} << true;
    QTest::newRow("second only, program there")
        << none << QStringLiteral("@/Tools") << true << QStringList{"@/Tools/MSINFO32.EXE"} << false;
    QTest::newRow("second only, no program there")
        << none << QStringLiteral("@/Empty") << true << QStringList() << true;
    QTest::newRow("second only, no such folder")
        << none << QStringLiteral("@/Nowhere") << true << QStringList() << true;
    QTest::newRow("second only, fails to start")
        << none << QStringLiteral("@/Tools") << false << QStringList{"@/Tools/MSINFO32.EXE"} << true;
    QTest::newRow("neither") << none << none << true << QStringList() << true;
    // With its closing zero this string takes 1025 bytes, one above the limit of 1024, so it
    // counts as not found and the search goes on to the second place. The 1023 characters of the
    // last row need exactly 1024 bytes and pass.
    QTest::newRow("first over-long, no second")
        << QString(1024, QLatin1Char('p')) << none << true << QStringList() << true;
    QTest::newRow("first over-long, second there")
        << QString(1024, QLatin1Char('p')) << QStringLiteral("@/Tools") << true
        << QStringList{"@/Tools/MSINFO32.EXE"} << false;
    QTest::newRow("first just fits") << QString(1023, QLatin1Char('p')) << none << true
                                     << QStringList{QString(1023, QLatin1Char('p'))} << false;
}

void HelpAboutTest::start_sys_info()
{
    QFETCH(QString, path);
    QFETCH(QString, location);
    QFETCH(bool, start_works);
    QFETCH(QStringList, started);
    QFETCH(bool, message);
    Harness h;
    CurrentFolder folder;
    QVERIFY(QDir(folder.here()).mkdir(QStringLiteral("Tools")));
    QVERIFY(QDir(folder.here()).mkdir(QStringLiteral("Empty")));
    // An empty file is enough, since the program is looked for but the recording starter does not
    // run it.
    put(folder.path(QStringLiteral("Tools/MSINFO32.EXE")), "");
    // The string is taken by value because replace() changes it in place, and the fetched row data
    // has to stay as it is.
    auto at = [&folder](QString s) { return s.replace(QLatin1Char('@'), folder.here()); };

    MemoryRegistry registry;
    // The path goes in as written, without the "@" replacement, which is applied to the location
    // and to the expected programs.
    if (!path.isNull()) registry.set_string(machine, info_key, QStringLiteral("PATH"), path);
    else registry.add_key(machine, info_key); // the key without its value
    if (!location.isNull()) registry.set_string(machine, location_key, QStringLiteral("MSINFO"), at(location));
    RecordingProgramStarter programs;
    // Decides what the starter reports back. A failed start is still recorded, so a row can expect
    // both a program and the message.
    programs.succeed = start_works;
    h.ctx.registry = &registry;
    // Registry and starter are put in the context before the about box exists, so its button works
    // on these and not on the real machine.
    h.ctx.programs = &programs;

    beam* w = start(h, folder);
    About* a = open_about(w);
    QVERIFY(a);
    QTest::mouseClick(child<QPushButton>(a, "cmdSysInfo"), Qt::LeftButton);
    QStringList expected;
    for (const QString& s : started) expected << at(s);
    // The whole list is compared, so an extra attempt fails too, and an empty expectation proves
    // that nothing was tried.
    QCOMPARE(programs.started, expected);
    QCOMPARE(h.prompts.texts(), message ? QStringList{unavailable} : QStringList());
    // Indexing is allowed here because the comparison above has established that there is exactly
    // one message.
    if (message) QCOMPARE(h.prompts.messages[0].buttons, MessageButtons::ok);
    // The about box stays open either way.
    QVERIFY(a->isVisible());
}

void HelpAboutTest::get_key_value_data()
{
    QTest::addColumn<bool>("has_key");
    QTest::addColumn<bool>("has_value");
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("result");

    // 1023 characters and the closing zero make 1024 bytes, the largest string that is accepted.
    const QByteArray fits = QByteArray(1023, 'x') + '\0';
    // The length is given because a byte array built from a plain literal would stop at the zero:
    // ten characters plus the zero are 11 bytes.
    QTest::newRow("string") << true << true << quint32(registry_string) << QByteArray("/usr/bin/x\0", 11) << true
                            << "/usr/bin/x";
    // The last byte may be dropped only if it is a zero; cutting it blindly would give "ab".
    QTest::newRow("string without its zero") << true << true << quint32(registry_string) << QByteArray("abc")
                                             << true << "abc";
    // The two bytes c3 a4 are one letter, so 11 bytes come back as nine characters. The escape
    // ends before "ger" because g is not a hexadecimal digit.
    QTest::newRow("UTF-8 string") << true << true << quint32(registry_string)
                                  << QByteArray("/d/Tr\xc3\xa4ger\0", 11) << true
                                  << QString::fromUtf8("/d/Tr\xc3\xa4ger");
    // An empty value counts as found, unlike a missing one, although both leave an empty result.
    QTest::newRow("empty string") << true << true << quint32(registry_string) << QByteArray(1, '\0') << true << "";
    QTest::newRow("1024 bytes fit") << true << true << quint32(registry_string) << fits << true
                                    << QString(1023, QLatin1Char('x'));
    QTest::newRow("1025 bytes do not") << true << true << quint32(registry_string) << QByteArray(fits + 'y')
                                       << false << "";
    // The lowest byte comes first, so 78 56 34 12 reads as 0x12345678, which is 305419896 in
    // decimal.
    QTest::newRow("number") << true << true << quint32(registry_dword) << QByteArray("\x78\x56\x34\x12", 4) << true
                            << "305419896";
    // 05 01 00 00 is 0x00000105, that is 256 + 5 = 261; the zero bytes at the high end must keep
    // their places.
    QTest::newRow("number with a high zero byte")
        << true << true << quint32(registry_dword) << QByteArray("\x05\x01\x00\x00", 4) << true << "261";
    // The number is unsigned; read as signed, these bytes would give -1.
    QTest::newRow("largest number") << true << true << quint32(registry_dword) << QByteArray(4, '\xff') << true
                                    << "4294967295";
    QTest::newRow("zero") << true << true << quint32(registry_dword) << QByteArray(4, '\0') << true << "0";
    // A type that is neither string nor number reports success and leaves the caller's text alone,
    // whereas a failed look-up empties it.
    QTest::newRow("other type keeps the result") << true << true << quint32(3) << QByteArray("\x01\x02", 2) << true
                                                 << "before";
    QTest::newRow("no such value") << true << false << quint32(0) << QByteArray() << false << "";
    QTest::newRow("no such key") << false << false << quint32(0) << QByteArray() << false << "";
}

void HelpAboutTest::get_key_value()
{
    QFETCH(bool, has_key);
    QFETCH(bool, has_value);
    QFETCH(quint32, type);
    QFETCH(QByteArray, data);
    Harness h;
    CurrentFolder folder;
    MemoryRegistry registry;
    const QString key = QStringLiteral("SOFTWARE\\Spanlox\\Test");
    // Key and value are set up separately so that a key without the value and a missing key are
    // both covered.
    if (has_key) registry.add_key(machine, key);
    if (has_value) registry.set(machine, key, QStringLiteral("V"), RegistryValue{type, data});
    h.ctx.registry = &registry;
    // The look-up is called on a box that is never shown. It is built after the registry is in the
    // context and, declared later, destroyed before it.
    About about(h.ctx);
    // A starting text that no look-up yields tells a result left untouched from one that was
    // cleared.
    QString result = QStringLiteral("before");
    // QTEST compares with the named column of the current row. This call has to come first, as it
    // fills the result checked next.
    QTEST(about.GetKeyValue(machine, key, QStringLiteral("V"), result), "found");
    QTEST(result, "result");
}

void HelpAboutTest::ini_store_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("result");
    QTest::newRow("string under a section of its key")
        << "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO" << "PATH" << true << "/usr/bin/hardinfo";
    // Here the rest of the key is written in front of the value name, inside the section of the
    // root alone; both layouts must lead to the same kind of answer.
    QTest::newRow("string under the root's section")
        << "SOFTWARE\\Microsoft\\Shared Tools Location" << "MSINFO" << true << "/opt/sys info";
    // The file holds dword:0000001a, and 0x1a is 16 + 10 = 26. The next row stores the plain text
    // 26 and must give the same result as a string.
    QTest::newRow("number") << "SOFTWARE\\Spanlox" << "Count" << true << "26";
    QTest::newRow("text that looks like a number") << "SOFTWARE\\Spanlox" << "Plain" << true << "26";
    // In Qt's ini format an unquoted comma separates list items, so the text has to be put
    // together again.
    QTest::newRow("commas kept") << "SOFTWARE\\Spanlox" << "List" << true << "a,b";
    // The 1024 letters leave no room for a closing zero within 1024 bytes, the same limit as in
    // the memory registry.
    QTest::newRow("over-long") << "SOFTWARE\\Spanlox" << "Long" << false << "";
    QTest::newRow("no such value") << "SOFTWARE\\Spanlox" << "None" << false << "";
    QTest::newRow("no such key") << "SOFTWARE\\Other" << "PATH" << false << "";
    // A section further down does not lend its values to the keys above it.
    QTest::newRow("a key's parent") << "SOFTWARE\\Microsoft" << "PATH" << false << "";
}

void HelpAboutTest::ini_store()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    Harness h;
    CurrentFolder folder;
    // On disk the backslashes are single, and %20 is the ini form of a space in section and value
    // names; the look-ups use real spaces.
    put(folder.path(QStringLiteral("registry.ini")),
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared%20Tools\\MSINFO]\n"
        "PATH=/usr/bin/hardinfo\n"
        "\n"
        "[HKEY_LOCAL_MACHINE]\n"
        "SOFTWARE\\Microsoft\\Shared%20Tools%20Location\\MSINFO=/opt/sys info\n"
        "\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Spanlox]\n"
        "Count=dword:0000001a\n"
        "Plain=26\n"
        "List=a,b\n"
        "Long="
            + QByteArray(1024, 'z') + "\n");
    IniRegistry registry(folder.path(QStringLiteral("registry.ini")));
    h.ctx.registry = &registry;
    About about(h.ctx);
    QString result = QStringLiteral("before");
    QTEST(about.GetKeyValue(machine, key, name, result), "found");
    QTEST(result, "result");
}

void HelpAboutTest::viewer_cycles_through_four_pictures()
{
    Harness h;
    CurrentFolder folder;
    beam* w = start(h, folder);
    QPointer<About> a = open_about(w);
    QVERIFY(a);
    // isVisibleTo() asks whether the label itself is hidden relative to the viewer. Returning the
    // whole list lets one comparison prove both that the right picture shows and that the others
    // do not.
    auto visible = [](slideshow* s) {
        QList<int> on;
        for (int i = 0; i < 4; ++i)
            if (child<QLabel>(s, QStringLiteral("Picture1(%1)").arg(i).toLatin1().constData())->isVisibleTo(s)) on << i;
        return on;
    };
    // The second round would fail if the position were kept after closing, because it again
    // expects picture 0 and counter 1.
    for (int opening = 0; opening < 2; ++opening) {
        QTest::mouseDClick(child<QLabel>(a, "picIcon"), Qt::LeftButton);
        QPointer<slideshow> s = shown<slideshow>();
        QVERIFY(s);
        QVERIFY(s->isModal());
        QVERIFY(!child<QLineEdit>(s, "counter")->isVisibleTo(s));
        QCOMPARE(child<QPushButton>(s, "Next")->text(), QStringLiteral("Next ->"));
        QCOMPARE(visible(s), QList<int>{0});
        // The counter holds the index of the picture that comes next, not of the one shown.
        QCOMPARE(child<QLineEdit>(s, "counter")->text(), QStringLiteral("1"));
        const QList<int> sequence = {1, 2, 3, 0};
        for (int k : sequence) {
            QTest::mouseClick(child<QPushButton>(s, "Next"), Qt::LeftButton);
            QCOMPARE(visible(s), QList<int>{k});
            // With picture 1 showing the counter reads 2, and with picture 3 it reads (3 + 1) % 4
            // = 0, which brings the first picture back.
            QCOMPARE(child<QLineEdit>(s, "counter")->text(), QString::number((k + 1) % 4));
        }
        // Four presses bring back the picture shown at opening; Close
        // returns to the about box, and the next opening starts afresh.
        QTest::mouseClick(child<QPushButton>(s, "Return"), Qt::LeftButton);
        flush();
        QVERIFY(!s);
        QVERIFY(a && a->isVisible());
    }
}

void HelpAboutTest::screenshots()
{
    // Give an existing folder by its absolute path: a relative one would be resolved inside the
    // temporary folder, which is deleted at the end. Without the variable the test is skipped.
    const QString dir = qEnvironmentVariable("SPANLOX_SCREENSHOTS");
    if (dir.isEmpty()) QSKIP("SPANLOX_SCREENSHOTS not set");
    Harness h;
    CurrentFolder folder;
    beam* w = start(h, folder);
    flush();
    w->menu_item(QStringLiteral("file_preferences"))->trigger();
    preferences* prefs = shown<preferences>();
    QVERIFY(prefs);
    prefs->grab().save(dir + QStringLiteral("/preferences.png"));
    // Each window is closed and its events are run before the next is opened, so the modal windows
    // do not pile up.
    prefs->close();
    flush();

    w->menu_item(QStringLiteral("Docsx"))->trigger();
    Help* help = shown<Help>();
    QVERIFY(help);
    auto* top = child<QTabWidget>(help, "SSTab1");
    help->grab().save(dir + QStringLiteral("/help_file.png"));
    QWidget* menus = tab(top, QStringLiteral("Description of Menu Items"));
    QTabWidget* screens = nested_tabs(menus);
    QTabWidget* loading_menus = nested_tabs(tab(screens, QStringLiteral("Loading Screen")));
    // This changes the inner control alone. The page appears in the picture because the tabs
    // around it are already the current ones.
    loading_menus->setCurrentWidget(tab(loading_menus, QStringLiteral("Feature")));
    help->grab().save(dir + QStringLiteral("/help_feature.png"));
    screens->setCurrentIndex(1);
    help->grab().save(dir + QStringLiteral("/help_calculations.png"));
    for (const char* page : {"Suggested Use of Program", "Miscellaneous Notes", "Version History"}) {
        top->setCurrentWidget(tab(top, QString::fromLatin1(page)));
        // The three pages sit at positions 1 to 3 of the outer tabs, so the files become
        // help_1.png to help_3.png.
        help->grab().save(dir + QStringLiteral("/help_%1.png").arg(top->currentIndex()));
    }
    help->close();
    flush();

    About* a = open_about(w);
    QVERIFY(a);
    a->grab().save(dir + QStringLiteral("/about.png"));
    QTest::mouseDClick(child<QLabel>(a, "picIcon"), Qt::LeftButton);
    slideshow* s = shown<slideshow>();
    QVERIFY(s);
    for (int i = 0; i < 4; ++i) {
        // Grabbed before the click, so picture 0 goes to slideshow_0.png and picture 3 to
        // slideshow_3.png; the last click just returns to the start.
        s->grab().save(dir + QStringLiteral("/slideshow_%1.png").arg(i));
        child<QPushButton>(s, "Next")->click();
    }
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(HelpAboutTest)
#include "test_help_about.moc"
