// The Loading Screen's main window: drawing geometry, menus, the commands
// that ask for a number, Reinitialize, the Units items and the program end.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>

#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "loading/properties.h"
#include "platform/twips.h"
#include "support.h"

namespace {

QAction* item(beam* w, const char* name) { return w->menu_item(QString::fromLatin1(name)); }

// The action is used without a null check, so the name must be one the window knows.
void trigger(beam* w, const char* name) { item(w, name)->trigger(); }

// Menu entries in screen order, submenus right after their own entry.
void walk(const QList<QAction*>& actions, QStringList& out)
{
    // Goes depth first: an entry's name is added before those of its submenu, so the entries under
    // addfeature come between it and editfeature. Separators have no place in the expected lists
    // and are skipped.
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        out << a->objectName();
        if (QMenu* sub = a->menu()) walk(sub->actions(), out);
    }
}

// Three features, as after three adds through the dialogs.
void three_features(Harness& h, beam* w)
{
    // Every append is wrapped in its own erase and normal pass, so each feature gets its labels.
    // The order matters to the callers: feature 1 is the point load, 2 the moment and 3 the
    // support, and each is number 1 within its kind.
    w->draw_beam(15);
    h.add_point(100, 240);
    w->draw_beam(13);
    w->draw_beam(15);
    h.add_moment(500, 600);
    w->draw_beam(13);
    w->draw_beam(15);
    h.add_support(0);
    w->draw_beam(13);
}

// One recorded call of the edit hook: the kind code and the number it was given.
struct EditCall {
    std::string kind;
    int n = 0;
};

} // namespace

// Each test starts a window of its own from a fresh Harness. Prompts are answered from queues
// filled beforehand and are recorded, so a test can check both what was asked and what came of the
// answer.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void geometry_from_work_area_data();
    void geometry_from_work_area();
    void window_at_load();
    void menu_items_data();
    void menu_items();
    void menus_in_screen_order();
    void label_base_is_the_design_time_controls();
    void edit_feature_reply_data();
    void edit_feature_reply();
    void remove_feature_reply_data();
    void remove_feature_reply();
    void change_resolution_reply_data();
    void change_resolution_reply();
    void change_resolution_prompt();
    void restored_keeps_the_work_area();
    void smaller_window_scrolls_the_drawing();
    void change_resolution_default_keeps_the_value();
    void sig_figs_reply_data();
    void sig_figs_reply();
    void sig_figs_prompt_and_redraw();
    void reinitialize_no_empties_the_beam();
    void reinitialize_question_data();
    void reinitialize_question();
    void reinitialize_yes_opens_start_up_dialog();
    void units_items_follow_conversion_and_activation();
    void exit_ends_program_once_data();
    void exit_ends_program_once();
    void redraw_repaints_current_picture();
    void print_load_sets_print_mode();
};

// The rows fit these proportions: top at half the height, bottom a twentieth of the height further
// down, arrows a fifth, arcs a tenth, left edge at an eighth of the width. Results are rounded to
// whole twips, with halves going to the even number.
void MainWindowTest::geometry_from_work_area_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("left");
    // The right edge adds three quarters of the width to the rounded left edge. For 15380 that is
    // 1922 + 11535 = 13457, whereas seven eighths of the width, 13457.5, would round to 13458.
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("arc");

    // 6088.5 goes to the even 6088.
    QTest::newRow("15360 x 11070") << 15360 << 11070 << 5535 << 6088 << 1920 << 13440 << 2214 << 1107;
    // 5537.5 -> 5538, 6091.75 -> 6092, 1107.5 -> 1108, 1922.5 -> 1922.
    QTest::newRow("halves to even") << 15380 << 11075 << 5538 << 6092 << 1922 << 13457 << 2215 << 1108;
    // 5535.5 -> 5536, and the bottom adds to the rounded top: 6089.55 -> 6090.
    QTest::newRow("bottom from rounded top") << 15364 << 11071 << 5536 << 6090 << 1920 << 13443 << 2214 << 1107;
}

void MainWindowTest::geometry_from_work_area()
{
    QFETCH(int, W);
    QFETCH(int, H);
    Harness h;
    // The work area has to be replaced before the start, because the model's geometry is taken
    // from it when the window is set up.
    h.work_area = FixedWorkArea(QSize(W, H));
    h.start();
    const Model& m = *h.model;
    QCOMPARE(m.work_area_width, W);
    QCOMPARE(m.work_area_height, H);
    QTEST(m.beam_top, "top");
    QTEST(m.beam_bottom, "bottom");
    QTEST(m.beam_left, "left");
    QTEST(m.beam_right, "right");
    QTEST(m.arrow_length, "arrow");
    QTEST(m.arc_radius, "arc");
}

void MainWindowTest::window_at_load()
{
    Harness h;
    // Both values are set to something other than their starting state, so the checks below show
    // that loading the window resets them.
    h.model->resolution = 250.0f;
    h.model->editing = true;
    beam* w = h.start();
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen"));
    QVERIFY(w->isMaximized());
    QCOMPARE(h.model->resolution, 10000.0f);
    QVERIFY(!h.model->editing);
    QCOMPARE(w->canvas().fill_style(), FillStyle::diagonal_cross);

    // A current load file shows in the caption from the start.
    Harness h2;
    // The name is in the model before the window exists, so the caption must be built from it at
    // load and not just after a file command.
    h2.model->load_file_name = "bridge.bm";
    beam* w2 = h2.start();
    QCOMPARE(w2->windowTitle(), QStringLiteral("Spanlox: Loading Screen: bridge.bm"));
}

// One row for each entry. The last column names the parent entry, which lets the test check where
// an item sits as well as how it reads.
void MainWindowTest::menu_items_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("menu"); // the menu it sits in; empty for the bar

    // An empty key sequence stands for an entry without a shortcut and compares equal to that of
    // an action with none set.
    const QKeySequence none;
    auto row = [](const char* name, const char* caption, QKeySequence key, const char* menu) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << key
                            << QString::fromLatin1(menu);
    };
    row("filemenu", "&File", none, "");
    row("saveloadcfg", "&Save Load Configuration", QKeySequence(Qt::CTRL | Qt::Key_S), "filemenu");
    row("saveas", "Save &As", none, "filemenu");
    row("openloadcfg", "&Open Load Configuration", QKeySequence(Qt::CTRL | Qt::Key_O), "filemenu");
    row("importloadcfg", "&Import Version 1 File", none, "filemenu");
    row("printload", "&Print Load Configuration", QKeySequence(Qt::CTRL | Qt::Key_P), "filemenu");
    row("file_preferences", "P&references", none, "filemenu");
    row("quitspanlox", "E&xit Spanlox", QKeySequence(Qt::CTRL | Qt::Key_X), "filemenu");
    row("featmenu", "F&eature", none, "");
    row("addfeature", "&Add Feature", none, "featmenu");
    row("addpointload", "Add &Point Load", QKeySequence(Qt::CTRL | Qt::Key_F1), "addfeature");
    row("adddistload", "Add &Dist. Load", QKeySequence(Qt::CTRL | Qt::Key_F2), "addfeature");
    row("addmoment", "Add &Moment", QKeySequence(Qt::CTRL | Qt::Key_F3), "addfeature");
    row("addsupport", "Add &Support", QKeySequence(Qt::CTRL | Qt::Key_F4), "addfeature");
    row("editfeature", "&Edit Feature", QKeySequence(Qt::CTRL | Qt::Key_E), "featmenu");
    row("removefeature", "&Remove Feature", QKeySequence(Qt::Key_Delete), "featmenu");
    row("beammenu", "&Beam", none, "");
    row("beamproperties", "&Properties", none, "beammenu");
    row("reinitialize", "&Reinitialize", none, "beammenu");
    row("calcmenu", "&Calculate", none, "");
    row("runcalc", "&Calculate Stress and Deflection", QKeySequence(Qt::CTRL | Qt::Key_R), "calcmenu");
    row("supreact", "Calculate Support &Reactions Only", none, "calcmenu");
    row("changerltn", "C&hange Resolution", none, "calcmenu");
    row("displayprops", "&Display", none, "");
    row("redrawscreen", "&Redraw", none, "displayprops");
    row("significantfigs", "Change Display &Significant Figures", none, "displayprops");
    row("units", "&Units", none, "");
    row("metricunits", "Convert to &Metric", none, "units");
    row("englishunits", "Convert to &English", none, "units");
    row("helpsx", "&Help", none, "");
    row("Docsx", "&Documentation", QKeySequence(Qt::Key_F1), "helpsx");
    row("aboutsx", "&About Spanlox", none, "helpsx");
}

void MainWindowTest::menu_items()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, menu);

    Harness h;
    beam* w = h.start();
    QAction* a = w->menu_item(name);
    // The name is printed on failure, and stopping here keeps the lines below from using a null
    // action.
    QVERIFY2(a, qPrintable(name));
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut(), shortcut);
    QVERIFY(a->isVisible());
    // In English only "Convert to English" is disabled.
    QCOMPARE(a->isEnabled(), name != QLatin1String("englishunits"));

    // Entries on the bar are looked for among the bar's own actions, the others in the submenu of
    // their parent entry.
    const QList<QAction*> siblings
        = menu.isEmpty() ? w->menuBar()->actions() : w->menu_item(menu)->menu()->actions();
    QVERIFY(siblings.contains(a));
}

// The row tests check an entry's parent but not its position, so the whole tree is compared here
// as one list.
void MainWindowTest::menus_in_screen_order()
{
    Harness h;
    beam* w = h.start();
    QStringList shown;
    walk(w->menuBar()->actions(), shown);
    const QStringList expected{
        "filemenu",       "saveloadcfg", "saveas",        "openloadcfg",   "importloadcfg", "printload",
        "file_preferences", "quitspanlox", "featmenu",    "addfeature",    "addpointload",  "adddistload",
        "addmoment",      "addsupport",  "editfeature",   "removefeature", "beammenu",      "beamproperties",
        "reinitialize",   "calcmenu",    "runcalc",       "supreact",      "changerltn",    "displayprops",
        "redrawscreen",   "significantfigs", "units",     "metricunits",   "englishunits",  "helpsx",
        "Docsx",          "aboutsx"};
    QCOMPARE(shown, expected);
}

void MainWindowTest::label_base_is_the_design_time_controls()
{
    Harness h;
    beam* w = h.start();
    QStringList menu_entries;
    walk(w->menuBar()->actions(), menu_entries);
    // The menu entries and the unused common-dialog control.
    QStringList design = menu_entries;
    // This control has no menu entry but still takes a place in the control list. With the 32 menu
    // entries it makes the base 33.
    design << QStringLiteral("CommonDialog1");

    // Run-time labels are found by their offset from this base, so it must equal the number of
    // controls that exist before the first label.
    const int base = h.model->label_base;
    QCOMPARE(base, int(design.size()));
    QCOMPARE(w->control_count(), base);
    QStringList held;
    for (int i = 0; i < base; ++i) {
        // A label below the base would shift the offsets by which features find theirs.
        QVERIFY(!qobject_cast<QLabel*>(w->control(i)));
        held << w->control(i)->objectName();
    }
    // Both lists are sorted because the order of the controls below the base is of no concern
    // here, just which ones are held.
    held.sort();
    design.sort();
    QCOMPARE(held, design);

    // Run-time labels come after them.
    w->draw_beam(15);
    h.add_point(100, 240);
    w->draw_beam(13);
    QLabel* first = w->label(base);
    QVERIFY(first);
    QCOMPARE(first->text(), QStringLiteral("Feature 1"));
    QCOMPARE(feature_label(*w, 1, 0), first);
    // The base is fixed at load. If it grew with the labels, feature 1 would no longer lead to its
    // own.
    QCOMPARE(h.model->label_base, base);
}

// The reply is compared with the feature count before it is rounded, so with three features 3.4 is
// refused although it would round to 3. The lower limit applies to the rounded number: 0.6 becomes
// 1 and passes, while 0.5 goes to the even 0 and is refused.
void MainWindowTest::edit_feature_reply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("edited"); // 0: refused with the message, -1: nothing at all

    QTest::newRow("Cancel") << "" << -1;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("3") << "3" << 3;
    // Halves go to the even number, so 2.5 and 1.5 both mean feature 2.
    QTest::newRow("2.5 is feature 2") << "2.5" << 2;
    QTest::newRow("1.5 is feature 2") << "1.5" << 2;
    QTest::newRow("0.6 is feature 1") << "0.6" << 1;
    QTest::newRow("blanks around") << " 2 " << 2;
    QTest::newRow("exponent form") << "3E+00" << 3;
    QTest::newRow("0.4") << "0.4" << 0;
    QTest::newRow("0.5 rounds to 0") << "0.5" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("3.4 is beyond 3 before rounding") << "3.4" << 0;
    QTest::newRow("4") << "4" << 0;
    QTest::newRow("-1") << "-1" << 0;
    QTest::newRow("not a number") << "two" << 0;
    // 40000 does not fit a signed 16-bit number, whose top is 32767. It must end in the ordinary
    // message and not wrap round to some other number.
    QTest::newRow("beyond 16 bits") << "40000" << 0;
}

void MainWindowTest::edit_feature_reply()
{
    QFETCH(QString, reply);
    QFETCH(int, edited);

    Harness h;
    beam* w = h.start();
    three_features(h, w);
    std::vector<EditCall> calls;
    // The hook that would open a dialog is replaced by one that records its arguments, so the test
    // is not held up by a window.
    h.ctx.edit_feature = [&calls](const std::string& kind, int n) { calls.push_back({kind, n}); };

    h.prompts.input_replies.push_back(reply);
    trigger(w, "editfeature");
    QCOMPARE(h.prompts.inputs.size(), size_t(1));
    QCOMPARE(h.prompts.inputs[0].prompt, QStringLiteral("Enter feature number to edit"));
    QCOMPARE(h.prompts.inputs[0].title, QStringLiteral("Spanlox"));
    QCOMPARE(h.prompts.inputs[0].default_text, QString());

    if (edited > 0) {
        QVERIFY(h.prompts.messages.empty());
        QCOMPARE(calls.size(), size_t(1));
        // Indexed by feature number, with an unused entry at 0 because features count from 1.
        const char* kinds[] = {"", "pt", "mo", "su"};
        QCOMPARE(QString::fromStdString(calls[0].kind), QString::fromLatin1(kinds[edited]));
        // The hook receives the number over all features, not the one within the kind: the moment
        // is moment 1 but is passed as 2.
        QCOMPARE(calls[0].n, edited);
        QVERIFY(h.model->editing);
    } else {
        QVERIFY(calls.empty());
        // Neither a cancelled nor a refused reply may leave the editing flag set, as no edit has
        // begun.
        QVERIFY(!h.model->editing);
        // Cancel arrives as an empty text and ends the command in silence; the other replies
        // without an edit bring the message.
        if (edited == 0) {
            QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Invalid feature number")});
            QCOMPARE(h.prompts.messages[0].buttons, MessageButtons::ok);
        } else {
            QVERIFY(h.prompts.messages.empty());
        }
    }
}

// Removal rounds first and checks the range afterwards, unlike editing: 3.4 becomes 3 and is
// accepted, while 3.5 goes to the even 4 and is refused.
void MainWindowTest::remove_feature_reply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("removed"); // 0: refused with the message, -1: nothing at all

    QTest::newRow("Cancel") << "" << -1;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("2") << "2" << 2;
    QTest::newRow("3") << "3" << 3;
    QTest::newRow("2.5 is feature 2") << "2.5" << 2;
    QTest::newRow("3.4 rounds to 3") << "3.4" << 3;
    QTest::newRow("0.6 rounds to 1") << "0.6" << 1;
    QTest::newRow("0.5 rounds to 0") << "0.5" << 0;
    QTest::newRow("3.5 rounds to 4") << "3.5" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("-1") << "-1" << 0;
    QTest::newRow("4") << "4" << 0;
    // 70000 would turn into 4464 if cut to 16 bits, so the limit has to be checked on the full
    // number.
    QTest::newRow("beyond 16 bits") << "70000" << 0;
    QTest::newRow("not a number") << "x" << 0;
}

void MainWindowTest::remove_feature_reply()
{
    QFETCH(QString, reply);
    QFETCH(int, removed);

    Harness h;
    beam* w = h.start();
    three_features(h, w);
    const Model& m = *h.model;

    h.prompts.input_replies.push_back(reply);
    trigger(w, "removefeature");
    QCOMPARE(h.prompts.inputs.size(), size_t(1));
    QCOMPARE(h.prompts.inputs[0].prompt, QStringLiteral("Enter feature number to remove"));
    QCOMPARE(h.prompts.inputs[0].title, QStringLiteral("Spanlox"));
    QCOMPARE(h.prompts.inputs[0].default_text, QString());

    if (removed == 0)
        QCOMPARE(h.prompts.texts(), QStringList{QStringLiteral("Invalid feature number")});
    else
        QVERIFY(h.prompts.messages.empty());
    // Removing overwrites the feature's values with its removed mark: magnitude 0 for a load or
    // moment, location -1 for a support. The support stood at 0, so 0 could not serve as its mark.
    QCOMPARE(static_cast<double>(m.point_mag[1]), removed == 1 ? 0.0 : 100.0);
    QCOMPARE(static_cast<double>(m.moment_mag[1]), removed == 2 ? 0.0 : 500.0);
    QCOMPARE(static_cast<double>(m.support_loc[1]), removed == 3 ? -1.0 : 0.0);
    // The count stays at 3 after a removal, so the features behind the removed one keep their
    // numbers.
    QCOMPARE(m.feature_count, int16_t(3));
    for (int k = 1; k <= 3; ++k)
        QCOMPARE(feature_label(*w, k, 0)->text().isEmpty(), k == removed);
}

// A reply is read as a number, rounded with halves to even, then checked: below 10 is refused with
// the old value kept, above 200,000 is set to 200,000 with a message. Commas are accepted just as
// thousands separators in a whole number.
void MainWindowTest::change_resolution_reply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("message"); // empty: none; "?": some message

    QTest::newRow("Cancel") << "" << 10000.0f << "";
    const QString unreadable = QStringLiteral("Enter a number for the resolution.");
    QTest::newRow("not a number") << "fine" << 10000.0f << unreadable;
    // Blanks are not the empty text that stands for Cancel, so they bring the message.
    QTest::newRow("blanks only") << "  " << 10000.0f << unreadable;
    // Written as the prompt writes its numbers.
    QTest::newRow("200,000 silently") << "200,000" << 200000.0f << "";
    QTest::newRow("10,000") << "10,000" << 10000.0f << "";
    QTest::newRow("5,000") << "5,000" << 5000.0f << "";
    // Several groups are read correctly, and the range is applied to the resulting number.
    QTest::newRow("1,234,567 is clamped") << "1,234,567" << 200000.0f
                                          << "Resolution too large.\rResolution set to 200,000.";
    QTest::newRow("250,000 is clamped") << "250,000" << 200000.0f << "Resolution too large.\rResolution set to 200,000.";
    // Any other use of commas is no number.
    QTest::newRow("group of four") << "5,0000" << 10000.0f << unreadable;
    QTest::newRow("group of two") << "50,00" << 10000.0f << unreadable;
    QTest::newRow("leading comma") << ",500" << 10000.0f << unreadable;
    QTest::newRow("trailing comma") << "5000," << 10000.0f << unreadable;
    QTest::newRow("four leading digits") << "1000,000" << 10000.0f << unreadable;
    // Were commas simply dropped, this would be read as 50005; it must be refused instead.
    QTest::newRow("decimal comma") << "5000,5" << 10000.0f << unreadable;
    QTest::newRow("grouping with a fraction") << "5,000.5" << 10000.0f << unreadable;
    QTest::newRow("grouping with an exponent") << "5,000E+01" << 10000.0f << unreadable;
    QTest::newRow("5000") << "5000" << 5000.0f << "";
    QTest::newRow("blanks around") << " 20000 " << 20000.0f << "";
    QTest::newRow("10 is the least") << "10" << 10.0f << "";
    QTest::newRow("200000 silently") << "200000" << 200000.0f << "";
    QTest::newRow("2E+05 silently") << "2E+05" << 200000.0f << "";
    // Rounds to the even 200000, which is within the limit. The limit is therefore applied after
    // rounding, and no message appears.
    QTest::newRow("200000.5 rounds to even") << "200000.5" << 200000.0f << "";
    QTest::newRow("250000 is clamped") << "250000" << 200000.0f << "Resolution too large.\rResolution set to 200,000.";
    QTest::newRow("200001") << "200001" << 200000.0f << "Resolution too large.\rResolution set to 200,000.";
    // Too large for a float, whose top is about 3.4E+38, so it has to be limited before it is
    // stored as one.
    QTest::newRow("1E+39") << "1E+39" << 200000.0f << "Resolution too large.\rResolution set to 200,000.";
    QTest::newRow("1234.5 rounds to even") << "1234.5" << 1234.0f << "";
    QTest::newRow("1235.5 rounds to even") << "1235.5" << 1236.0f << "";
    // Rounding lifts 9.5 to the smallest value allowed, while 8.5 further down goes to the even 8
    // and is refused.
    QTest::newRow("9.5 rounds to 10") << "9.5" << 10.0f << "";
    QTest::newRow("9") << "9" << 10000.0f << "?";
    QTest::newRow("8.5 rounds to 8") << "8.5" << 10000.0f << "?";
    QTest::newRow("0") << "0" << 10000.0f << "?";
    QTest::newRow("negative") << "-500" << 10000.0f << "?";
}

void MainWindowTest::change_resolution_reply()
{
    QFETCH(QString, reply);
    QFETCH(float, stored);
    QFETCH(QString, message);

    Harness h;
    beam* w = h.start();
    h.prompts.input_replies.push_back(reply);
    trigger(w, "changerltn");
    // The exact comparison holds because the stored values are whole numbers small enough for a
    // float to represent exactly.
    QCOMPARE(h.model->resolution, stored);
    if (message.isEmpty()) {
        QVERIFY(h.prompts.messages.empty());
    } else {
        QCOMPARE(h.prompts.messages.size(), size_t(1));
        QCOMPARE(h.prompts.messages[0].buttons, MessageButtons::ok);
        // For a question mark the wording is left open; the message must at least mention the
        // lower limit.
        if (message == QLatin1String("?"))
            QVERIFY(h.prompts.messages[0].text.contains(QStringLiteral("10")));
        else
            QCOMPARE(h.prompts.messages[0].text, message);
    }
}

void MainWindowTest::change_resolution_prompt()
{
    Harness h;
    beam* w = h.start();
    // No reply is queued for this first call: the test is about what the prompt shows, and the
    // resolution is still the starting 10000.
    trigger(w, "changerltn");
    QCOMPARE(h.prompts.inputs.size(), size_t(1));
    const PromptInput& in = h.prompts.inputs[0];
    QCOMPARE(in.title, QStringLiteral("Change Resolution"));
    // The current value is written without a comma, while the limits are written with one. That is
    // why the command has to read both forms.
    QCOMPARE(in.prompt, QStringLiteral("Enter value for resolution. \rCurrent value of resolution is 10000.\r"
                                       "Choose value between 10 and 200,000.\r5,000 to 50,000 is standard."));
    QCOMPARE(in.default_text, QStringLiteral("10000"));

    // The prompt and default follow the value in force.
    h.prompts.input_replies.push_back(QStringLiteral("2500"));
    trigger(w, "changerltn");
    // The second trigger used up the queued reply. This third one is there to show the prompt with
    // the changed value.
    trigger(w, "changerltn");
    QCOMPARE(h.prompts.inputs.size(), size_t(3));
    QVERIFY(h.prompts.inputs[2].prompt.contains(QStringLiteral("Current value of resolution is 2500.\r")));
    QCOMPARE(h.prompts.inputs[2].default_text, QStringLiteral("2500"));
}

void MainWindowTest::restored_keeps_the_work_area()
{
    // Restored from maximized, the window keeps the work area (15360 x 11070
    // twips) its drawing is laid out for: its whole frame fills it, not
    // running off the screen (the offscreen windows have a frame of 2 pixels).
    Harness h;
    beam* w = h.start();
    QVERIFY(w->isMaximized());
    // At 15 twips to the pixel, 15360 x 11070 twips are 1024 x 738 pixels. The position comes from
    // the screen the window is on.
    const QRect work_area(w->screen()->availableGeometry().topLeft(), QSize(1024, 738));
    // The restored size has to be right while the window is still maximized, since that is the
    // size it will return to.
    QCOMPARE(w->normalGeometry().size(), work_area.size());
    w->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QApplication::processEvents();
    QVERIFY(!w->isMaximized());
    // Without a frame the outer and inner rectangles would be the same, and the next two checks
    // could not tell them apart.
    QVERIFY(frame_margins(w) != QMargins());
    QCOMPARE(w->frameGeometry(), work_area);
    // The frame is taken out of the work area, so the inside is smaller by its margins and the
    // outside fits exactly.
    QCOMPARE(w->geometry(), work_area.marginsRemoved(frame_margins(w)));
    // And again after being maximized once more.
    w->showMaximized();
    QApplication::processEvents();
    w->showNormal();
    QApplication::processEvents();
    QCOMPARE(w->frameGeometry(), work_area);
}

void MainWindowTest::smaller_window_scrolls_the_drawing()
{
    Harness h;
    beam* w = h.start();
    h.add_support(0);
    h.add_point_drawn(1000, 600);
    auto* area = w->findChild<QScrollArea*>();
    QVERIFY(area);
    // The drawing surface itself is the scrolled widget, so its size is independent of the
    // window's.
    QCOMPARE(area->widget(), w->surface());
    // Restored to the work area, the whole drawing shows: no scroll bars.
    w->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QApplication::processEvents();
    QVERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());
    // Copied before the window shrinks, as the size to hold the surface to.
    const QSize drawing = w->surface()->size();
    // Smaller: the drawing keeps its size and every part of it can be
    // scrolled into view, the beam at the bottom right too.
    for (const QSize size : {QSize(800, 500), QSize(400, 300)}) {
        w->resize(size);
        QApplication::processEvents();
        QCOMPARE(w->size(), size);
        QCOMPARE(w->surface()->size(), drawing);
        QScrollBar* across = area->horizontalScrollBar();
        QScrollBar* down = area->verticalScrollBar();
        QVERIFY(across->isVisible() && down->isVisible());
        // A scroll bar's largest value plus the visible extent equals the drawing's extent. If it
        // were smaller, the last strip could not be reached.
        QCOMPARE(across->maximum() + area->viewport()->width(), drawing.width());
        QCOMPARE(down->maximum() + area->viewport()->height(), drawing.height());
        // The lower face is at 6088 twips, about 406 pixels, which lies below the 300 pixel window
        // and is reached by scrolling alone.
        QVERIFY(down->maximum() + area->viewport()->height() > px_int(h.model->beam_bottom));
    }
}

void MainWindowTest::change_resolution_default_keeps_the_value()
{
    // The default text is the resolution unrounded: accepting the box as
    // offered must leave the resolution as it was, not rounded to the
    // display significant figures.
    Harness h;
    beam* w = h.start();
    // Five figures against the display setting of three: a rounded default would read 12300, and
    // accepting it would change the value.
    h.prompts.input_replies.push_back(QStringLiteral("12345"));
    trigger(w, "changerltn");
    QCOMPARE(h.model->resolution, 12345.0f);
    // The same text as the offered default, as if the user had just confirmed the box.
    h.prompts.input_replies.push_back(QStringLiteral("12345"));
    trigger(w, "changerltn");
    QCOMPARE(h.prompts.inputs.size(), size_t(2));
    QCOMPARE(h.prompts.inputs[1].default_text, QStringLiteral("12345"));
    QVERIFY(h.prompts.inputs[1].prompt.contains(QStringLiteral("Current value of resolution is 12345.")));
    QCOMPARE(h.model->resolution, 12345.0f);
}

// The limits 1 and 15 apply to the rounded number: 15.4 becomes 15 and is taken, 15.5 becomes 16
// and is refused. A refused or cancelled reply leaves the starting value of 3.
void MainWindowTest::sig_figs_reply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("message");

    QTest::newRow("Cancel") << "" << 3 << false;
    QTest::newRow("1") << "1" << 1 << false;
    QTest::newRow("5") << "5" << 5 << false;
    QTest::newRow("15") << "15" << 15 << false;
    QTest::newRow("2.5 rounds to 2") << "2.5" << 2 << false;
    QTest::newRow("1.5 rounds to 2") << "1.5" << 2 << false;
    QTest::newRow("15.4 rounds to 15") << "15.4" << 15 << false;
    QTest::newRow("0.6 rounds to 1") << "0.6" << 1 << false;
    // The half goes to the even 0, which is below the limit, whereas 0.6 rounds up to 1 and is
    // accepted.
    QTest::newRow("0.5 rounds to 0") << "0.5" << 3 << true;
    QTest::newRow("0") << "0" << 3 << true;
    QTest::newRow("16") << "16" << 3 << true;
    QTest::newRow("15.5 rounds to 16") << "15.5" << 3 << true;
    QTest::newRow("negative") << "-4" << 3 << true;
    QTest::newRow("not a number") << "many" << 3 << true;
}

void MainWindowTest::sig_figs_reply()
{
    QFETCH(QString, reply);
    QFETCH(int, stored);
    QFETCH(bool, message);

    Harness h;
    beam* w = h.start();
    h.prompts.input_replies.push_back(reply);
    trigger(w, "significantfigs");
    QCOMPARE(int(h.model->display_sig_figs), stored);
    QCOMPARE(h.prompts.messages.size(), size_t(message ? 1 : 0));
    // The first message is read just when one is expected; the size check above has then made sure
    // that it exists.
    if (message) QVERIFY(!h.prompts.messages[0].text.isEmpty());
}

void MainWindowTest::sig_figs_prompt_and_redraw()
{
    Harness h;
    beam* w = h.start();
    // 100 inches do not divide evenly into feet, so the length text differs between three and five
    // figures.
    h.model->beam_length = 100.0; // 8.333... ft
    Canvas& c = w->canvas();
    c.set_recording(true);
    // Emptied after the start and before the command, so the list holds nothing but what the
    // command draws.
    c.clear_ops();
    h.prompts.input_replies.push_back(QStringLiteral("5"));
    trigger(w, "significantfigs");
    c.set_recording(false);

    QCOMPARE(h.prompts.inputs.size(), size_t(1));
    const PromptInput& in = h.prompts.inputs[0];
    QCOMPARE(in.title, QStringLiteral("Display Significant Figures"));
    QCOMPARE(in.default_text, QString());
    QCOMPARE(in.prompt, QStringLiteral("Current number of display significant figures is 3.  Enter desired number "
                                       "of significant figures.\rThis control is for display only and does not "
                                       "affect internal calculations."));
    // The erase pass draws the old length text, the normal pass the new.
    QStringList texts;
    QList<QColor> colours;
    for (const DrawOp& op : c.ops())
        if (op.kind == DrawOp::Kind::text) {
            texts << op.text;
            colours << op.color;
        }
    // The new figure count must be stored between the two passes. Stored earlier, the erase pass
    // would draw 8.3333 over 8.33 and leave parts of the old text standing. The extra parentheses
    // keep the macro from splitting the braces at their comma.
    QCOMPARE(texts, (QStringList{QStringLiteral("Beam Length is 8.33 ft."), QStringLiteral("Beam Length is 8.3333 ft.")}));
    // Erasing means drawing the same text again in the background colour.
    QCOMPARE(colours[0], c.background());
    QCOMPARE(colours[1], QColor(Qt::black));
}

void MainWindowTest::reinitialize_no_empties_the_beam()
{
    Harness h;
    beam* w = h.start();
    three_features(h, w);
    Model& m = *h.model;
    // The calculation values are set away from their defaults, so that the checks for 10000 and 0
    // below prove a reset.
    m.resolution = 500.0f;
    m.moment_of_inertia = 120.0f;
    m.modulus_of_elasticity = 2.9e7f;
    m.fiber_distance = 3.0f;
    m.load_file_name = "bridge.bm";
    w->update_caption();
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: bridge.bm"));

    Canvas& c = w->canvas();
    c.set_recording(true);
    c.clear_ops();
    h.prompts.replies.push_back(MessageReply::no); // let the unsaved changes go
    // Replies are used in the order they are queued: the first answers the question about saving,
    // this one the question about the beam length.
    h.prompts.replies.push_back(MessageReply::no);
    trigger(w, "reinitialize");
    c.set_recording(false);

    QCOMPARE(h.prompts.messages.size(), size_t(2));
    QCOMPARE(h.prompts.messages[0].text, QStringLiteral("Save changes to the load configuration?"));
    const PromptMessage& q = h.prompts.messages[1];
    QCOMPARE(q.text, QStringLiteral("Current beam length is 100 ft.  Do you wish to change beam length?"));
    QCOMPARE(q.buttons, MessageButtons::yes_no);
    QCOMPARE(q.title, QStringLiteral("Spanlox"));

    QCOMPARE(m.feature_count, int16_t(0));
    QCOMPARE(m.point_count, int16_t(0));
    QCOMPARE(m.moment_count, int16_t(0));
    QCOMPARE(m.support_count, int16_t(0));
    // The labels are deleted here, unlike on removing a single feature, so just the controls from
    // design time remain.
    QCOMPARE(w->control_count(), int(m.label_base));
    QCOMPARE(m.resolution, 10000.0f);
    QCOMPARE(m.moment_of_inertia, 0.0f);
    QCOMPARE(m.modulus_of_elasticity, 0.0f);
    QCOMPARE(m.fiber_distance, 0.0f);
    // Answering no keeps the beam at 1200 inches while everything on it goes.
    QCOMPARE(static_cast<double>(m.beam_length), 1200.0);
    QVERIFY(m.load_file_name.empty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen"));
    // With the length kept, the start-up dialog must not appear. It would be a top-level window,
    // so those are searched.
    for (QWidget* t : QApplication::topLevelWidgets())
        QVERIFY(!(qobject_cast<properties*>(t) && t->isVisible()));

    // The erase pass paints out the old loads; the normal pass after it
    // draws the empty beam with the same length.
    bool old_load_erased = false;
    bool lines_after_last_clear = false;
    QString last_text;
    for (const DrawOp& op : c.ops()) {
        // Each clear starts the search for lines afresh, so at the end the flag speaks of the
        // final picture alone.
        if (op.kind == DrawOp::Kind::clear) lines_after_last_clear = false;
        if (op.kind == DrawOp::Kind::line) {
            lines_after_last_clear = true;
            // A line in the background colour can come just from the erase pass, which needs the
            // old loads still in the model. Emptying the model first would leave nothing to paint
            // out.
            old_load_erased = old_load_erased || op.color == c.background();
        }
        if (op.kind == DrawOp::Kind::text) last_text = op.text;
    }
    QVERIFY(old_load_erased);
    QVERIFY(!lines_after_last_clear);
    QCOMPARE(last_text, QStringLiteral("Beam Length is 100 ft."));
}

// The question gives the length in the unit that suits it: 3 ft reads as 36 in., while 100 inches
// read as 8.33 ft. Metric lengths stay in metres, and all are cut to three figures.
void MainWindowTest::reinitialize_question_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question");

    QTest::newRow("feet") << "feet" << "100" << "Current beam length is 100 ft.  Do you wish to change beam length?";
    QTest::newRow("short beam in inches") << "feet" << "3" << "Current beam length is 36 in.  Do you wish to change beam length?";
    QTest::newRow("100 in as feet") << "inch" << "100" << "Current beam length is 8.33 ft.  Do you wish to change beam length?";
    QTest::newRow("metric") << "met" << "12.3456" << "Current beam length is 12.3 m.  Do you wish to change beam length?";
}

void MainWindowTest::reinitialize_question()
{
    QFETCH(QString, unit);
    QFETCH(QString, typed);
    Harness h;
    properties* p = h.open_start();
    // The unit is chosen before the length is typed, so the number is entered in that unit.
    p->findChild<QAbstractButton*>(unit)->click();
    QLineEdit* box = p->findChild<QLineEdit*>(QStringLiteral("Length"));
    box->setText(typed);
    p->findChild<QAbstractButton*>(QStringLiteral("Command1"))->click();
    beam* w = h.ctx.main_window;
    QVERIFY(w);
    trigger(w, "reinitialize");
    // Nothing has been added to the beam, so no question about saving comes first and the length
    // question is the only message.
    QCOMPARE(h.prompts.messages.size(), size_t(1));
    QTEST(h.prompts.messages[0].text, "question");
}

void MainWindowTest::reinitialize_yes_opens_start_up_dialog()
{
    Harness h;
    beam* w = h.start();
    three_features(h, w);
    h.prompts.replies.push_back(MessageReply::no); // let the unsaved changes go
    h.prompts.replies.push_back(MessageReply::yes);
    trigger(w, "reinitialize");
    // The model is emptied whichever answer is given.
    QCOMPARE(h.model->feature_count, int16_t(0));
    QCOMPARE(w->control_count(), int(h.model->label_base));

    // Searches the top-level windows, as the dialog is not handed back by the command. A hidden
    // one does not count as opened.
    properties* start = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<properties*>(t); p && p->isVisible()) start = p;
    QVERIFY(start);
    // The dialog does not block, so trigger returns with it still open and the main window stays
    // visible behind it.
    QVERIFY(!start->isModal());
    // The box is filled with the present length in feet: 1200 inches are 100.
    QCOMPARE(start->findChild<QLineEdit*>(QStringLiteral("Length"))->text(), QStringLiteral("100"));
    QVERIFY(w->isVisible());
}

void MainWindowTest::units_items_follow_conversion_and_activation()
{
    Harness h;
    beam* w = h.start();
    QAction* met = item(w, "metricunits");
    QAction* eng = item(w, "englishunits");
    QVERIFY(met->isEnabled());
    // The item for the system in force is disabled, so a conversion cannot be asked for twice in a
    // row.
    QVERIFY(!eng->isEnabled());

    met->trigger();
    QVERIFY(h.model->metric);
    QVERIFY(!met->isEnabled());
    QVERIFY(eng->isEnabled());

    // Whenever the window becomes active the items follow the unit system.
    met->setEnabled(true);
    // Both items are now set the wrong way round on purpose; activation must put them right from
    // the model's unit flag.
    eng->setEnabled(false);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(!met->isEnabled());
    QVERIFY(eng->isEnabled());

    eng->trigger();
    QVERIFY(!h.model->metric);
    QVERIFY(met->isEnabled());
    QVERIFY(!eng->isEnabled());

    // A change made elsewhere (a file read) shows at the next activation.
    h.model->metric = true;
    // The window is active already, so activating it again would bring no new event. The pair is
    // sent by hand, and sendEvent delivers it before returning.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(w, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    QVERIFY(!met->isEnabled());
    QVERIFY(eng->isEnabled());
}

void MainWindowTest::exit_ends_program_once_data()
{
    QTest::addColumn<bool>("by_menu");
    QTest::newRow("Exit Spanlox") << true;
    QTest::newRow("close box") << false;
}

// Both ways out must lead to the same end: one quit call, no question on an unchanged beam, and
// the window deleted.
void MainWindowTest::exit_ends_program_once()
{
    QFETCH(bool, by_menu);
    Harness h;
    // The guarded pointer turns null when the window is deleted, which a plain pointer would not
    // show.
    QPointer<beam> w = h.start();
    if (by_menu)
        trigger(w, "quitspanlox");
    else
        w->close();
    // Exactly one call is expected, which would fail if the menu command and the close it causes
    // each ended the program.
    QCOMPARE(h.quit_calls, 1);
    QVERIFY(h.prompts.messages.empty());
    // Deferred deletions wait for an event loop, and none is running here, so they are carried out
    // explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    // The context must let go of the window too, or later code would use a deleted object.
    QVERIFY(!h.ctx.main_window);
}

void MainWindowTest::redraw_repaints_current_picture()
{
    Harness h;
    beam* w = h.start();
    three_features(h, w);
    // Taken after the three features have their labels, as the number that redrawing must not
    // change.
    const int controls = w->control_count();
    Canvas& c = w->canvas();
    c.set_recording(true);
    c.clear_ops();
    // A plain normal pass supplies the reference: its drawing steps and the finished picture are
    // both copied before the canvas is wiped.
    w->draw_beam(13);
    const std::vector<DrawOp> normal = c.ops();
    const QImage picture = c.image();
    c.clear_ops();
    c.clear(); // as if painted over
    // Clearing the canvas is itself recorded as a step, so the list is emptied again to leave the
    // redraw alone in it.
    c.clear_ops();
    trigger(w, "redrawscreen");
    c.set_recording(false);

    // The counts are compared first because the loop indexes both lists by the length of the
    // reference.
    QCOMPARE(c.ops().size(), normal.size());
    for (size_t i = 0; i < normal.size(); ++i) {
        QCOMPARE(int(c.ops()[i].kind), int(normal[i].kind));
        QCOMPARE(c.ops()[i].a, normal[i].a);
        QCOMPARE(c.ops()[i].b, normal[i].b);
        QCOMPARE(c.ops()[i].color, normal[i].color);
    }
    // Equal steps could still give a different picture if something was left over from before, so
    // the pixels are compared as well.
    QCOMPARE(c.image(), picture);
    QCOMPARE(w->control_count(), controls); // no labels made again
}

void MainWindowTest::print_load_sets_print_mode()
{
    Harness h;
    beam* w = h.start();
    trigger(w, "printload");
    // The mode tells the printing code which of its outputs is wanted; this menu entry has to
    // select the load drawing.
    QCOMPARE(QString::fromStdString(h.model->print_mode), QStringLiteral("load"));
}

// Creates the QApplication and runs the slots in the order they are declared.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
