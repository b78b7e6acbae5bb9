// Where the keyboard goes when a window opens: the first box has the focus
// with its text selected, so typing replaces the text and Enter does what
// the window does on Enter; a kept dialog refocuses at every opening.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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
    QApplication::processEvents();
    auto* box = qobject_cast<QLineEdit*>(dialog->focusWidget());
    if (!box) {
        qWarning("focus is on %s", dialog->focusWidget() ? qPrintable(dialog->focusWidget()->objectName()) : "nothing");
        return nullptr;
    }
    if (box->objectName() != QLatin1String(name)) {
        qWarning("focus is on %s", qPrintable(box->objectName()));
        return nullptr;
    }
    if (box->selectedText() != box->text()) {
        qWarning("selected \"%s\" of \"%s\"", qPrintable(box->selectedText()), qPrintable(box->text()));
        return nullptr;
    }
    return box;
}

// The visible top-level window named `name`, if any.
QWidget* shown_window(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name) return w;
    return nullptr;
}

// Somewhere other than the first box, as a user leaves a dialog.
void focus_elsewhere(QWidget* dialog, const char* name) { must<QWidget>(dialog, name)->setFocus(); }

} // namespace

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
};

void FocusTest::startup_dialog_types_length_and_continues_data()
{
    QTest::addColumn<bool>("preferences_file");
    QTest::newRow("with preferences") << true;
    // The notice comes before the dialog shows.
    QTest::newRow("after the no-preferences notice") << false;
}

void FocusTest::startup_dialog_types_length_and_continues()
{
    QFETCH(bool, preferences_file);
    Harness h;
    if (!preferences_file) QVERIFY(QFile::remove(QString::fromLatin1(preferences_file_name)));
    properties* p = h.open_start();
    QCOMPARE(h.prompts.messages.size(), preferences_file ? size_t{0} : size_t{1});
    QLineEdit* box = focused_box(p, "Length");
    QVERIFY(box);
    QTest::keyClicks(box, QStringLiteral("25"));
    QCOMPARE(box->text(), QStringLiteral("25"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(h.ctx.main_window);
    QCOMPARE(static_cast<double>(h.model->beam_length), 300.0);
}

void FocusTest::point_dialog_refocuses_magnitude_at_every_opening()
{
    Harness h;
    beam* w = h.start();
    for (int opening = 1; opening <= 2; ++opening) {
        w->menu_item(QStringLiteral("addpointload"))->trigger();
        load_info* d = w->point_dialog();
        QVERIFY(d->isVisible());
        QLineEdit* mag = focused_box(d, "loadmag");
        QVERIFY2(mag, qPrintable(QStringLiteral("opening %1").arg(opening)));
        QTest::keyClicks(mag, QString::number(100 * opening));
        // The location typed last, as a user does before Enter.
        QLineEdit* loc = must<QLineEdit>(d, "loadloc");
        loc->setFocus();
        loc->selectAll();
        QTest::keyClicks(loc, QString::number(10 * opening));
        QTest::keyClick(loc, Qt::Key_Return);
        QVERIFY(!d->isVisible());
        QCOMPARE(h.model->point_count, opening);
        QCOMPARE(std::fabs(static_cast<double>(h.model->point_mag[opening])), 100.0 * opening);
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
    focus_elsewhere(d, "loadloc");
    edit(h, w, 1);
    QVERIFY(d->isVisible());
    QLineEdit* mag = focused_box(d, "loadmag");
    QVERIFY(mag);
    QVERIFY(!mag->text().isEmpty());
    QTest::keyClicks(mag, QStringLiteral("75"));
    QTest::keyClick(mag, Qt::Key_Return);
    QVERIFY(!d->isVisible());
    QCOMPARE(std::fabs(static_cast<double>(h.model->point_mag[1])), 75.0);
    QCOMPARE(static_cast<double>(h.model->point_loc[1]), 120.0);
}

void FocusTest::support_dialog_focuses_location_not_an_option()
{
    Harness h;
    beam* w = h.start();
    for (int opening = 1; opening <= 2; ++opening) {
        w->menu_item(QStringLiteral("addsupport"))->trigger();
        support_info* d = w->support_dialog();
        QLineEdit* loc = focused_box(d, "suploc");
        QVERIFY2(loc, qPrintable(QStringLiteral("opening %1").arg(opening)));
        QTest::keyClicks(loc, QString::number(40 * opening));
        QTest::keyClick(loc, Qt::Key_Return);
        QVERIFY(!d->isVisible());
        QCOMPARE(h.model->support_count, opening);
        QCOMPARE(static_cast<double>(h.model->support_loc[opening]), 480.0 * opening);
        // An option clicked last time does not keep the focus.
        must<QRadioButton>(d, "simple")->setFocus();
    }
}

void FocusTest::menu_dialog_opens_in_its_first_box_data()
{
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
    QLineEdit* first = focused_box(d, box.toLatin1().constData());
    QVERIFY(first);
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
    must<QLineEdit>(d, "ModE")->setText(QStringLiteral("30000000"));
    must<QLineEdit>(d, "cdist")->setText(QStringLiteral("2"));
    QTest::keyClick(i, Qt::Key_Return);
    QVERIFY(!d->isVisible());
    QVERIFY(h.prompts.messages.empty());
    QCOMPARE(static_cast<double>(h.model->moment_of_inertia), 10.0);
    QCOMPARE(static_cast<double>(h.model->modulus_of_elasticity), 30000000.0);
    QCOMPARE(static_cast<double>(h.model->fiber_distance), 2.0);

    // The calculator opened from it starts in its first box too.
    w->menu_item(QStringLiteral("beamproperties"))->trigger();
    d = shown_window(QStringLiteral("BeamProp"));
    QVERIFY(d);
    QVERIFY(focused_box(d, "MomOfI"));
    must<QPushButton>(d, "Command3")->click();
    QWidget* calc = shown_window(QStringLiteral("I_calc"));
    QVERIFY(calc);
    auto* first = qobject_cast<QLineEdit*>(calc->focusWidget());
    QVERIFY(first);
    QVERIFY(first->isVisibleTo(calc));
    QVERIFY(!first->isReadOnly());
    QCOMPARE(first->selectedText(), first->text());
}

QTEST_MAIN(FocusTest)
#include "test_focus.moc"
