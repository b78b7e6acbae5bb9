// What the four feature dialogs do alike, one table keyed by the dialog's
// kind: Enter in any box submits, a full table refuses the next feature,
// Cancel, Escape and the close box leave without storing, and a refused
// Submit keeps the dialog in edit mode until the entry is put right.
#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <cstdint>
#include <limits>

#include "loading/beam.h"
#include "loading/feature_dialog.h"
#include "dialog_helpers.h"
#include "support.h"

namespace {

const double no_scale = std::numeric_limits<double>::quiet_NaN();

// One kind of feature dialog and the entries its cases type. Entries are
// "box=text" (typed) or "option" (clicked).
struct Kind {
    const char* menu;
    QString add_caption;
    QString add_button;
    QString full_message; // its own table full
    QStringList first;    // the feature the edit cases start from
    QList<double> first_values;
    double first_scale;
    QStringList other;    // typed over it before leaving without storing
    QStringList again;    // added after leaving, in the units left selected
    QList<double> again_values;
    QStringList fix;      // a Submit that passes
    QList<double> fix_values;
    double fix_scale;
    QList<QPair<int, QString>> fix_captions; // label index, caption
    QStringList enter;    // typed key by key before Enter
    QList<double> enter_values;
    QStringList full;     // the entry refused when the table is full
    double full_scale;    // the kind's scale with its table full of the harness's features
    QStringList locked;   // controls disabled while editing
};

const Kind& kind_of(const QString& code)
{
    static const Kind point{"addpointload", "Add Point Load", "Add Load", "A beam can hold at most 50 point loads.",
                            {"loadloc=5", "loadmag=100"}, {60, 100}, 100,
                            {"inch", "loadloc=30", "loadmag=500"},
                            {"loadloc=80", "loadmag=5"}, {80, 5},
                            {"loadloc=50", "loadmag=-40"}, {600, -40}, 40, {{3, "x=50 ft."}},
                            {"loadmag=75", "loadloc=12"}, {144, 75},
                            {"loadloc=7", "loadmag=1000"}, 10, {}};
    static const Kind dist{"adddistload", "Add Distributed Load", "Add Load",
                           "A beam can hold at most 50 distributed loads.",
                           {"loadstart=3", "loadend=9", "loadmag0=24", "loadmag1=12"}, {36, 108, 2, 1}, 2,
                           {"inch", "pi", "loadstart=1", "loadend=2", "loadmag0=30", "loadmag1=40"},
                           {"loadstart=1", "loadend=2", "loadmag0=3", "loadmag1=4"}, {1, 2, 3, 4},
                           {"loadstart=4", "loadend=8", "loadmag0=48", "loadmag1=6"}, {48, 96, 4, 0.5}, 4,
                           {{2, "start=48 lb./ft., 4 ft."}},
                           {"loadstart=2", "loadend=4", "loadmag0=12", "loadmag1=24"}, {24, 48, 1, 2},
                           {"loadstart=1", "loadend=2", "loadmag0=120", "loadmag1=120"}, 1, {}};
    static const Kind moment{"addmoment", "Add Moment", "Add Moment", "A beam can hold at most 50 moments.",
                             {"loadloc=10", "loadmag=5"}, {120, 60}, 60,
                             {"inch", "pi", "loadloc=30", "loadmag=999"},
                             {"loadloc=20", "loadmag=7"}, {20, 7},
                             {"loadloc=50", "loadmag=-2"}, {600, -24}, 24, {{2, "2 lb.-ft."}, {3, "x=50 ft."}},
                             {"loadmag=-3", "loadloc=12"}, {144, -36},
                             {"loadloc=7", "loadmag=1000"}, 10, {}};
    static const Kind support{"addsupport", "Add Support", "Add Support", "A beam can hold at most 20 supports.",
                              {"simple", "suploc=10"}, {120}, no_scale,
                              {"inch", "suploc=30"},
                              {"suploc=80"}, {80},
                              {"suploc=50"}, {600}, no_scale, {{2, "x=50 ft."}},
                              {"suploc=25"}, {300},
                              {"simple", "suploc=1"}, no_scale, {"Frame1", "simple", "cantilever"}};
    if (code == QLatin1String("pt")) return point;
    if (code == QLatin1String("di")) return dist;
    if (code == QLatin1String("mo")) return moment;
    return support;
}

const QStringList kinds{"pt", "di", "mo", "su"};

QString row_prefix(const QString& code)
{
    if (code == QLatin1String("pt")) return QStringLiteral("point");
    if (code == QLatin1String("di")) return QStringLiteral("dist");
    if (code == QLatin1String("mo")) return QStringLiteral("moment");
    return QStringLiteral("support");
}

QByteArray row(const QString& code, const char* name) { return (row_prefix(code) + ": " + name).toUtf8(); }

// The stored values of slot `slot`: locations, then magnitudes.
QList<double> values(const Model& m, const QString& code, int slot)
{
    if (code == QLatin1String("pt")) return {m.point_loc[slot], m.point_mag[slot]};
    if (code == QLatin1String("di"))
        return {m.dist_start_loc[slot], m.dist_end_loc[slot], m.dist_start_mag[slot], m.dist_end_mag[slot]};
    if (code == QLatin1String("mo")) return {m.moment_loc[slot], m.moment_mag[slot]};
    return {m.support_loc[slot]};
}

int count(const Model& m, const QString& code)
{
    if (code == QLatin1String("pt")) return m.point_count;
    if (code == QLatin1String("di")) return m.dist_count;
    if (code == QLatin1String("mo")) return m.moment_count;
    return m.support_count;
}

double scale(const Model& m, const QString& code)
{
    if (code == QLatin1String("pt")) return m.point_mag_max;
    if (code == QLatin1String("di")) return m.dist_mag_max;
    if (code == QLatin1String("mo")) return m.moment_mag_max;
    return no_scale;
}

bool same_scale(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

void enter(QDialog* d, const QStringList& entries)
{
    for (const QString& e : entries) {
        const qsizetype at = e.indexOf(QLatin1Char('='));
        if (at < 0)
            must<QAbstractButton>(d, e.toLatin1().constData())->click();
        else
            must<QLineEdit>(d, e.left(at).toLatin1().constData())->setText(e.mid(at + 1));
    }
}

FeatureDialog* open_add(beam* w, const QString& code)
{
    w->menu_item(QString::fromLatin1(kind_of(code).menu))->trigger();
    return w->dialog_for(code.toStdString());
}

void add(beam* w, const QString& code, const QStringList& entries)
{
    QDialog* d = open_add(w, code);
    enter(d, entries);
    must<QPushButton>(d, "Command1")->click();
}

// Fills a kind's table through the harness.
void fill_table(Harness& h, const QString& code)
{
    if (code == QLatin1String("pt"))
        for (int i = 1; i <= max_point_loads; ++i) h.add_point(10, 20.0 * i);
    if (code == QLatin1String("di"))
        for (int i = 1; i <= max_dist_loads; ++i) h.add_dist(0, 20.0 * i, 1, 1);
    if (code == QLatin1String("mo"))
        for (int i = 1; i <= max_moments; ++i) h.add_moment(10, 20.0 * i);
    if (code == QLatin1String("su"))
        for (int i = 1; i <= max_supports; ++i) h.add_support(50.0 * i);
}

bool all_enabled(QDialog* d, const QStringList& names, bool enabled)
{
    for (const QString& n : names)
        if (must<QWidget>(d, n.toLatin1().constData())->isEnabled() != enabled) return false;
    return true;
}

QStringList captions(beam* w, int k)
{
    QStringList c;
    for (int j = 0; j < 4; ++j) c << caption(w, k, j);
    return c;
}

} // namespace

class FeatureDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void enter_in_each_box_submits_data();
    void enter_in_each_box_submits();
    void capacity_data();
    void capacity();
    void leaving_without_storing_data();
    void leaving_without_storing();
    void refused_submit_stays_in_edit_mode_data();
    void refused_submit_stays_in_edit_mode();
};

void FeatureDialogsTest::enter_in_each_box_submits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("box");
    for (const QString& code : kinds)
        for (const QString& e : kind_of(code).enter) {
            const QString box = e.left(e.indexOf(QLatin1Char('=')));
            QTest::newRow(row(code, box.toLatin1().constData())) << code << box;
        }
}

void FeatureDialogsTest::enter_in_each_box_submits()
{
    QFETCH(QString, kind);
    QFETCH(QString, box);
    const Kind& k = kind_of(kind);
    Harness h;
    beam* w = h.start();
    QDialog* d = open_add(w, kind);
    for (const QString& e : k.enter) {
        const qsizetype at = e.indexOf(QLatin1Char('='));
        QLineEdit* b = must<QLineEdit>(d, e.left(at).toLatin1().constData());
        b->clear();
        QTest::keyClicks(b, e.mid(at + 1));
    }
    QTest::keyClick(must<QLineEdit>(d, box.toLatin1().constData()), Qt::Key_Return);
    const Model& m = *h.model;
    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(count(m, kind), 1);
    QCOMPARE(values(m, kind, 1), k.enter_values);
    QVERIFY(!d->isVisible());
}

void FeatureDialogsTest::capacity_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("every_table_full");
    QTest::addColumn<QString>("message");
    const char* own[] = {"51st point load", "51st distributed load", "51st moment", "21st support"};
    for (int i = 0; i < 4; ++i) {
        const QString& code = kinds[i];
        QTest::newRow(row(code, own[i])) << code << false << kind_of(code).full_message;
        QTest::newRow(row(code, "171st feature")) << code << true << "A beam can hold at most 170 features.";
    }
}

void FeatureDialogsTest::capacity()
{
    QFETCH(QString, kind);
    QFETCH(bool, every_table_full);
    QFETCH(QString, message);
    const Kind& k = kind_of(kind);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    fill_table(h, kind);
    const int capacity = count(m, kind);
    if (every_table_full)
        for (const QString& other : kinds)
            if (other != kind) fill_table(h, other);
    const int16_t features = m.feature_count;
    add(w, kind, k.full);
    QCOMPARE(h.prompts.texts(), QStringList{message});
    QCOMPARE(count(m, kind), capacity);
    QCOMPARE(m.feature_count, features);
    if (features < max_features) QVERIFY(m.feature_id[static_cast<size_t>(features) + 1].empty());
    // The refused feature raised no scale and the dialog stays for the user.
    QVERIFY(same_scale(scale(m, kind), k.full_scale));
    QDialog* d = w->dialog_for(kind.toStdString());
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), k.add_caption);
}

void FeatureDialogsTest::leaving_without_storing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("edit_mode");
    QTest::addColumn<QString>("how");
    for (const QString& code : kinds) {
        QTest::newRow(row(code, "Cancel in add mode")) << code << false << "cancel";
        QTest::newRow(row(code, "Cancel in edit mode")) << code << true << "cancel";
        QTest::newRow(row(code, "Escape in edit mode")) << code << true << "escape";
        QTest::newRow(row(code, "close box in edit mode")) << code << true << "close";
    }
}

void FeatureDialogsTest::leaving_without_storing()
{
    QFETCH(QString, kind);
    QFETCH(bool, edit_mode);
    QFETCH(QString, how);
    const Kind& k = kind_of(kind);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    add(w, kind, k.first);
    QCOMPARE(values(m, kind, 1), k.first_values);
    const QStringList labels = captions(w, 1);
    const std::string loc_tag = m.feature_loc_unit[1];
    const std::string mag_tag = m.feature_mag_unit[1];
    const int controls = w->control_count();
    QDialog* d = nullptr;
    if (edit_mode) {
        edit(h, w, 1);
        d = w->dialog_for(kind.toStdString());
        QVERIFY(m.editing);
        QVERIFY(all_enabled(d, k.locked, false));
    } else {
        d = open_add(w, kind);
    }
    enter(d, k.other);
    const QImage before = w->canvas().image();
    if (how == QLatin1String("cancel"))
        must<QPushButton>(d, "Command2")->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(d, Qt::Key_Escape);
    else
        d->close();

    QVERIFY(!d->isVisible());
    QVERIFY(!m.editing);
    QCOMPARE(d->windowTitle(), k.add_caption);
    QCOMPARE(button(d), k.add_button);
    QVERIFY(all_enabled(d, k.locked, true));
    QCOMPARE(count(m, kind), 1);
    QCOMPARE(m.feature_count, int16_t(1));
    QCOMPARE(values(m, kind, 1), k.first_values);
    QVERIFY(same_scale(scale(m, kind), k.first_scale));
    QCOMPARE(m.feature_loc_unit[1], loc_tag);
    QCOMPARE(m.feature_mag_unit[1], mag_tag);
    QCOMPARE(captions(w, 1), labels);
    QCOMPARE(w->control_count(), controls);
    QCOMPARE(w->canvas().image(), before);
    QCOMPARE(h.prompts.texts(), QStringList());

    // Opened again from the menu, the dialog adds.
    d = open_add(w, kind);
    QCOMPARE(d->windowTitle(), k.add_caption);
    enter(d, k.again);
    must<QPushButton>(d, "Command1")->click();
    QCOMPARE(h.prompts.texts(), QStringList());
    QCOMPARE(count(m, kind), 2);
    QCOMPARE(values(m, kind, 2), k.again_values);
    QCOMPARE(values(m, kind, 1), k.first_values);
}

void FeatureDialogsTest::refused_submit_stays_in_edit_mode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    // Point load.
    QTest::newRow("point: beyond the right end")
        << "pt" << QStringList{"loadloc=100.5", "loadmag=100"} << "Invalid load location.";
    QTest::newRow("point: left of the beam")
        << "pt" << QStringList{"loadloc=-1", "loadmag=100"} << "Invalid load location.";
    QTest::newRow("point: zero load") << "pt" << QStringList{"loadloc=5", "loadmag=0"} << "Enter a non-zero load.";
    QTest::newRow("point: no number")
        << "pt" << QStringList{"loadloc=5", "loadmag="} << "Enter a number for the load magnitude.";
    QTest::newRow("point: no location")
        << "pt" << QStringList{"loadloc=?", "loadmag=5"} << "Enter a number for the load location.";
    // Distributed load: the boxes not named keep what the edit filled in.
    QTest::newRow("dist: start at the right end")
        << "di" << QStringList{"loadstart=100"} << "Invalid starting location.";
    QTest::newRow("dist: end at the start") << "di" << QStringList{"loadend=3"} << "Invalid ending location.";
    QTest::newRow("dist: both intensities zero")
        << "di" << QStringList{"loadmag0=0", "loadmag1=0"} << "Enter a non-zero load.";
    QTest::newRow("dist: no end intensity")
        << "di" << QStringList{"loadmag1=?"} << "Enter a number for the end intensity.";
    // Moment.
    QTest::newRow("moment: beyond the right end")
        << "mo" << QStringList{"loadloc=100.5", "loadmag=5"} << "Invalid moment location.";
    QTest::newRow("moment: zero moment")
        << "mo" << QStringList{"loadloc=10", "loadmag=0"} << "Enter a non-zero moment.";
    QTest::newRow("moment: no number")
        << "mo" << QStringList{"loadloc=10", "loadmag=five"} << "Enter a number for the moment magnitude.";
    QTest::newRow("moment: no location")
        << "mo" << QStringList{"loadloc=", "loadmag=5"} << "Enter a number for the moment location.";
    // Support.
    QTest::newRow("support: beyond the right end")
        << "su" << QStringList{"suploc=100.5"} << "Invalid support location.";
    QTest::newRow("support: left of the beam") << "su" << QStringList{"suploc=-1"} << "Invalid support location.";
    QTest::newRow("support: no number")
        << "su" << QStringList{"suploc="} << "Enter a number for the support location.";
}

void FeatureDialogsTest::refused_submit_stays_in_edit_mode()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    const Kind& k = kind_of(kind);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    add(w, kind, k.first);
    edit(h, w, 1);
    QDialog* d = w->dialog_for(kind.toStdString());
    enter(d, typed);
    must<QPushButton>(d, "Command1")->click();
    QCOMPARE(h.prompts.texts(), QStringList{message});
    QVERIFY(m.editing);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Edit Feature 1"));
    QCOMPARE(button(d), QStringLiteral("Submit"));
    QVERIFY(all_enabled(d, k.locked, false));
    QCOMPARE(values(m, kind, 1), k.first_values);
    QVERIFY(same_scale(scale(m, kind), k.first_scale));
    QCOMPARE(count(m, kind), 1);

    // Corrected, the same Submit stores the edit.
    enter(d, k.fix);
    must<QPushButton>(d, "Command1")->click();
    QCOMPARE(h.prompts.texts().size(), 1);
    QCOMPARE(values(m, kind, 1), k.fix_values);
    QVERIFY(same_scale(scale(m, kind), k.fix_scale));
    QCOMPARE(count(m, kind), 1);
    for (const auto& [j, text] : k.fix_captions) QCOMPARE(caption(w, 1, j), text);
    QVERIFY(!m.editing);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->windowTitle(), k.add_caption);
    QVERIFY(all_enabled(d, k.locked, true));
}

QTEST_MAIN(FeatureDialogsTest)
#include "test_feature_dialogs.moc"
