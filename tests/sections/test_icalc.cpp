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

    // Results that Beam Properties could not store in single precision, or
    // that overflowed or underflowed on the way, are neither shown nor
    // handed on.
    void results_beyond_single_precision_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<bool>("round");
        QTest::addColumn<bool>("solid");
        QTest::addColumn<QStringList>("dims");
        QTest::addColumn<QString>("message");
        const QString big_I = QStringLiteral("The moment of inertia (I) is too large.");
        const QString small_I = QStringLiteral("The moment of inertia (I) is too small to be stored.");
        const QString big_c = QStringLiteral("The distance to the farthest fiber (c) is too large.");
        const QString small_c = QStringLiteral("The distance to the farthest fiber (c) is too small to be stored.");
        // H^3 overflows: inf; a tube's inf - inf: nan.
        QTest::newRow("rectangle, I infinite") << false << false << true << QStringList{"1", "1E+200", ""} << big_I;
        QTest::newRow("tube, I nan") << false << false << false << QStringList{"1E+200", "1E+200", "1"} << big_I;
        QTest::newRow("round, I infinite") << false << true << true << QStringList{"1E+100", ""} << big_I;
        QTest::newRow("round tube, I nan") << false << true << false << QStringList{"1E+100", "5E+99"} << big_I;
        QTest::newRow("I finite, beyond single") << false << false << true << QStringList{"1", "1E+14", ""} << big_I;
        QTest::newRow("c beyond single") << false << false << true << QStringList{"1E-100", "1E+39", ""} << big_c;
        QTest::newRow("I below single") << false << false << true << QStringList{"1E-20", "1E-20", ""} << small_I;
        QTest::newRow("I underflows to 0") << false << false << true << QStringList{"1E-200", "1E-200", ""}
                                           << small_I;
        QTest::newRow("round, I below single") << false << true << true << QStringList{"1E-10", ""} << small_I;
        QTest::newRow("c below single") << false << false << true << QStringList{"1E+100", "1E-39", ""} << small_c;
        // In metric Beam Properties stores m^4 and m: 5E-37 mm is 5E-40 m.
        QTest::newRow("metric, c below single in m") << true << false << true << QStringList{"1E+100", "1E-36", ""}
                                                     << small_c;
        // 7.9E-29 mm^4 is within single precision, but not once in m^4.
        QTest::newRow("metric, I below single in m^4") << true << true << true << QStringList{"2E-7", ""} << small_I;
        QTest::newRow("metric, I infinite") << true << false << true << QStringList{"1", "1E+200", ""} << big_I;
    }
    void results_beyond_single_precision()
    {
        QFETCH(bool, metric);
        QFETCH(bool, round);
        QFETCH(bool, solid);
        QFETCH(QStringList, dims);
        QFETCH(QString, message);
        Harness h;
        beam* w = h.start();
        if (metric) w->menu_item(QStringLiteral("metricunits"))->trigger();
        Open o = open_calculator(w);
        QPointer<I_calc> calc = o.calc;
        // An earlier result, which stays.
        click(calc, "solidcs");
        type(calc, "Wth", QStringLiteral("2"));
        type(calc, "Ht", QStringLiteral("4"));
        click(calc, "Calculate");
        QCOMPARE(h.prompts.texts(), QStringList());
        if (round) click(calc, "roundcs");
        if (!solid) click(calc, "Tubecs");
        const char* boxes[] = {"Wth", "Ht", "Wall"};
        const char* round_boxes[] = {"OD", "ID"};
        for (int i = 0; i < dims.size(); ++i) type(calc, round ? round_boxes[i] : boxes[i], dims[i]);
        click(calc, "Calculate");
        QCOMPARE(h.prompts.texts(), QStringList{message});
        QCOMPARE(text(calc, "dispmoi"), QStringLiteral("10.6667"));
        QCOMPARE(text(calc, "cbox"), QStringLiteral("2"));
        QCOMPARE(h.model->display_sig_figs, int16_t(3));
        QVERIFY(calc->isVisible());
        // What goes on to Beam Properties is the earlier result.
        click(calc, "Accept");
        QTRY_VERIFY(!calc);
        QCOMPARE(text(o.props, "MomOfI"), QStringLiteral("10.6667"));
        QCOMPARE(text(o.props, "cdist"), QStringLiteral("2"));
    }

    void huge_result_within_single_precision_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("inertia");
        QTest::addColumn<QString>("fiber");
        QTest::addColumn<float>("stored_inertia");
        QTest::addColumn<float>("stored_fiber");
        // 1 x 1E+13 in.: I = 1E+39 / 12 in.^4, just within single precision.
        QTest::newRow("english") << false << "1E+13" << "8.33333E+37" << "5000000000000" << 8.33333e37f << 5e12f;
        // 1 x 1E+14 mm: 8.3E+40 mm^4 is beyond single precision, its 8.3E+28
        // m^4 is not.
        QTest::newRow("metric") << true << "1E+14" << "8.33333E+40" << "50000000000000"
                                << static_cast<float>(8.33333e40 / 1e12) << 5e10f;
    }
    void huge_result_within_single_precision()
    {
        QFETCH(bool, metric);
        QFETCH(QString, height);
        QFETCH(QString, inertia);
        QFETCH(QString, fiber);
        QFETCH(float, stored_inertia);
        QFETCH(float, stored_fiber);
        Harness h;
        beam* w = h.start();
        if (metric) w->menu_item(QStringLiteral("metricunits"))->trigger();
        Open o = open_calculator(w);
        QPointer<I_calc> calc = o.calc;
        click(calc, "solidcs");
        type(calc, "Wth", QStringLiteral("1"));
        type(calc, "Ht", height);
        click(calc, "Calculate");
        QCOMPARE(h.prompts.texts(), QStringList());
        QCOMPARE(text(calc, "dispmoi"), inertia);
        QCOMPARE(text(calc, "cbox"), fiber);
        click(calc, "Accept");
        QTRY_VERIFY(!calc);
        click(o.props, "Command1");
        QCOMPARE(h.prompts.texts(), QStringList());
        QCOMPARE(h.model->moment_of_inertia, stored_inertia);
        QCOMPARE(h.model->fiber_distance, stored_fiber);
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
