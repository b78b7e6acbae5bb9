// Where the keyboard goes when a window opens: the first box has the focus
// with its text selected, so typing replaces the text and Enter does what
// the window does on Enter; a kept dialog refocuses at every opening. Enter
// presses the button it is on, and from a box the dialog's main button; a
// message about a box's value gives the focus back to that box, selected.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "files/getload.h"
#include "files/loadfile.h"
#include "files/preferences.h"
#include "loading/beam.h"
#include "loading/load_info.h"
#include "loading/properties.h"
#include "loading/support_info.h"
#include "dialog_helpers.h"
#include "support.h"

namespace {

// The box that has the dialog's focus, checked to be `name` with all its
// text selected.
QLineEdit* focused_box(QWidget* dialog, const char* name)
{
    // Queued events are handled first, so a focus change a dialog posts to itself while opening
    // has taken effect. The dialog's own focusWidget() is read, not the application's, so the
    // answer holds even if another window is active.
    QApplication::processEvents();
    auto* box = qobject_cast<QLineEdit*>(dialog->focusWidget());
    if (!box) {
        // Callers get only a null pointer, so each refusal logs what was found instead. The dialog
        // can have no focus child at all, hence the test before its name is read.
        qWarning("focus is on %s", dialog->focusWidget() ? qPrintable(dialog->focusWidget()->objectName()) : "nothing");
        return nullptr;
    }
    if (box->objectName() != QLatin1String(name)) {
        qWarning("focus is on %s", qPrintable(box->objectName()));
        return nullptr;
    }
    // Everything must be selected, not just a part: "50" with nothing selected fails here. An
    // empty box passes, because both strings are empty, so a test that needs a stored value has to
    // check for text itself.
    if (box->selectedText() != box->text()) {
        qWarning("selected \"%s\" of \"%s\"", qPrintable(box->selectedText()), qPrintable(box->text()));
        return nullptr;
    }
    return box;
}

// The visible top-level window named `name`, if any.
QWidget* shown_window(const QString& name)
{
    // A kept dialog stays in this list while it is hidden, so the name alone would also find one
    // that has been closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name) return w;
    return nullptr;
}

// Somewhere other than the first box, as a user leaves a dialog.
void focus_elsewhere(QWidget* dialog, const char* name) { must<QWidget>(dialog, name)->setFocus(); }

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills a table, and the slot without that
// ending runs once for each row of it. Each run builds its own Harness, so loads, supports and
// messages from one row don't reach the next.
class FocusTest : public QObject {
    Q_OBJECT
private slots:
    void startup_dialog_types_length_and_continues_data();
    void startup_dialog_types_length_and_continues();
    void point_dialog_refocuses_magnitude_at_every_opening();
    void point_dialog_edit_selects_the_stored_magnitude();
    void support_dialog_focuses_location_not_an_option();
    void menu_dialog_opens_in_its_first_box_data();
    void menu_dialog_opens_in_its_first_box();
    void beam_properties_enter_accepts_typed_values();
    void enter_presses_the_focused_button_data();
    void enter_presses_the_focused_button();
    void enter_in_a_box_presses_the_main_button_data();
    void enter_in_a_box_presses_the_main_button();
    void enter_in_a_box_with_its_own_action_acts_once_data();
    void enter_in_a_box_with_its_own_action_acts_once();
    void message_about_a_box_selects_it_for_retyping_data();
    void message_about_a_box_selects_it_for_retyping();
};

void FocusTest::startup_dialog_types_length_and_continues_data()
{
    // The column is fetched by this name and exact type in the test, so both places have to change
    // together.
    QTest::addColumn<bool>("preferences_file");
    QTest::newRow("with preferences") << true;
    // The notice comes before the dialog shows.
    QTest::newRow("after the no-preferences notice") << false;
}

void FocusTest::startup_dialog_types_length_and_continues()
{
    QFETCH(bool, preferences_file);
    Harness h;
    // The file has to go before open_start(), which is where the notice is expected. The name is
    // relative to the current directory, and remove() returns false if there is no such file, so
    // the row also fails if the file was never there.
    if (!preferences_file) QVERIFY(QFile::remove(QString::fromLatin1(preferences_file_name)));
    properties* p = h.open_start();
    QCOMPARE(h.prompts.messages.size(), preferences_file ? size_t{0} : size_t{1});
    QLineEdit* box = focused_box(p, "Length");
    QVERIFY(box);
    // No clearing first: the digits go in as a user's would, and the box holds exactly "25" only
    // if they replaced the selected text.
    QTest::keyClicks(box, QStringLiteral("25"));
    QCOMPARE(box->text(), QStringLiteral("25"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(h.ctx.main_window);
    // The length is stored at twelve times the typed figure: 25 gives 300.
    QCOMPARE(static_cast<double>(h.model->beam_length), 300.0);
}

void FocusTest::point_dialog_refocuses_magnitude_at_every_opening()
{
    Harness h;
    beam* w = h.start();
    // The second round is the real test, since the dialog then opens with the focus left in
    // another box. The counter is also the index of the new load, as the model's loads are read
    // from 1.
    for (int opening = 1; opening <= 2; ++opening) {
        w->menu_item(QStringLiteral("addpointload"))->trigger();
        load_info* d = w->point_dialog();
        QVERIFY(d->isVisible());
        QLineEdit* mag = focused_box(d, "loadmag");
        QVERIFY2(mag, qPrintable(QStringLiteral("opening %1").arg(opening)));
        // Each round types different figures, 100 then 200, so a value left over from the first
        // opening can't pass for the second.
        QTest::keyClicks(mag, QString::number(100 * opening));
        // The location typed last, as a user does before Enter.
        QLineEdit* loc = must<QLineEdit>(d, "loadloc");
        loc->setFocus();
        // Setting the focus from code doesn't select the text, so without this the digits would be
        // added to whatever the box already holds.
        loc->selectAll();
        QTest::keyClicks(loc, QString::number(10 * opening));
        QTest::keyClick(loc, Qt::Key_Return);
        QVERIFY(!d->isVisible());
        QCOMPARE(h.model->point_count, opening);
        // Only the size is compared; the sign the model gives a load is not this test's concern.
        QCOMPARE(std::fabs(static_cast<double>(h.model->point_mag[opening])), 100.0 * opening);
        // Locations are also stored at twelve times the typed figure: 10 becomes 120 in the first
        // round and 20 becomes 240 in the second.
        QCOMPARE(static_cast<double>(h.model->point_loc[opening]), 120.0 * opening);
        // The location box still holds the focus the dialog was left with.
        QCOMPARE(d->focusWidget(), loc);
    }
}

void FocusTest::point_dialog_edit_selects_the_stored_magnitude()
{
    Harness h;
    beam* w = h.start();
    h.add_point_drawn(50, 120);
    load_info* d = w->point_dialog();
    // The focus is moved while the dialog is not yet open for editing, so finding it in the
    // magnitude box afterwards shows that the opening put it there.
    focus_elsewhere(d, "loadloc");
    edit(h, w, 1);
    QVERIFY(d->isVisible());
    QLineEdit* mag = focused_box(d, "loadmag");
    QVERIFY(mag);
    // focused_box accepts an empty box, so this is what shows that the load's magnitude was filled
    // in before it was selected.
    QVERIFY(!mag->text().isEmpty());
    QTest::keyClicks(mag, QStringLiteral("75"));
    QTest::keyClick(mag, Qt::Key_Return);
    QVERIFY(!d->isVisible());
    QCOMPARE(std::fabs(static_cast<double>(h.model->point_mag[1])), 75.0);
    // Only the magnitude was retyped, so the location must come through the edit unchanged.
    QCOMPARE(static_cast<double>(h.model->point_loc[1]), 120.0);
}

void FocusTest::support_dialog_focuses_location_not_an_option()
{
    Harness h;
    beam* w = h.start();
    // Two rounds again, with the focus left on an option button at the end of each. The dialog is
    // hidden by then, so the button is merely remembered as its focus child, and the next opening
    // has to override that.
    for (int opening = 1; opening <= 2; ++opening) {
        w->menu_item(QStringLiteral("addsupport"))->trigger();
        support_info* d = w->support_dialog();
        QLineEdit* loc = focused_box(d, "suploc");
        QVERIFY2(loc, qPrintable(QStringLiteral("opening %1").arg(opening)));
        QTest::keyClicks(loc, QString::number(40 * opening));
        QTest::keyClick(loc, Qt::Key_Return);
        QVERIFY(!d->isVisible());
        QCOMPARE(h.model->support_count, opening);
        // 40 is stored as 480 and 80 as 960, so the two supports also stand at different places.
        QCOMPARE(static_cast<double>(h.model->support_loc[opening]), 480.0 * opening);
        // An option clicked last time does not keep the focus.
        must<QRadioButton>(d, "simple")->setFocus();
    }
}

void FocusTest::menu_dialog_opens_in_its_first_box_data()
{
    // A plain string literal streamed into a row is stored as a QString, which is why these
    // columns are QString and not const char*.
    QTest::addColumn<QString>("menu_item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("box");
    QTest::newRow("beam properties") << "beamproperties" << "BeamProp" << "MomOfI";
    QTest::newRow("preferences") << "file_preferences" << "preferences" << "beamdefn";
    QTest::newRow("save as") << "saveas" << "Saveload" << "Savename";
}

void FocusTest::menu_dialog_opens_in_its_first_box()
{
    QFETCH(QString, menu_item);
    QFETCH(QString, dialog);
    QFETCH(QString, box);
    Harness h;
    beam* w = h.start();
    w->menu_item(menu_item)->trigger();
    QWidget* d = shown_window(dialog);
    QVERIFY(d);
    // The temporary byte array lives until the end of the full expression, so the pointer is valid
    // for this call but must not be kept in a variable.
    QLineEdit* first = focused_box(d, box.toLatin1().constData());
    QVERIFY(first);
    // One digit suits a number box and a file name box alike, so the same check serves every row.
    QTest::keyClicks(first, QStringLiteral("7"));
    QCOMPARE(first->text(), QStringLiteral("7"));
}

void FocusTest::beam_properties_enter_accepts_typed_values()
{
    Harness h;
    beam* w = h.start();
    w->menu_item(QStringLiteral("beamproperties"))->trigger();
    QWidget* d = shown_window(QStringLiteral("BeamProp"));
    QVERIFY(d);
    QLineEdit* i = focused_box(d, "MomOfI");
    QVERIFY(i);
    QTest::keyClicks(i, QStringLiteral("10"));
    // These two are filled by setText, which doesn't move the focus, so Enter is still pressed in
    // the first box.
    must<QLineEdit>(d, "ModE")->setText(QStringLiteral("30000000"));
    must<QLineEdit>(d, "cdist")->setText(QStringLiteral("2"));
    QTest::keyClick(i, Qt::Key_Return);
    QVERIFY(!d->isVisible());
    // A refused value would leave a message here, so an empty list means all three were taken.
    QVERIFY(h.prompts.messages.empty());
    QCOMPARE(static_cast<double>(h.model->moment_of_inertia), 10.0);
    QCOMPARE(static_cast<double>(h.model->modulus_of_elasticity), 30000000.0);
    QCOMPARE(static_cast<double>(h.model->fiber_distance), 2.0);

    // The calculator opened from it starts in its first box too.
    w->menu_item(QStringLiteral("beamproperties"))->trigger();
    // The window is looked up again by name rather than through the old pointer, so the test
    // doesn't depend on whether the dialog is kept or built anew.
    d = shown_window(QStringLiteral("BeamProp"));
    QVERIFY(d);
    QVERIFY(focused_box(d, "MomOfI"));
    must<QPushButton>(d, "Command3")->click();
    QWidget* calc = shown_window(QStringLiteral("I_calc"));
    QVERIFY(calc);
    // The calculator's first box is not named here; it is enough that it can be typed in. A hidden
    // or read-only box could pass the selection check and still be of no use to the user, so both
    // are ruled out.
    auto* first = qobject_cast<QLineEdit*>(calc->focusWidget());
    QVERIFY(first);
    QVERIFY(first->isVisibleTo(calc));
    QVERIFY(!first->isReadOnly());
    QCOMPARE(first->selectedText(), first->text());
}

namespace {

// The window in front: the modal one, else the active one.
QWidget* front_window()
{
    // A modal window takes the input whatever else is open, so it is asked for first. The result
    // is null when there is neither a visible modal window nor an active one.
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : QApplication::activeWindow();
}

// Opens a window the way the user does: "menu" items of the Loading
// Screen, then buttons pressed in the windows that opened; the window
// shown last is returned.
QWidget* open_window(beam* w, const QStringList& path)
{
    // Null marks the first step, which is a menu item. With {"beamproperties", "Command4"} the
    // menu item is triggered, then Command4 is clicked in the window that opened, and the window
    // that click brings up is returned. An empty path returns null.
    QWidget* at = nullptr;
    for (const QString& step : path) {
        if (!at) {
            w->menu_item(step)->trigger();
        } else {
            must<QPushButton>(at, step.toLatin1().constData())->click();
        }
        // The new window has to be shown and activated before front_window() is asked, or the next
        // button would be looked for in the old one.
        QApplication::processEvents();
        at = front_window();
    }
    return at;
}

} // namespace

void FocusTest::enter_presses_the_focused_button_data()
{
    // Every path leads to the window that holds the button, so a window opened from another needs
    // two steps.
    QTest::addColumn<QStringList>("path");     // menu item, then buttons
    QTest::addColumn<QString>("button");       // the one Enter is pressed on
    QTest::addColumn<QString>("opens");        // the window it opens, or "" when it closes its own
    QTest::addColumn<int>("key");
    QTest::newRow("Add Support, Cancel") << QStringList{"addsupport"} << "Command2" << "" << int(Qt::Key_Return);
    // The main Return key and the keypad's Enter are different key codes in Qt, so the keypad gets
    // a row of its own.
    QTest::newRow("Add Support, Cancel, keypad Enter")
        << QStringList{"addsupport"} << "Command2" << "" << int(Qt::Key_Enter);
    QTest::newRow("Add Point Load, Cancel") << QStringList{"addpointload"} << "Command2" << "" << int(Qt::Key_Return);
    QTest::newRow("Beam Properties, Cancel") << QStringList{"beamproperties"} << "Command2" << "" << int(Qt::Key_Return);
    QTest::newRow("Beam Properties, Calculate")
        << QStringList{"beamproperties"} << "Command3" << "I_calc" << int(Qt::Key_Return);
    QTest::newRow("Beam Properties, Choose")
        << QStringList{"beamproperties"} << "Command4" << "choose_beam" << int(Qt::Key_Return);
    QTest::newRow("section chooser, Cancel")
        << QStringList{"beamproperties", "Command4"} << "Cancel" << "" << int(Qt::Key_Return);
    QTest::newRow("calculator, Cancel")
        << QStringList{"beamproperties", "Command3"} << "Cancel" << "" << int(Qt::Key_Return);
    QTest::newRow("File Preferences, Cancel") << QStringList{"file_preferences"} << "Cancel" << "" << int(Qt::Key_Return);
    QTest::newRow("Save, Cancel") << QStringList{"saveas"} << "cancelbutton" << "" << int(Qt::Key_Return);
    QTest::newRow("Open, Cancel") << QStringList{"openloadcfg"} << "cancelbutton" << "" << int(Qt::Key_Return);
}

void FocusTest::enter_presses_the_focused_button()
{
    QFETCH(QStringList, path);
    QFETCH(QString, button);
    QFETCH(QString, opens);
    QFETCH(int, key);
    Harness h;
    // The chooser reads no catalogue here.
    h.model->pref_beam_def_file = QDir(h.folder.path()).filePath(QStringLiteral("none.lst")).toStdString();
    beam* w = h.start();
    // A QPointer turns null by itself if the window is deleted on closing, so it can still be
    // tested after the key press; a plain pointer would dangle.
    QPointer<QWidget> d = open_window(w, path);
    QVERIFY(d);
    auto* b = must<QPushButton>(d, button.toLatin1().constData());
    b->setFocus(Qt::TabFocusReason);
    // The application's focus is checked, not just the dialog's, so the button really is the one
    // that has the keyboard.
    QCOMPARE(QApplication::focusWidget(), b);
    // A real keypad Enter carries the keypad modifier, so that row sends it too.
    QTest::keyClick(b, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QApplication::processEvents();
    if (opens.isEmpty()) {
        // Closing may either delete or hide a dialog, and both count.
        QVERIFY(!d || !d->isVisible());
    } else {
        // The window that was opened lies over its opener, which must stay up behind it.
        QVERIFY(d->isVisible());
        QVERIFY(shown_window(opens));
    }
}

void FocusTest::enter_in_a_box_presses_the_main_button_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    // The text of the two preferences rows is left empty because it is a path in the run's
    // temporary folder, known only once the test has made its Harness.
    QTest::newRow("File Preferences, working folder") << QStringList{"file_preferences"} << "workfiledefn" << "";
    QTest::newRow("File Preferences, catalogue") << QStringList{"file_preferences"} << "beamdefn" << "";
    QTest::newRow("calculator, height") << QStringList{"beamproperties", "Command3"} << "Ht" << "4";
    QTest::newRow("Open, filter") << QStringList{"openloadcfg"} << "filetype" << "*.lod";
    QTest::newRow("Print, title") << QStringList{"printload"} << "title" << "Report";
}

void FocusTest::enter_in_a_box_presses_the_main_button()
{
    QFETCH(QStringList, path);
    QFETCH(QString, box);
    QFETCH(QString, text);
    Harness h;
    beam* w = h.start();
    const QString work = QDir(h.folder.path()).filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(work));
    {
        // The inner block closes the file, and so writes out its contents, before any dialog lists
        // the folder.
        QFile f(QDir(work).filePath(QStringLiteral("a.lod")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(write_load_file(*h.model)));
    }
    // The folder holds a.lod alone, and it is set before the window opens so that the Open dialog
    // has exactly one file to show.
    h.model->pref_work_path = work.toStdString();
    QPointer<QWidget> d = open_window(w, path);
    QVERIFY(d);
    QWidget* target = must<QWidget>(d, box.toLatin1().constData());
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        combo->setFocus(Qt::TabFocusReason);
        // The filter "*.lod" has to leave one entry in the list, which is checked before row 0 is
        // chosen.
        combo->setEditText(text);
        // The file the filter shows, chosen with the mouse.
        auto* list = must<QListWidget>(d, "flist");
        QCOMPARE(list->count(), 1);
        list->setCurrentRow(0);
        // The focus goes back to the filter after the choice, since the row is about Enter pressed
        // there and not in the list.
        combo->setFocus(Qt::TabFocusReason);
    } else {
        auto* edit = qobject_cast<QLineEdit*>(target);
        QVERIFY(edit);
        // A height alone gives no section to calculate: the shape has to be chosen and the width
        // filled in as well.
        if (box == "Ht") {
            must<QRadioButton>(d, "solidcs")->setChecked(true);
            must<QLineEdit>(d, "Wth")->setText(QStringLiteral("2"));
        }
        const QString catalogue = QDir(h.folder.path()).filePath(QString::fromLatin1(preferences_file_name));
        if (box == "workfiledefn") {
            text = work;
            // The catalogue box gets a value too, so the only thing under test is Enter in the
            // folder box.
            must<QLineEdit>(d, "beamdefn")->setText(catalogue);
        }
        if (box == "beamdefn") text = catalogue;
        edit->setFocus(Qt::TabFocusReason);
        edit->setText(text);
    }
    QVERIFY(QApplication::focusWidget());
    // The key goes to whatever widget has the keyboard, as a real key press does, rather than
    // straight to the box found by name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    if (box == "Ht") {
        // Calculate: I of a 2 x 4 rectangle.
        QVERIFY(d->isVisible());
        QVERIFY2(h.prompts.messages.empty(), qPrintable(h.prompts.texts().join('|')));
        // Width times height cubed over 12 is 2 x 64 / 12 = 10.6667, and the distance from the
        // middle to the edge is half the height, 4 / 2 = 2. Calculating leaves the window open,
        // unlike the other rows.
        QCOMPARE(must<QLineEdit>(d, "dispmoi")->text(), QStringLiteral("10.6667"));
        QCOMPARE(must<QLineEdit>(d, "cbox")->text(), QStringLiteral("2"));
    } else if (box == "filetype") {
        // The name is stored without its folder.
        QCOMPARE(h.model->load_file_name, std::string("a.lod"));
        QVERIFY(!d || !d->isVisible());
    } else if (box == "title") {
        QVERIFY(!d || !d->isVisible());
        QVERIFY(h.printer.ended);
    } else {
        // OK: the dialog stores what the box holds and closes.
        QVERIFY(!d || !d->isVisible());
        QVERIFY2(h.prompts.messages.empty(), qPrintable(h.prompts.texts().join('|')));
        const std::string& stored = box == "workfiledefn" ? h.model->pref_work_path : h.model->pref_beam_def_file;
        // Letter case is ignored, so a path stored in another case still matches.
        QCOMPARE(QString::fromStdString(stored).compare(text, Qt::CaseInsensitive), 0);
    }
}

void FocusTest::enter_in_a_box_with_its_own_action_acts_once_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    // The exact wording is part of the row, so changing a message in the program means changing it
    // here.
    QTest::newRow("Add Point Load") << "addpointload" << "loadmag" << "Enter a number for the load magnitude.";
    QTest::newRow("Add Support") << "addsupport" << "suploc" << "Enter a number for the support location.";
    QTest::newRow("Beam Properties") << "beamproperties" << "MomOfI"
                                     << "Enter a number of 0 or more for the moment of inertia (I).";
}

void FocusTest::enter_in_a_box_with_its_own_action_acts_once()
{
    // The box's own Enter and the main button are the same action: it runs
    // once, so a refusal says so once.
    QFETCH(QString, item);
    QFETCH(QString, box);
    QFETCH(QString, message);
    Harness h;
    beam* w = h.start();
    w->menu_item(item)->trigger();
    QApplication::processEvents();
    QWidget* d = front_window();
    QVERIFY(d);
    auto* b = must<QLineEdit>(d, box.toLatin1().constData());
    b->setFocus(Qt::TabFocusReason);
    // Letters are no number, so each of these dialogs has to refuse the value.
    b->setText(QStringLiteral("abc"));
    QTest::keyClick(b, Qt::Key_Return);
    // The whole list is compared, so the same message given twice fails just as a different one
    // does.
    QCOMPARE(h.prompts.texts(), QStringList{message});
    QVERIFY(d->isVisible());
}

void FocusTest::message_about_a_box_selects_it_for_retyping_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("box");      // the box given the bad value
    // Both ways matter: a clicked button takes the focus away from the box, while Enter leaves it
    // there.
    QTest::addColumn<QString>("press");    // a button clicked, or "" for Enter in the box
    QTest::newRow("Beam Properties, Continue") << "beamproperties" << "MomOfI" << "Command1";
    QTest::newRow("Beam Properties, Enter in I") << "beamproperties" << "MomOfI" << "";
    QTest::newRow("Beam Properties, E, Continue") << "beamproperties" << "ModE" << "Command1";
    QTest::newRow("Add Point Load, Add Load") << "addpointload" << "loadloc" << "Command1";
    QTest::newRow("Add Point Load, Enter in the magnitude") << "addpointload" << "loadmag" << "";
    QTest::newRow("Add Support, Enter") << "addsupport" << "suploc" << "";
    // An empty item stands for the start-up dialog, which no menu item opens; the test gets it
    // from open_start() instead.
    QTest::newRow("start-up, Continue") << "" << "Length" << "Command1";
}

void FocusTest::message_about_a_box_selects_it_for_retyping()
{
    QFETCH(QString, item);
    QFETCH(QString, box);
    QFETCH(QString, press);
    Harness h;
    QWidget* d = nullptr;
    if (item.isEmpty()) {
        d = h.open_start();
    } else {
        beam* w = h.start();
        w->menu_item(item)->trigger();
        QApplication::processEvents();
        d = front_window();
    }
    QVERIFY(d);
    auto* bad = must<QLineEdit>(d, box.toLatin1().constData());
    bad->setFocus(Qt::TabFocusReason);
    // The bad value is put in by code, which leaves it unselected, so a selection found later
    // comes from the handling of the message.
    bad->setText(QStringLiteral("abc"));
    if (press.isEmpty()) {
        QTest::keyClick(bad, Qt::Key_Return);
    } else {
        // With the mouse, as a user does: the button takes the focus.
        QTest::mouseClick(must<QPushButton>(d, press.toLatin1().constData()), Qt::LeftButton);
    }
    // Exactly one message, and the dialog stays open so that the value can be corrected.
    QCOMPARE(h.prompts.messages.size(), size_t{1});
    QVERIFY(d->isVisible());
    QVERIFY(focused_box(d, box.toLatin1().constData()));
    // What the user types now replaces the refused value.
    QTest::keyClicks(bad, QStringLiteral("5"));
    // Had the text not been selected, the digit would have joined it, giving "abc5" for instance.
    QCOMPARE(bad->text(), QStringLiteral("5"));
}

// The macro supplies main() with a QApplication, which the widgets need. The .moc file is included
// below because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(FocusTest)
#include "test_focus.moc"
