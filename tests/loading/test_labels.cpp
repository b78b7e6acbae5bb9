// The four labels of every feature on the Loading Screen: where they stand,
// what they say, when they move and when they are written again.
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QSet>
#include <cmath>

#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "loading/properties.h"
#include "support.h"

namespace {

// A feature appended between the erase and the normal pass, as a dialog
// adds it; the normal pass creates its labels.
template <typename Append>
int add(beam* w, Append&& append)
{
    // The erase pass has to run while the model still lacks the new feature, so that it paints out
    // the picture that is on the screen. The feature appended next is then found by the normal
    // pass, which labels it and rescales the rest.
    w->draw_beam(15);
    const int slot = append();
    w->draw_beam(13);
    return slot;
}

// A copy of one label's geometry in twips and its text. Because the values are copied out, a
// snapshot taken before a command stays as it was while the label itself changes.
struct Place {
    double left = 0, top = 0, width = 0, height = 0;
    QString text;
    bool operator==(const Place&) const = default;
};

// The initializer fills the members by position, so its order must stay left, top, width, height,
// text. The label must exist, since its text is read through the pointer.
Place place_of(const QLabel* l)
{
    return {label_left(l), label_top(l), label_width(l), label_height(l), l->text()};
}

// Tops of feature k's four labels.
QList<double> tops(const beam* w, int k)
{
    // Features are counted from 1 and their labels from 0, so j runs 0 to 3 from the "Feature n"
    // line downwards.
    QList<double> out;
    for (int j = 0; j < 4; ++j) out << label_top(feature_label(*w, k, j));
    return out;
}

// Expected tops of a label stack that begins at the given twip. Labels are 200 twips high, so they
// touch without overlapping: block(2400) is 2400, 2600, 2800, 3000, and the stack ends at 3200.
QList<double> block(double first)
{
    return {first, first + 200, first + 400, first + 600};
}

bool same_tops(const QList<double>& a, const QList<double>& b)
{
    // The sizes must agree before the loop, which indexes both lists with the same i.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-3) return false;
    return true;
}

// Each argument is evaluated once into a local, and a failure prints both lists in full. The
// do-while makes the macro a single statement, so it can follow a for or if without braces. QFAIL
// returns from the enclosing function, so use the macro directly in a test slot; inside a helper
// it would leave just the helper.
#define COMPARE_TOPS(actual, expected)                                                                        \
    do {                                                                                                      \
        const QList<double> a_ = (actual);                                                                    \
        const QList<double> e_ = (expected);                                                                  \
        if (!same_tops(a_, e_)) {                                                                             \
            QString m_;                                                                                       \
            for (double v : a_) m_ += QString::number(v, 'f', 3) + QLatin1Char(' ');                          \
            m_ += QStringLiteral("vs ");                                                                      \
            for (double v : e_) m_ += QString::number(v, 'f', 3) + QLatin1Char(' ');                          \
            QFAIL(qPrintable(m_));                                                                            \
        }                                                                                                     \
    } while (false)

// Starts the program in metric by going through the start-up dialog: the unit button is clicked
// before Command1, which accepts the dialog. The main window is read from the context afterwards,
// and the caller checks it for null.
beam* start_metric(Harness& h)
{
    properties* p = h.open_start();
    child<QAbstractButton>(p, "met")->click();
    child<QAbstractButton>(p, "Command1")->click();
    return h.ctx.main_window;
}

// Newtons per kilogram of force. A load typed as 10 kg is held as 98.0665 N and must be shown as
// 10 kg again.
constexpr double kg = 9.80665;

} // namespace

// Each test builds its own Harness, so no model, window or prompt queue carries over from one test
// or data row to the next. A slot ending in _data supplies the rows for the slot of the same name
// without that ending.
class LabelsTest : public QObject {
    Q_OBJECT
private slots:
    void point_load_tops_example();
    void tops_by_kind_and_sign_data();
    void tops_by_kind_and_sign();
    void widths_and_lefts_data();
    void widths_and_lefts();
    void common_label_properties();
    void reaction_label_keeps_its_left_edge();
    void captions_data();
    void captions();
    void relabel_after_sig_figs();
    void relabel_after_unit_conversion();
    void relabel_empties_reactions_and_moves_nothing();
    void repositioning_by_new_feature_data();
    void repositioning_by_new_feature();
    void no_labels_when_n_not_above_labelled();
    void removed_slot_raises_labelled_only_data();
    void removed_slot_raises_labelled_only();
    void labels_to_capacity_keep_index_rule_and_distinct_names();
};

// Works the label position through with round numbers: beam faces at 4000 and 4400, and a longest
// arrow of 1600 twips.
void LabelsTest::point_load_tops_example()
{
    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    // The geometry is overwritten after the start, which had set it from the work area.
    m.beam_top = 4000;
    m.beam_bottom = 4400;
    m.arrow_length = 1600;
    add(w, [&] {
        const int s = h.add_point(250, 240);
        // Raised inside the append step, before the normal pass reads it. The 250 lb arrow is then
        // 250 / 500 * 1600 = 800 twips long instead of the full 1600.
        m.point_mag_max = 500; // as after a larger load elsewhere
        return s;
    });
    // len = 800: the last label ends at 3200, the arrow's tail.
    COMPARE_TOPS(tops(w, 1), block(2400));
    add(w, [&] { return h.add_point(-250, 480); });
    // An upward load hangs its labels below the beam: 4400 + 800 + 25 = 5225. Its magnitude of 250
    // does not exceed the scale of 500, so the first load's labels stay.
    COMPARE_TOPS(tops(w, 2), block(5225));
    for (int j = 0; j < 4; ++j) QCOMPARE(label_height(feature_label(*w, 2, j)), 200.0);

    // The first moment raises its scale and moves all earlier labels: above
    // the beam to where they were, below it 25 twips further.
    add(w, [&] { return h.add_moment(100, 600); });
    // Above the beam a repositioned label uses the same sum as a new one: 4000 - 800 - 800 = 2400.
    COMPARE_TOPS(tops(w, 1), block(2400));
    // Below the beam repositioning leaves a gap of 50 twips where a new label gets 25, hence 4400
    // + 800 + 50 = 5250.
    COMPARE_TOPS(tops(w, 2), block(5250));
}

// Each row gives one feature and the top of its first label. Above the beam that is the face less
// the symbol's size less 800 for the four labels; below it is the face plus the size plus 25. The
// type column is read for supports alone.
void LabelsTest::tops_by_kind_and_sign_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("m1");
    QTest::addColumn<double>("m2");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("top");

    // Beam top 5535, bottom 6088, arrows 2214, arcs 1107. Distributed loads
    // are measured against a uniform load of 40 added before them.
    QTest::newRow("point down, above") << "pt" << 250.0 << 0.0 << "" << 5535.0 - 2214 - 800;
    // The load is the largest of its kind, so its arrow has the full 2214 twips and the labels
    // begin at 8327.
    QTest::newRow("point up, below") << "pt" << -250.0 << 0.0 << "" << 6088.0 + 2214 + 25;
    // The end with the larger magnitude decides the side, and on a tie the second end does. The
    // size is 10 / 40 * 2214 / 2 = 276.75, since distributed loads use half the arrow length.
    QTest::newRow("dist -10 to 10: end on a tie, above") << "di" << -10.0 << 10.0 << "" << 5535 - 276.75 - 800;
    // Here the start wins with 12 against 10 and is negative, so the labels go below at a distance
    // of 12 / 40 * 1107 = 332.1.
    QTest::newRow("dist -12 to 10: start, below") << "di" << -12.0 << 10.0 << "" << 6088 + 332.1 + 25;
    QTest::newRow("dist 10 to -20: end, below") << "di" << 10.0 << -20.0 << "" << 6088 + 553.5 + 25;
    QTest::newRow("dist -20 to 20: above") << "di" << -20.0 << 20.0 << "" << 5535 - 553.5 - 800;
    QTest::newRow("dist uniform down") << "di" << 5.0 << 5.0 << "" << 5535 - 138.375 - 800;
    QTest::newRow("dist uniform up") << "di" << -5.0 << -5.0 << "" << 6088 + 138.375 + 25;
    QTest::newRow("moment counter-clockwise, above") << "mo" << 300.0 << 0.0 << "" << 5535.0 - 1107 - 800;
    // A moment's sign does not choose the side: both directions are labelled above the beam, at
    // 3628.
    QTest::newRow("moment clockwise, above too") << "mo" << -300.0 << 0.0 << "" << 5535.0 - 1107 - 800;
    // A support's symbol takes up the arc radius over the square root of two, about 782.8 twips,
    // whatever its type.
    QTest::newRow("simple support, below") << "su" << 0.0 << 0.0 << "simp" << 6088 + 1107 / std::sqrt(2.0) + 25;
    QTest::newRow("cantilever, below") << "su" << 0.0 << 0.0 << "cant" << 6088 + 1107 / std::sqrt(2.0) + 25;
}

void LabelsTest::tops_by_kind_and_sign()
{
    QFETCH(QString, kind);
    QFETCH(double, m1);
    QFETCH(double, m2);
    QFETCH(QString, type);
    QFETCH(double, top);

    Harness h;
    beam* w = h.start();
    int k = 1;
    if (kind == QLatin1String("pt")) {
        add(w, [&] { return h.add_point(m1, 240); });
    } else if (kind == QLatin1String("di")) {
        // This load sets the scale to 40, so the load under test is drawn at a fraction of full
        // size. It takes feature number 1, which is why k becomes 2.
        add(w, [&] { return h.add_dist(0, 120, 40, 40); });
        add(w, [&] { return h.add_dist(240, 480, m1, m2); });
        k = 2;
    } else if (kind == QLatin1String("mo")) {
        add(w, [&] { return h.add_moment(m1, 600); });
    } else {
        // The byte array made by toLatin1 lives until the end of the full expression, so the
        // pointer stays valid during the call.
        add(w, [&] { return h.add_support(600, type.toLatin1().constData()); });
    }
    COMPARE_TOPS(tops(w, k), block(top));
}

// Labels are centred on their feature's anchor, so the left edge is the anchor less half the
// width. A width of -1 means that width and height are not compared.
void LabelsTest::widths_and_lefts_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("j");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("left");

    // Anchors: the point load at 20 ft and the distributed load's middle
    // (10 ft to 30 ft) at 4224 twips, the moment at 50 ft at 7680, the
    // support at the right end at 13440.
    QTest::newRow("point number") << 1 << 0 << 1000.0 << 3724.0;
    QTest::newRow("point title") << 1 << 1 << 1000.0 << 3724.0;
    QTest::newRow("point magnitude") << 1 << 2 << 1000.0 << 3724.0;
    QTest::newRow("point location") << 1 << 3 << 1000.0 << 3724.0;
    QTest::newRow("dist number") << 2 << 0 << 1000.0 << 3724.0;
    QTest::newRow("dist title") << 2 << 1 << 1000.0 << 3724.0;
    // The start and end lines are long, so they get 4000 twips: 4224 - 2000 = 2224.
    QTest::newRow("dist start") << 2 << 2 << 4000.0 << 2224.0;
    QTest::newRow("dist end") << 2 << 3 << 4000.0 << 2224.0;
    QTest::newRow("moment number") << 3 << 0 << 1000.0 << 7180.0;
    QTest::newRow("moment title") << 3 << 1 << 1000.0 << 7180.0;
    // The moment's magnitude line is 1500 wide: 7680 - 750 = 6930.
    QTest::newRow("moment magnitude") << 3 << 2 << 1500.0 << 6930.0;
    QTest::newRow("moment location") << 3 << 3 << 1000.0 << 7180.0;
    QTest::newRow("support number") << 4 << 0 << 1000.0 << 12940.0;
    QTest::newRow("support title") << 4 << 1 << 2000.0 << 12440.0;
    QTest::newRow("support location") << 4 << 2 << 1000.0 << 12940.0;
    // This label has no fixed width to centre, so its left edge is set 650 twips left of the
    // anchor: 13440 - 650 = 12790.
    QTest::newRow("support reaction") << 4 << 3 << -1.0 << 12790.0; // sizes itself
}

void LabelsTest::widths_and_lefts()
{
    QFETCH(int, k);
    QFETCH(int, j);
    QFETCH(double, width);
    QFETCH(double, left);

    Harness h;
    beam* w = h.start();
    // The order of these four adds gives the feature numbers 1 to 4 that the k column refers to.
    add(w, [&] { return h.add_point(100, 240); });
    // The middle of 120 and 360 inches is 240, the point load's place, so both share the anchor at
    // 4224.
    add(w, [&] { return h.add_dist(120, 360, 2, 3); });
    add(w, [&] { return h.add_moment(500, 600); });
    add(w, [&] { return h.add_support(1200); });
    const QLabel* l = feature_label(*w, k, j);
    QVERIFY(l);
    QCOMPARE(label_left(l), left);
    if (width > 0) {
        QCOMPARE(label_width(l), width);
        QCOMPARE(label_height(l), 200.0);
    }
}

void LabelsTest::common_label_properties()
{
    Harness h;
    beam* w = h.start();
    add(w, [&] { return h.add_point(100, 240); });
    add(w, [&] { return h.add_support(0); });
    for (int k = 1; k <= 2; ++k)
        for (int j = 0; j < 4; ++j) {
            const QLabel* l = feature_label(*w, k, j);
            QVERIFY(l);
            QVERIFY(l->isVisible());
            QVERIFY(!l->autoFillBackground());
            // Just the "Feature n" line is bold and underlined; the three below it are plain.
            QCOMPARE(l->font().bold(), j == 0);
            QCOMPARE(l->font().underline(), j == 0);
            // Label 3 of the support is the reaction, which grows from a fixed left edge and is
            // therefore left out of the centring check.
            if (!(k == 2 && j == 3)) QVERIFY(l->alignment() & Qt::AlignHCenter);
        }
    QCOMPARE(feature_label(*w, 1, 0)->text(), QStringLiteral("Feature 1"));
    QCOMPARE(feature_label(*w, 2, 0)->text(), QStringLiteral("Feature 2"));
    // The reaction line exists from the start but stays blank until a text is set.
    QVERIFY(feature_label(*w, 2, 3)->text().isEmpty());
}

// Setting a text resizes the reaction label, and the left edge must not shift with the new width.
void LabelsTest::reaction_label_keeps_its_left_edge()
{
    Harness h;
    beam* w = h.start();
    add(w, [&] { return h.add_support(600); });
    QLabel* reaction = feature_label(*w, 1, 3);
    set_label_text(reaction, QStringLiteral("R=1250 lb., M=0 lb.-ft."));
    // The support is at 50 ft, which is 7680 twips, so the edge belongs at 7030.
    QCOMPARE(label_left(reaction), 7680.0 - 650);
    // The width depends on the font in use, so no exact number is expected.
    QVERIFY(label_width(reaction) > 0);
    QCOMPARE(reaction->text(), QStringLiteral("R=1250 lb., M=0 lb.-ft."));
}

// Rows hold a feature in internal units, the two unit tags it was typed with, and the three texts
// under its number. For a support the mag column carries the type instead of a unit, value1 is the
// location and value2 is the empty reaction.
void LabelsTest::captions_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("m1");
    QTest::addColumn<double>("m2");
    QTest::addColumn<QString>("mag_tag");
    QTest::addColumn<QString>("loc_tag");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value1");
    QTest::addColumn<QString>("value2");

    // Values in internal units (inches, lb, lb/in, lb-in; metres, N).
    auto row = [](const char* name, bool metric, const char* kind, double a, double b, double m1, double m2,
                  const char* mag, const char* loc, const char* title, const char* v1, const char* v2) {
        QTest::newRow(name) << metric << QString::fromLatin1(kind) << a << b << m1 << m2 << QString::fromLatin1(mag)
                            << QString::fromLatin1(loc) << QString::fromLatin1(title) << QString::fromLatin1(v1)
                            << QString::fromLatin1(v2);
    };
    // 2 lb/in times 12 is 24 lb/ft, and 36 and 108 inches are 3 and 9 feet.
    row("dist 24 lb/ft over 3 ft to 9 ft", false, "di", 36, 108, 2, 2, "pf", "ft", "Dist. Load",
        "start=24 lb./ft., 3 ft.", "end=24 lb./ft., 9 ft.");
    row("dist lb/in in inches", false, "di", 36, 108, 2, 3.5, "pi", "in", "Dist. Load", "start=2 lb./in., 36 in.",
        "end=3.5 lb./in., 108 in.");
    // The sign shows in the drawing, so the caption drops it: -1.5 becomes 1.5.
    row("dist upward shows magnitudes", false, "di", 12, 24, -1.5, -3, "pi", "in", "Dist. Load",
        "start=1.5 lb./in., 12 in.", "end=3 lb./in., 24 in.");
    row("point typed at 5 ft", false, "pt", 60, 0, 150, 0, "lb", "ft", "Point Load", "150 lb.", "x=5 ft.");
    row("point typed at 60 in", false, "pt", 60, 0, 150, 0, "lb", "in", "Point Load", "150 lb.", "x=60 in.");
    row("point upward shows magnitude", false, "pt", 60, 0, -250, 0, "lb", "ft", "Point Load", "250 lb.", "x=5 ft.");
    // 1.34 ft is held as 16.08 inches and must come back as 1.34. The load of 1234 lb is cut to
    // the three display figures, 1230.
    row("point at 1.34 ft", false, "pt", 1.34 * 12, 0, 1234, 0, "lb", "ft", "Point Load", "1230 lb.", "x=1.34 ft.");
    // 1200 lb-in divided by 12 is 100 lb-ft.
    row("moment in lb-ft", false, "mo", 600, 0, 1200, 0, "pf", "ft", "Moment", "100 lb.-ft.", "x=50 ft.");
    row("moment in lb-in at inches", false, "mo", 30, 0, -450, 0, "pi", "in", "Moment", "450 lb.-in.", "x=30 in.");
    // An empty location tag in English units is shown in feet: 120 inches become 10 ft.
    row("moment with empty location tag", false, "mo", 120, 0, 100, 0, "pi", "", "Moment", "100 lb.-in.",
        "x=10 ft.");
    row("simple support in feet", false, "su", 0, 0, 0, 0, "simp", "ft", "Simple Support", "x=0 ft.", "");
    row("cantilever with empty location tag", false, "su", 1200, 0, 0, 0, "cant", "", "Cantilever Support",
        "x=100 ft.", "");
    row("support in inches", false, "su", 30, 0, 0, 0, "simp", "in", "Simple Support", "x=30 in.", "");
    row("metric point in N", true, "pt", 2.5, 0, 100, 0, "N", "m", "Point Load", "100 N", "x=2.5 m");
    // 98.0665 N divided by 9.80665 gives back the 10 kg that was typed.
    row("metric point typed as 10 kg", true, "pt", 3, 0, 10 * kg, 0, "kg", "m", "Point Load", "10 kg", "x=3 m");
    row("metric dist in N/m", true, "di", 1, 4, 500, 250, "N", "m", "Dist. Load", "start=500 N/m, 1 m",
        "end=250 N/m, 4 m");
    row("metric dist typed in kg/m", true, "di", 1, 4, 20 * kg, -10 * kg, "kg", "m", "Dist. Load",
        "start=20 kg/m, 1 m", "end=10 kg/m, 4 m");
    row("metric moment in N-m", true, "mo", 5, 0, -1500, 0, "N", "m", "Moment", "1500 N-m", "x=5 m");
    row("metric moment typed in kg-m", true, "mo", 5, 0, 30 * kg, 0, "kg", "m", "Moment", "30 kg-m", "x=5 m");
    row("metric cantilever", true, "su", 0, 0, 0, 0, "cant", "m", "Cantilever Support", "x=0 m", "");
}

void LabelsTest::captions()
{
    QFETCH(bool, metric);
    QFETCH(QString, kind);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, m1);
    QFETCH(double, m2);
    QFETCH(QString, mag_tag);
    QFETCH(QString, loc_tag);

    Harness h;
    beam* w = metric ? start_metric(h) : h.start();
    QVERIFY(w);
    QCOMPARE(h.model->metric, metric);
    // Held in named arrays because the lambdas below pass raw pointers into them, which must stay
    // valid while the feature is added.
    const QByteArray mag = mag_tag.toLatin1();
    const QByteArray loc = loc_tag.toLatin1();
    if (kind == QLatin1String("pt"))
        add(w, [&] { return h.add_point(m1, a, loc.constData(), mag.constData()); });
    else if (kind == QLatin1String("di"))
        add(w, [&] { return h.add_dist(a, b, m1, m2, loc.constData(), mag.constData()); });
    else if (kind == QLatin1String("mo"))
        add(w, [&] { return h.add_moment(m1, a, loc.constData(), mag.constData()); });
    else
        add(w, [&] { return h.add_support(a, mag.constData(), loc.constData()); });

    QCOMPARE(feature_label(*w, 1, 0)->text(), QStringLiteral("Feature 1"));
    // QTEST compares with the current row's value in the named column, so the three text columns
    // need no QFETCH.
    QTEST(feature_label(*w, 1, 1)->text(), "title");
    QTEST(feature_label(*w, 1, 2)->text(), "value1");
    QTEST(feature_label(*w, 1, 3)->text(), "value2");
    // Re-captioning in the same units and figures writes the same texts.
    relabel_features(*w);
    // The second check guards against captions that convert an already converted value: a 24 lb/ft
    // line must not turn into 288 on the next pass.
    QTEST(feature_label(*w, 1, 2)->text(), "value1");
    QTEST(feature_label(*w, 1, 3)->text(), "value2");
}

// Changing the display figures rewrites the captions from the model's values, not from the rounded
// texts already shown.
void LabelsTest::relabel_after_sig_figs()
{
    Harness h;
    beam* w = h.start();
    add(w, [&] { return h.add_point(1234, 1.34 * 12); });
    // 1234 * 12 lb-in is 1234 lb-ft, so the moment rounds as the point load does.
    add(w, [&] { return h.add_moment(1234 * 12, 600, "ft", "pf"); });
    QCOMPARE(feature_label(*w, 1, 2)->text(), QStringLiteral("1230 lb."));
    QCOMPARE(feature_label(*w, 1, 3)->text(), QStringLiteral("x=1.34 ft."));
    QCOMPARE(feature_label(*w, 2, 2)->text(), QStringLiteral("1230 lb.-ft."));

    // The reply must be queued before the command is triggered, since the prompt is answered while
    // trigger runs.
    h.prompts.input_replies.push_back(QStringLiteral("2"));
    w->menu_item(QStringLiteral("significantfigs"))->trigger();
    QCOMPARE(feature_label(*w, 1, 2)->text(), QStringLiteral("1200 lb."));
    QCOMPARE(feature_label(*w, 1, 3)->text(), QStringLiteral("x=1.3 ft."));
    QCOMPARE(feature_label(*w, 2, 2)->text(), QStringLiteral("1200 lb.-ft."));
    // 50 ft needs no more than two figures, so this text is unchanged.
    QCOMPARE(feature_label(*w, 2, 3)->text(), QStringLiteral("x=50 ft."));
}

void LabelsTest::relabel_after_unit_conversion()
{
    Harness h;
    beam* w = h.start();
    add(w, [&] { return h.add_point(100, 60, "ft", "lb"); });
    add(w, [&] { return h.add_support(1200, "cant", ""); });

    w->menu_item(QStringLiteral("metricunits"))->trigger();
    // 100 lb is 444.8 N, shown with three figures as 445.
    QCOMPARE(feature_label(*w, 1, 2)->text(), QStringLiteral("445 N"));
    QCOMPARE(feature_label(*w, 1, 3)->text(), QStringLiteral("x=1.52 m"));
    // 1200 inches are 30.48 m, shown as 30.5. The support was added with an empty location tag and
    // still gets the metric unit.
    QCOMPARE(feature_label(*w, 2, 2)->text(), QStringLiteral("x=30.5 m"));

    // Back in English the tags are the base units: inches.
    w->menu_item(QStringLiteral("englishunits"))->trigger();
    QCOMPARE(feature_label(*w, 1, 2)->text(), QStringLiteral("100 lb."));
    // The load was typed in feet, but after the round trip it reads 60 in. and not 5 ft., because
    // converting replaces the tags.
    QCOMPARE(feature_label(*w, 1, 3)->text(), QStringLiteral("x=60 in."));
    QCOMPARE(feature_label(*w, 2, 2)->text(), QStringLiteral("x=1200 in."));
}

// Rewriting captions must blank the reactions, leave removed features blank and shift nothing. The
// six features cover the four kinds, with both the first and the last one removed.
void LabelsTest::relabel_empties_reactions_and_moves_nothing()
{
    Harness h;
    beam* w = h.start();
    add(w, [&] { return h.add_point(1000, 240); });
    add(w, [&] { return h.add_support(0); });
    add(w, [&] { return h.add_dist(240, 480, -3, -3); });
    add(w, [&] { return h.add_moment(2000, 600); });
    add(w, [&] { return h.add_support(1200, "cant"); });
    add(w, [&] { return h.add_support(960); });
    // Texts set by hand take the place of computed reactions, so no calculation has to run first.
    set_label_text(feature_label(*w, 2, 3), QStringLiteral("R=500 lb."));
    set_label_text(feature_label(*w, 5, 3), QStringLiteral("R=500 lb., M=0 lb.-ft."));

    for (const char* removed : {"1", "6"}) {
        h.prompts.input_replies.push_back(QString::fromLatin1(removed));
        w->menu_item(QStringLiteral("removefeature"))->trigger();
    }
    // Removal empties the labels but keeps them in place, so the numbers of the other features
    // still lead to their own labels.
    for (int j = 0; j < 4; ++j) {
        QVERIFY(feature_label(*w, 1, j)->text().isEmpty());
        QVERIFY(feature_label(*w, 6, j)->text().isEmpty());
    }

    // Filled feature by feature, four labels each, so label j of feature k is at (k - 1) * 4 + j.
    // Feature 3's value line, for example, is entry 10.
    QList<Place> before;
    for (int k = 1; k <= 6; ++k)
        for (int j = 0; j < 4; ++j) before << place_of(feature_label(*w, k, j));

    h.prompts.input_replies.push_back(QStringLiteral("4"));
    w->menu_item(QStringLiteral("significantfigs"))->trigger();
    QCOMPARE(h.model->display_sig_figs, int16_t(4));

    for (int k = 1; k <= 6; ++k)
        for (int j = 0; j < 4; ++j) {
            const Place now = place_of(feature_label(*w, k, j));
            const Place& was = before[(k - 1) * 4 + j];
            QCOMPARE(now.left, was.left);
            QCOMPARE(now.top, was.top);
            // Value lines may change with the number of figures, so their texts are compared just
            // for the two removed features, where they must stay blank.
            if (j < 2 || k == 1 || k == 6) QCOMPARE(now.text, was.text); // numbers, titles, removed blanks
        }
    QVERIFY(feature_label(*w, 2, 3)->text().isEmpty());
    QVERIFY(feature_label(*w, 5, 3)->text().isEmpty());
    QCOMPARE(feature_label(*w, 2, 2)->text(), QStringLiteral("x=0 ft."));
    QCOMPARE(feature_label(*w, 3, 2)->text(), QStringLiteral("start=3 lb./in., 20 ft."));
    QCOMPARE(feature_label(*w, 4, 2)->text(), QStringLiteral("2000 lb.-in."));
}

// The features already present set the scales to 100 for point loads, 10 for distributed loads and
// 200 for moments. Labels move when the new magnitude, taken without its sign, is above its own
// scale; an equal one moves nothing.
void LabelsTest::repositioning_by_new_feature_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("magnitude");
    QTest::addColumn<bool>("moves");

    QTest::newRow("point equal") << "pt" << 100.0 << false;
    QTest::newRow("point equal, upward") << "pt" << -100.0 << false;
    QTest::newRow("point smaller") << "pt" << 50.0 << false;
    QTest::newRow("point larger") << "pt" << 400.0 << true;
    QTest::newRow("point larger, upward") << "pt" << -400.0 << true;
    QTest::newRow("dist equal") << "di" << 10.0 << false;
    QTest::newRow("dist larger") << "di" << 40.0 << true;
    QTest::newRow("moment equal") << "mo" << -200.0 << false;
    QTest::newRow("moment larger") << "mo" << 800.0 << true;
    // A support has no magnitude and so cannot raise a scale.
    QTest::newRow("support") << "su" << 0.0 << false;
}

void LabelsTest::repositioning_by_new_feature()
{
    QFETCH(QString, kind);
    QFETCH(double, magnitude);
    QFETCH(bool, moves);

    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    add(w, [&] { return h.add_point(-100, 120); });
    add(w, [&] { return h.add_dist(240, 480, -10, -10); });
    add(w, [&] { return h.add_moment(200, 600); });
    add(w, [&] { return h.add_support(0); });
    QList<QList<double>> before;
    for (int k = 1; k <= 4; ++k) before << tops(w, k);

    // Move the beam's faces so that any repositioning shows.
    m.beam_top -= 300;
    // With both faces shifted by 300 twips, labels that are computed again land elsewhere, even
    // those whose own scale did not change.
    m.beam_bottom += 300;
    if (kind == QLatin1String("pt"))
        add(w, [&] { return h.add_point(magnitude, 960); });
    else if (kind == QLatin1String("di"))
        add(w, [&] { return h.add_dist(720, 960, magnitude, magnitude); });
    else if (kind == QLatin1String("mo"))
        add(w, [&] { return h.add_moment(magnitude, 960); });
    else
        add(w, [&] { return h.add_support(960); });

    // The beam's bottom face has moved here too, yet the support's labels keep their old tops.
    COMPARE_TOPS(tops(w, 4), before[3]); // supports never move
    if (!moves) {
        for (int k = 1; k <= 3; ++k) COMPARE_TOPS(tops(w, k), before[k - 1]);
        return;
    }
    const double T = m.beam_top;
    const double B = m.beam_bottom;
    // The length keeps the load's sign, so subtracting it from the bottom face moves the labels
    // down. With a new load of 400 it is 2214 * -100 / 400 = -553.5, and the top is 6388 + 553.5 +
    // 50 = 6991.5.
    const double point_len = m.arrow_length * -100.0 / m.point_mag_max;
    const double dist_len = -10.0 / m.dist_mag_max * m.arrow_length / 2.0;
    // A new moment of 800 shrinks the older arc to 1107 * 200 / 800 = 276.75 twips.
    const double r = m.arc_radius * 200.0 / m.moment_mag_max;
    COMPARE_TOPS(tops(w, 1), block(B - point_len + 50));
    COMPARE_TOPS(tops(w, 2), block(B - dist_len + 50));
    COMPARE_TOPS(tops(w, 3), block(T - r - 800));
}

// Labels are created when a feature's number is above the labelled count. Repeated drawing must
// therefore add no controls and keep the same label objects.
void LabelsTest::no_labels_when_n_not_above_labelled()
{
    Harness h;
    beam* w = h.start();
    add(w, [&] { return h.add_point(100, 240); });
    add(w, [&] { return h.add_support(0); });
    const int controls = w->control_count();
    // The pointer is kept to show later that the label was reused and not deleted and made again,
    // which the count alone would not reveal.
    QLabel* first = feature_label(*w, 1, 0);

    // Passes without a new feature, and a unit conversion's two passes.
    w->draw_beam(15);
    w->draw_beam(13);
    w->menu_item(QStringLiteral("redrawscreen"))->trigger();
    w->menu_item(QStringLiteral("metricunits"))->trigger();
    QCOMPARE(w->control_count(), controls);
    QCOMPARE(feature_label(*w, 1, 0), first);

    // Called directly with the number equal to the count and then below it; both calls must return
    // without touching the count or the controls.
    int16_t labelled = 1;
    label_point_load(*w, 1, labelled, 1);
    label_point_load(*w, 0, labelled, 1);
    QCOMPARE(labelled, int16_t(1));
    QCOMPARE(w->control_count(), controls);
}

// A removed load is recognised by zero magnitudes and a removed support by the location -1, since
// 0 is a valid place on the beam.
void LabelsTest::removed_slot_raises_labelled_only_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("point of 0") << "pt";
    QTest::newRow("dist of 0 and 0") << "di";
    QTest::newRow("moment of 0") << "mo";
    QTest::newRow("support at -1") << "su";
}

void LabelsTest::removed_slot_raises_labelled_only()
{
    QFETCH(QString, kind);
    Harness h;
    beam* w = h.start();
    Model& m = *h.model;
    // Slot 2 present, slot 1 removed, as a file reader meets them.
    int16_t labelled = 0;
    // The count is captured by reference because the label functions raise it. n is the number
    // within the kind and feat the number over all kinds; they agree here because just one kind is
    // present.
    auto call = [&](int16_t n, int16_t feat) {
        if (kind == QLatin1String("pt")) label_point_load(*w, n, labelled, feat);
        else if (kind == QLatin1String("di")) label_dist_load(*w, n, labelled, feat);
        else if (kind == QLatin1String("mo")) label_moment(*w, n, labelled, feat);
        else label_support(*w, n, labelled, feat);
    };
    // The features go straight into the model with no drawing pass between, so no labels exist
    // before the first call.
    if (kind == QLatin1String("pt")) {
        h.add_point(0, 240);
        h.add_point(100, 480);
    } else if (kind == QLatin1String("di")) {
        h.add_dist(0, 240, 0, 0);
        h.add_dist(240, 480, 5, 5);
    } else if (kind == QLatin1String("mo")) {
        h.add_moment(0, 240);
        h.add_moment(100, 480);
    } else {
        h.add_support(-1);
        h.add_support(480);
    }
    const int controls = w->control_count();
    // The removed slot counts as labelled although no control is made. Otherwise the count would
    // stay at 0 and fall behind the slot numbers.
    call(1, 1);
    QCOMPARE(labelled, int16_t(1));
    QCOMPARE(w->control_count(), controls);
    call(2, 2);
    QCOMPARE(labelled, int16_t(2));
    // Feature 1 has no labels, so these are feature 2's four.
    QLabel* number = w->label(m.label_base);
    // label_base is the index of the first label made at run time.
    QVERIFY(number);
    QCOMPARE(number->text(), QStringLiteral("Feature 2"));
}

// Fills the model to its limits to check that a feature's labels are still found by index, and
// that object names stay distinct when the numbers have two or three digits.
void LabelsTest::labels_to_capacity_keep_index_rule_and_distinct_names()
{
    Harness h;
    beam* w = h.start();
    // Growing magnitudes, so every add also moves the earlier labels.
    for (int i = 1; i <= max_point_loads; ++i) add(w, [&] { return h.add_point(10.0 * i, 12.0 * i); });
    // The two ends tie in magnitude with opposite signs, which also exercises the tie rule at each
    // step.
    for (int i = 1; i <= max_dist_loads; ++i) add(w, [&] { return h.add_dist(6.0 * i, 12.0 * i, -1.0 * i, i); });
    for (int i = 1; i <= max_moments; ++i) add(w, [&] { return h.add_moment(-5.0 * i, 12.0 * i); });
    for (int i = 1; i <= max_supports; ++i) add(w, [&] { return h.add_support(30.0 * i); });
    const Model& m = *h.model;
    QCOMPARE(int(m.feature_count), max_features);

    QStringList names;
    for (int k = 1; k <= max_features; ++k) {
        const QLabel* number = feature_label(*w, k, 0);
        QVERIFY(number);
        QCOMPARE(number->text(), QStringLiteral("Feature %1").arg(k));
        const QString title = feature_label(*w, k, 1)->text();
        // The kinds were added one after the other, so the title follows from the number: 1 to 50
        // are point loads, 51 to 100 distributed loads, 101 to 150 moments and the rest supports.
        const QString expected = k <= 50 ? QStringLiteral("Point Load")
            : k <= 100                   ? QStringLiteral("Dist. Load")
            : k <= 150                   ? QStringLiteral("Moment")
                                         : QStringLiteral("Simple Support");
        QCOMPARE(title, expected);
        for (int j = 0; j < 4; ++j) names << feature_label(*w, k, j)->objectName();
    }
    // A number past the last feature gives a null label, not one that belongs to something else.
    QVERIFY(!feature_label(*w, max_features + 1, 0));
    // Named from stem and number; the 21st load's value label and the
    // first load's second value label do not share a name.
    QCOMPARE(feature_label(*w, 12, 0)->objectName(), QStringLiteral("featlabel12"));
    QCOMPARE(feature_label(*w, 3, 1)->objectName(), QStringLiteral("loadtitle3"));
    QCOMPARE(feature_label(*w, 3, 2)->objectName(), QStringLiteral("loadlab3"));
    // Joining stems and numbers carelessly could make these two equal, for instance a stem ending
    // in 2 with number 1 against the plain stem with 21.
    QVERIFY(feature_label(*w, 21, 2)->objectName() != feature_label(*w, 1, 3)->objectName());
    // The set drops repeated names, so equal sizes mean that no name occurs twice.
    const QSet<QString> distinct(names.begin(), names.end());
    QCOMPARE(distinct.size(), names.size());
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LabelsTest)
#include "test_labels.moc"
