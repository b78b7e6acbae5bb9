// Every caption of a dialog fits its control at the default font: the
// label's text, the option or check box's indicator and text, the frame's
// title. A control narrower than its caption cuts the caption off.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "loading/beam.h"
#include "loading/distload_info.h"
#include "loading/load_info.h"
#include "loading/moment_info.h"
#include "loading/properties.h"
#include "model/model.h"
#include "loading/support_info.h"
#include "results/momdisplay.h"
#include "results/print_info.h"
#include "support.h"

namespace {

// The controls of `root` whose caption is wider than the control, each as
// "name: needs N px, has W px".
QStringList clipped(const QWidget* root)
{
    QStringList out;
    // A control exactly as wide as its caption needs passes: 80 px needed in 80 is fine, 81 in 80
    // is listed.
    auto check = [&out](const QWidget* w, const QString& text, int needed) {
        if (text.isEmpty() || needed <= w->width()) return;
        out << QStringLiteral("%1 \"%2\": needs %3 px, has %4 px")
                   .arg(w->objectName(), text)
                   .arg(needed)
                   .arg(w->width());
    };
    // findChildren goes through the whole tree below the root, hidden controls included. A
    // wrapping label breaks its text into lines, so a one-line width would report it wrongly.
    for (const QLabel* l : root->findChildren<QLabel*>()) {
        if (l->wordWrap() || l->text().isEmpty()) continue;
        check(l, l->text(), std::max(l->sizeHint().width(), l->fontMetrics().horizontalAdvance(l->text())));
    }
    for (const QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        // Push buttons are QAbstractButtons too and are left out here. For the two kinds kept, the
        // size hint counts the indicator and its gap as well as the text.
        if (!qobject_cast<const QCheckBox*>(b) && !qobject_cast<const QRadioButton*>(b)) continue;
        check(b, b->text(), b->sizeHint().width());
    }
    for (const QGroupBox* g : root->findChildren<QGroupBox*>())
        check(g, g->title(), g->minimumSizeHint().width());
    return out;
}

} // namespace

class CaptionsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row. Windows closed with deleteLater go only when this event is
    // delivered, and without it they would still stand among the top-level widgets the next row
    // looks through.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void dialogs_data();
    void dialogs();
    void menu_windows_data();
    void menu_windows();
};

void CaptionsTest::dialogs_data()
{
    QTest::addColumn<QString>("dialog");
    for (const char* name : {"start-up", "point load", "distributed load", "moment", "support", "print"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void CaptionsTest::menu_windows_data()
{
    QTest::addColumn<QString>("action"); // "calc:" before a command of the Calculations Screen
    QTest::addColumn<QString>("button"); // then this button of the window it opened, if any
    for (const char* name : {"beamproperties", "file_preferences", "saveas", "openloadcfg", "importloadcfg", "Docsx",
                             "aboutsx"})
        QTest::newRow(name) << QString::fromLatin1(name) << QString();
    // With a button named, the row takes two steps: the command opens a window, then the button in
    // that window opens the one to be measured.
    QTest::newRow("inertia calculator") << "beamproperties" << "Command3";
    QTest::newRow("section chooser") << "beamproperties" << "Command4";
    QTest::newRow("maximum values") << "calc:max" << QString();
    QTest::newRow("values at a point") << "calc:point" << QString();
    QTest::newRow("print from the Calculations Screen") << "calc:printcalc" << QString();
    QTest::newRow("help from the Calculations Screen") << "calc:Docsx" << QString();
}

void CaptionsTest::menu_windows()
{
    // Whatever windows a command of the Loading Screen opens.
    QFETCH(QString, action);
    QFETCH(QString, button);
    Harness h;
    beam* w = h.start();
    // The list also holds hidden windows, so what counts as opened is a window made after this
    // point, not an old one shown again.
    QWidgetList before = QApplication::topLevelWidgets();
    if (action.startsWith(QLatin1String("calc:"))) {
        h.model->moment_of_inertia = 300.0f;
        h.model->modulus_of_elasticity = 29e6f;
        h.model->fiber_distance = 6.0f;
        h.add_support(0);
        h.add_support(1200);
        h.add_point(1000, 600);
        w->menu_item(QStringLiteral("runcalc"))->trigger();
        QVERIFY(h.ctx.calc_window);
        // Taken again so that the Calculations Screen, opened by runcalc just above, does not
        // count as a window the command under test opened.
        before = QApplication::topLevelWidgets();
        // The prefix "calc:" is five characters long, so "calc:max" becomes "max".
        QAction* a = h.ctx.calc_window->menu_item(action.mid(5));
        QVERIFY(a);
        a->trigger();
    } else {
        w->menu_item(action)->trigger();
    }
    if (!button.isEmpty()) {
        QPushButton* b = nullptr;
        // Names such as Command3 can recur from window to window, so the button is looked for only
        // in visible windows the command has just opened.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.contains(top) && top->isVisible())
                if (auto* found = top->findChild<QPushButton*>(button)) b = found;
        QVERIFY2(b, qPrintable(button));
        // The window holding the button now counts as old, which leaves only what the click opens
        // to be measured.
        before = QApplication::topLevelWidgets();
        b->click();
    }
    QList<QWidget*> opened;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != w && !before.contains(top) && top->isVisible()) opened << top;
    // Dialogs owned by either screen are gathered as well, and contains() keeps one found above
    // from being listed twice. The Calculations Screen is null in rows without the prefix.
    for (QObject* owner : {static_cast<QObject*>(w), static_cast<QObject*>(h.ctx.calc_window)})
        if (owner)
            for (QDialog* d : owner->findChildren<QDialog*>())
                if (d->isVisible() && !opened.contains(d) && !before.contains(d)) opened << d;
    // Without this check a command that opened nothing would pass, as the loop below would have no
    // window to measure.
    QVERIFY2(!opened.isEmpty(), "no window opened");
    QStringList bad;
    for (QWidget* o : opened)
        for (const QString& b : clipped(o)) bad << o->metaObject()->className() + QStringLiteral(" ") + b;
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1String("; "))));
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != w && !before.contains(top)) top->close();
}

void CaptionsTest::dialogs()
{
    QFETCH(QString, dialog);
    Harness h;
    QWidget* d = nullptr;
    // The start-up dialog comes before the Loading Screen, so this row takes it from open_start()
    // and never calls start(). A name that matches no branch leaves d null and fails below.
    if (dialog == QLatin1String("start-up")) {
        d = h.open_start();
    } else {
        beam* w = h.start();
        if (dialog == QLatin1String("point load")) d = w->point_dialog();
        else if (dialog == QLatin1String("distributed load")) d = w->dist_dialog();
        else if (dialog == QLatin1String("moment")) d = w->moment_dialog();
        else if (dialog == QLatin1String("support")) d = w->support_dialog();
        else if (dialog == QLatin1String("print")) {
            w->menu_item(QStringLiteral("printload"))->trigger();
            d = w->findChild<print_info*>();
        }
    }
    QVERIFY(d);
    // Layouts settle the sizes of their controls when the window is shown, so widths read earlier
    // could be wrong.
    d->show();
    const QStringList bad = clipped(d);
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1String("; "))));
}

QTEST_MAIN(CaptionsTest)
#include "test_captions.moc"
