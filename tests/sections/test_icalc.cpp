#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "loading/beam.h"
#include "sections/BeamProp.h"
#include "sections/I_calc.h"
#include "support.h"

namespace {

void type(QWidget* d, const char* box, const QString& text) { d->findChild<QLineEdit*>(QString::fromLatin1(box))->setText(text); }
QString text(QWidget* d, const char* box) { return d->findChild<QLineEdit*>(QString::fromLatin1(box))->text(); }
void click(QWidget* d, const char* name) { d->findChild<QAbstractButton*>(QString::fromLatin1(name))->click(); }

struct Open {
    BeamProp* props;
    I_calc* calc;
};

Open open_calculator(beam* w)
{
    w->menu_item(QStringLiteral("beamproperties"))->trigger();
    auto* props = w->findChild<BeamProp*>();
    click(props, "Command3");
    return {props, props->findChild<I_calc*>()};
}

} // namespace

class ICalcTest : public QObject {
    Q_OBJECT
private slots:
    void sections_data()
    {
        QTest::addColumn<bool>("round");
        QTest::addColumn<bool>("solid");
        QTest::addColumn<QStringList>("dims"); // W, H, t or D, d
        QTest::addColumn<QString>("inertia");
        QTest::addColumn<QString>("fiber");
        QTest::newRow("rectangle solid") << false << true << QStringList{"2", "4", ""} << "10.6667" << "2";
        QTest::newRow("rectangle tube") << false << false << QStringList{"4", "6", "0.5"} << "40.75" << "3";
        QTest::newRow("round solid") << true << true << QStringList{"2", ""} << "0.785398" << "1";
        QTest::newRow("round tube") << true << false << QStringList{"4", "2"} << "11.781" << "2";
        QTest::newRow("odd c unrounded") << false << true << QStringList{"1", "1.23456789", ""} << "0.156806"
                                         << "0.617283945";
    }
    void sections()
    {
        QFETCH(bool, round);
        QFETCH(bool, solid);
        QFETCH(QStringList, dims);
        QFETCH(QString, inertia);
        QFETCH(QString, fiber);
        Harness h;
        beam* w = h.start();
        Open o = open_calculator(w);
        QVERIFY(o.calc);
        if (round) click(o.calc, "roundcs");
        if (solid) click(o.calc, "solidcs");
        const char* boxes[] = {"Wth", "Ht", "Wall"};
        const char* round_boxes[] = {"OD", "ID"};
        for (int i = 0; i < dims.size(); ++i) type(o.calc, round ? round_boxes[i] : boxes[i], dims[i]);
        click(o.calc, "Calculate");
        QVERIFY(h.prompts.messages.empty());
        QCOMPARE(text(o.calc, "dispmoi"), inertia);
        QCOMPARE(text(o.calc, "cbox"), fiber);
        QCOMPARE(h.model->display_sig_figs, int16_t(3)); // put back after showing six
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("round");
        QTest::addColumn<QStringList>("dims");
        QTest::newRow("wall half the width") << false << QStringList{"4", "6", "2"};
        QTest::newRow("wall half the height") << false << QStringList{"6", "4", "2"};
        QTest::newRow("empty width") << false << QStringList{"", "4", "0.5"};
        QTest::newRow("empty wall of a tube") << false << QStringList{"4", "6", ""};
        QTest::newRow("not a number") << false << QStringList{"4", "six", "0.5"};
        QTest::newRow("zero height") << false << QStringList{"4", "0", "0.5"};
        QTest::newRow("inner equals outer") << true << QStringList{"4", "4"};
        QTest::newRow("negative diameter") << true << QStringList{"-4", "2"};
    }
    void refusals()
    {
        QFETCH(bool, round);
        QFETCH(QStringList, dims);
        Harness h;
        beam* w = h.start();
        Open o = open_calculator(w);
        if (round) click(o.calc, "roundcs");
        type(o.calc, round ? "OD" : "Wth", QStringLiteral("1"));
        type(o.calc, round ? "ID" : "Ht", QStringLiteral("1"));
        click(o.calc, "Calculate"); // an earlier result, refused or not
        h.prompts.clear();
        type(o.calc, "dispmoi", QStringLiteral("earlier"));
        const char* boxes[] = {"Wth", "Ht", "Wall"};
        const char* round_boxes[] = {"OD", "ID"};
        for (int i = 0; i < dims.size(); ++i) type(o.calc, round ? round_boxes[i] : boxes[i], dims[i]);
        click(o.calc, "Calculate");
        QCOMPARE(h.prompts.texts(), QStringList{"Invalid dimensions"});
        QCOMPARE(text(o.calc, "dispmoi"), QStringLiteral("earlier"));
    }

    void solid_ignores_wall_and_more_figures_are_kept()
    {
        Harness h;
        beam* w = h.start();
        h.model->display_sig_figs = 8;
        Open o = open_calculator(w);
        click(o.calc, "solidcs");
        QVERIFY(!o.calc->findChild<QLineEdit*>(QStringLiteral("Wall"))->isEnabled());
        type(o.calc, "Wth", QStringLiteral("2"));
        type(o.calc, "Ht", QStringLiteral("4"));
        type(o.calc, "Wall", QStringLiteral("junk"));
        click(o.calc, "Calculate");
        QCOMPARE(text(o.calc, "dispmoi"), QStringLiteral("10.666667"));
        click(o.calc, "Tubecs");
        QVERIFY(o.calc->findChild<QLineEdit*>(QStringLiteral("Wall"))->isEnabled());
    }

    void use_values_reaches_the_model_through_continue_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<double>("inertia");
        QTest::addColumn<double>("fiber");
        QTest::newRow("english") << false << 10.6667 << 2.0;
        // 100 x 200 mm: I = 6.66667e7 mm^4 = 6.66667e-5 m^4, c = 0.1 m.
        QTest::newRow("metric") << true << 6.66667e-5 << 0.1;
    }
    void use_values_reaches_the_model_through_continue()
    {
        QFETCH(bool, metric);
        QFETCH(double, inertia);
        QFETCH(double, fiber);
        Harness h;
        beam* w = h.start();
        if (metric) w->menu_item(QStringLiteral("metricunits"))->trigger();
        Open o = open_calculator(w);
        QPointer<I_calc> calc = o.calc;
        click(calc, "Accept");
        QCOMPARE(h.prompts.texts(), QStringList{"Empty values.  Calculate values before using."});
        QVERIFY(calc && calc->isVisible());
        click(calc, "solidcs");
        type(calc, "Wth", metric ? QStringLiteral("100") : QStringLiteral("2"));
        type(calc, "Ht", metric ? QStringLiteral("200") : QStringLiteral("4"));
        click(calc, "Calculate");
        click(calc, "Accept");
        QTRY_VERIFY(!calc);
        QCOMPARE(text(o.props, "cdist"), metric ? QStringLiteral("100") : QStringLiteral("2"));
        click(o.props, "Command1");
        QVERIFY(qAbs(h.model->moment_of_inertia - inertia) <= 1e-6 * inertia);
        QCOMPARE(h.model->fiber_distance, static_cast<float>(fiber));
    }

    void cancel_writes_nothing()
    {
        Harness h;
        beam* w = h.start();
        Open o = open_calculator(w);
        QPointer<I_calc> calc = o.calc;
        type(calc, "Wth", QStringLiteral("2"));
        type(calc, "Ht", QStringLiteral("4"));
        click(calc, "Calculate");
        const QString before = text(o.props, "MomOfI");
        click(calc, "Cancel");
        QTRY_VERIFY(!calc);
        QCOMPARE(text(o.props, "MomOfI"), before);
    }
};

QTEST_MAIN(ICalcTest)
#include "test_icalc.moc"
