// A whole session as a user works: a beam with loads of every kind and a
// propped support, its section, a calculation, a save, a reset, and the
// file opened again, which must give the same model, labels and results.
#include <QtTest>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "files/Saveload.h"
#include "files/getload.h"
#include "loading/distload_info.h"
#include "loading/load_info.h"
#include "loading/moment_info.h"
#include "loading/support_info.h"
#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "results/momdisplay.h"
#include "sections/BeamProp.h"
#include "support.h"

namespace {

// The result of findChild is used unchecked, so the box must exist in the dialog. setText emits
// textChanged but not textEdited.
void type(QWidget* d, const char* box, const QString& text) { d->findChild<QLineEdit*>(QString::fromLatin1(box))->setText(text); }
// Looking the control up as QAbstractButton lets one helper press push buttons and radio buttons
// alike; click() does nothing on a disabled one.
void click(QWidget* d, const char* name) { d->findChild<QAbstractButton*>(QString::fromLatin1(name))->click(); }

// Opens the dialog from the menu, picks the option, types the boxes in the order given and submits
// with Command1. The caller evaluates d before the menu item is triggered, so the dialog object
// must already exist by then.
void add(beam* w, const char* menu, QDialog* d, std::initializer_list<std::pair<const char*, const char*>> boxes,
         const char* option = nullptr)
{
    w->menu_item(QString::fromLatin1(menu))->trigger();
    if (option) click(d, option);
    for (const auto& [box, text] : boxes) type(d, box, QString::fromLatin1(text));
    click(d, "Command1");
}

} // namespace

class UserSession : public QObject {
    Q_OBJECT
private slots:
    void save_reset_open_gives_the_same_beam()
    {
        Harness h;
        // The harness has already made its temporary folder the current one, so this path is that
        // folder and not the one the test program was started in.
        h.model->pref_work_path = QDir::currentPath().toStdString();
        beam* w = h.start();
        add(w, "addsupport", w->support_dialog(), {}, "cantilever");
        add(w, "addsupport", w->support_dialog(), {{"suploc", "100"}});
        add(w, "addpointload", w->point_dialog(), {{"loadmag", "1500"}, {"loadloc", "30"}});
        add(w, "adddistload", w->dist_dialog(),
            {{"loadstart", "10"}, {"loadend", "60"}, {"loadmag0", "20"}, {"loadmag1", "80"}});
        add(w, "addmoment", w->moment_dialog(), {{"loadmag", "-4000"}, {"loadloc", "75"}});
        // QCOMPARE needs both sides of one type, hence the cast. Features are numbered as added:
        // fixed end 1, prop 2, point load 3, distributed load 4, moment 5.
        QCOMPARE(h.model->feature_count, int16_t(5));

        w->menu_item(QStringLiteral("beamproperties"))->trigger();
        auto* props = w->findChild<BeamProp*>();
        type(props, "MomOfI", QStringLiteral("1830"));
        type(props, "cdist", QStringLiteral("10.5"));
        click(props, "Command1");

        w->menu_item(QStringLiteral("runcalc"))->trigger();
        QVERIFY2(h.prompts.messages.empty(), qPrintable(h.prompts.texts().join(QLatin1Char('|'))));
        QVERIFY(h.ctx.calc_window);
        // Copied before the reset, for comparison with the second run. QCOMPARE on doubles allows
        // a tiny relative difference, while the reaction is compared as text.
        const double max_moment = h.model->max_bending_moment;
        const double max_deflection = h.model->max_deflection_ei;
        const QString reaction = feature_label(*w, 1, 3)->text();
        QVERIFY(!reaction.isEmpty());

        w->menu_item(QStringLiteral("saveas"))->trigger();
        auto* save = w->findChild<Saveload*>();
        type(save, "Savename", QStringLiteral("session"));
        click(save, "savebutton");
        QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: session.lod"));

        // The answer has to be queued before the command, which asks its question while trigger()
        // runs.
        h.prompts.replies.push_back(MessageReply::no);
        w->menu_item(QStringLiteral("reinitialize"))->trigger();
        QCOMPARE(h.model->feature_count, int16_t(0));

        w->menu_item(QStringLiteral("openloadcfg"))->trigger();
        auto* open = w->findChild<getload*>();
        auto* list = open->findChild<QListWidget*>(QStringLiteral("flist"));
        // The name must match one entry exactly; the size check also keeps found.front() from
        // reading an empty list.
        const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("session.lod"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list->setCurrentItem(found.front());
        click(open, "loadbutton");
        QCOMPARE(w->windowTitle(), QStringLiteral("Spanlox: Loading Screen: session.lod"));
        QCOMPARE(h.model->feature_count, int16_t(5));
        for (int k = 1; k <= 5; ++k) QCOMPARE(feature_label(*w, k, 0)->text(), QStringLiteral("Feature %1").arg(k));
        QCOMPARE(feature_label(*w, 3, 2)->text(), QStringLiteral("1500 lb."));

        w->menu_item(QStringLiteral("runcalc"))->trigger();
        QCOMPARE(h.model->max_bending_moment, max_moment);
        QCOMPARE(h.model->max_deflection_ei, max_deflection);
        QCOMPARE(feature_label(*w, 1, 3)->text(), reaction);
    }
};

// The test class is declared in this .cpp, so its moc output has to be included right after main.
QTEST_MAIN(UserSession)
#include "test_user_session.moc"
