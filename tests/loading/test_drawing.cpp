// The Loading Screen's picture, read back from the recording canvas and
// checked against the drawing geometry of the 15360 x 11070 twip work area:
// beam from (1920, 5535) to (13440, 6088), arrows of 2214, arcs of 1107,
// on the start-up dialog's 100-foot (1200-inch) English beam.
#include <QtTest>
#include <cmath>
#include <optional>
#include <vector>

#include "loading/beam.h"
#include "loading/beam_drawing.h"
#include "loading/removal.h"
#include "model/model.h"
#include "support.h"

// Draws a model through the real beam window, takes the list of primitives the canvas recorded,
// and compares it in order with a list worked out here from plain geometry. The helpers at the top
// build that expected list, one group of primitives per feature, and record() and compare_ops()
// supply and check the actual one. A test fills the model through the Harness, runs a drawing pass
// (mode 13 to draw, 15 to erase) and skips the first three primitives, which belong to the empty
// beam. Some tests also look at pixels of the finished image. The metatype declaration lets
// vectors of doubles travel through the test tables.
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// Y grows downwards, so the top face has the smaller number and a length is subtracted to go up.
constexpr double top = 5535, bottom = 6088, left = 1920, right = 13440;
// The sizes given to the largest point load and the largest moment in a model. Smaller ones shrink
// in proportion, and distributed loads reach at most half the arrow length.
constexpr double arrow_length = 2214, arc_radius = 1107;
constexpr double yc = (top + bottom) / 2; // 5811.5
constexpr double length_in = 1200;
// The drawing's own pi; a fuller one would move every arc end a little.
constexpr double pi = 3.14159265;
// The primitives take single-precision twips.
constexpr double tol = 0.01;

const QColor black(0, 0, 0);
const QColor red(255, 0, 0);

// Position along the beam in inches to twips. The scale is 11520 / 1200 = 9.6 twips per inch, so
// 240 in lands on 1920 + 2304 = 4224.
double x_at(double p) { return left + (right - left) * p / length_in; }

// What one primitive should be; a fill style only where it matters.
struct Want {
    DrawOp::Kind kind;
    // A line runs from a to b and a box has them as corners. Circles and arcs keep their centre in
    // a, and b is then not compared.
    QPointF a, b;
    // Angles are in radians. The radius stays positive even for a negative moment, whose direction
    // shows in the angles instead.
    double radius = 0, start = 0, end = 0;
    QColor color = black;
    // Left empty, the fill style of the primitive is not checked at all.
    std::optional<FillStyle> fill;
};

Want line(QPointF a, QPointF b, QColor c = black) { return {DrawOp::Kind::line, a, b, 0, 0, 0, c, {}}; }

// Shaft from the tail down (or up) to the tip on face y0, then the open
// head: tip, right corner, left corner, tip.
void arrow(std::vector<Want>& w, double x, double y0, double len)
{
    // The sign of len carries through to the head. With len = -553.5 on the bottom face 6088, the
    // tail is at 6641.5 and h is -55.35, so the corners lie below the face at 6143.35 and the
    // first one drawn is the left one, not the right.
    const double h = len / 10;
    w.push_back(line({x, y0 - len}, {x, y0}));
    w.push_back(line({x, y0}, {x + h, y0 - h}));
    w.push_back(line({x + h, y0 - h}, {x - h, y0 - h}));
    w.push_back(line({x - h, y0 - h}, {x, y0}));
}

// Arc about (x, yc), counter-clockwise 225 -> 135 degrees for r > 0 and
// 45 -> 315 for r < 0, and the head at the arc's upper end.
void moment_arc(std::vector<Want>& w, double x, double r, QColor c)
{
    const double c45 = std::cos(pi / 4);
    // The two cases are mirror images with the gap on the left for r > 0 and on the right for r <
    // 0. Both are listed counter-clockwise, so the head sits at the end angle of the first and at
    // the start angle of the second.
    if (r > 0)
        w.push_back({DrawOp::Kind::arc, {x, yc}, {}, r, 5 * pi / 4, 3 * pi / 4, c, {}});
    else
        w.push_back({DrawOp::Kind::arc, {x, yc}, {}, -r, pi / 4, 7 * pi / 4, c, {}});
    // The sign of r picks the side, while fabs keeps the point above the centre line. For r = 1107
    // this is 782.8 twips left of x and at y = 5028.7; for r = -1107 it is the same height on the
    // right.
    const QPointF P(x - r * c45, yc - std::fabs(r) * c45);
    // Keeps the sign of r, so the head's sideways corner points inwards, towards the middle of the
    // arc, in both directions. The upward corner uses the absolute value.
    const double h = r / 10;
    w.push_back(line(P, P + QPointF(0, -std::fabs(h)), c));
    w.push_back(line(P + QPointF(0, -std::fabs(h)), P + QPointF(h, 0), c));
    w.push_back(line(P + QPointF(h, 0), P, c));
}

// Appends five primitives: the dot, the arc and the three lines of the head. The dot's radius is
// 553 / 10 = 55.3 whatever the size of the moment.
void moment(std::vector<Want>& w, double x, double r)
{
    // Solid dot a tenth of the beam's depth, then back to the cross-hatch.
    w.push_back({DrawOp::Kind::circle, {x, yc}, {}, (bottom - top) / 10, 0, 0, black, FillStyle::solid});
    moment_arc(w, x, r, black);
    // moment_arc() has just appended four entries, so the fourth from the end is the arc. Asking
    // for the hatch there proves that the solid fill of the dot was undone before the arc was
    // drawn. If moment_arc() gains or loses a primitive, this index must follow.
    w[w.size() - 4].fill = FillStyle::diagonal_cross;
}

// A triangle with its apex on the bottom face, drawn as left side, base, right side. A cantilever
// adds an arc of full positive radius in the support's colour, without a dot, and the same way
// round at either end of the beam.
void support(std::vector<Want>& w, double x, bool cantilever, QColor c = red)
{
    const double t = arrow_length / 2;
    // With t = 1107 the base is 553.5 twips to either side of x and 782.8 twips below the beam.
    const double drop = t / std::sqrt(2.0);
    w.push_back(line({x, bottom}, {x - t / 2, bottom + drop}, c));
    w.push_back(line({x - t / 2, bottom + drop}, {x + t / 2, bottom + drop}, c));
    w.push_back(line({x, bottom}, {x + t / 2, bottom + drop}, c));
    if (cantilever) moment_arc(w, x, arc_radius, c);
}

// The tolerance applies to x and y separately, which is enough to absorb the rounding of the
// coordinates to single precision.
bool close(QPointF a, QPointF b) { return std::fabs(a.x() - b.x()) <= tol && std::fabs(a.y() - b.y()) <= tol; }

QString text_of(QPointF p) { return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3); }

// Compares the primitives from index `from` on with the wanted ones, in
// order; the caller checks QTest::currentTestFailed().
void compare_ops(const std::vector<DrawOp>& got, size_t from, const std::vector<Want>& want)
{
    // The subtraction is unsigned: a recording shorter than `from` wraps to a huge count and fails
    // here, before anything is indexed. A failure in this function returns from this function
    // alone, so the calling test carries on unless it checks for it.
    QCOMPARE(got.size() - from, want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const DrawOp& g = got[from + i];
        const Want& w = want[i];
        auto why = [i](const QString& what, const QString& is, const QString& wanted) {
            // The three texts go in with a single arg() call, so a percent sign inside one of them
            // cannot be taken for the next placeholder.
            return QStringLiteral("primitive %1: %2 is %3, want %4").arg(i).arg(what, is, wanted).toLocal8Bit();
        };
        auto num = [](double v) { return QString::number(v, 'g', 15); };
        QVERIFY2(g.kind == w.kind, why("kind", num(int(g.kind)), num(int(w.kind))));
        QVERIFY2(close(g.a, w.a), why("a", text_of(g.a), text_of(w.a)));
        if (w.kind == DrawOp::Kind::line || w.kind == DrawOp::Kind::box)
            QVERIFY2(close(g.b, w.b), why("b", text_of(g.b), text_of(w.b)));
        if (w.kind == DrawOp::Kind::circle || w.kind == DrawOp::Kind::arc)
            QVERIFY2(std::fabs(g.radius - w.radius) <= tol, why("radius", num(g.radius), num(w.radius)));
        if (w.kind == DrawOp::Kind::arc) {
            // Angles get a far tighter limit than lengths, because both sides compute them in
            // double precision from the same short value of pi.
            QVERIFY2(std::fabs(g.start - w.start) <= 1e-12, why("start", num(g.start), num(w.start)));
            QVERIFY2(std::fabs(g.end - w.end) <= 1e-12, why("end", num(g.end), num(w.end)));
        }
        QVERIFY2(g.color == w.color, why("colour", g.color.name(), w.color.name()));
        // The fill colour must stay black in the erase pass too, where only the drawing colour
        // changes to the background.
        QVERIFY2(g.fill_color == black, why("fill colour", g.fill_color.name(), black.name()));
        if (w.fill) QVERIFY2(g.fill == *w.fill, why("fill style", num(int(g.fill)), num(int(*w.fill))));
    }
}

// Runs one pass and returns just what that pass drew. Earlier primitives are dropped first, and
// the list is copied before recording is switched off. The image is painted as well, so callers
// may look at the canvas image afterwards.
std::vector<DrawOp> record(beam* w, int mode)
{
    Canvas& c = w->canvas();
    c.set_recording(true);
    c.clear_ops();
    w->draw_beam(mode);
    std::vector<DrawOp> ops = c.ops();
    c.set_recording(false);
    return ops;
}

// Every pass starts with a clear, the beam rectangle and the length text.
constexpr size_t features_from = 3;

// The picture's pixel for a point in twips, or a neighbour of it: the
// pixel grid may put a one-pixel line on either side.
bool colored_near(const QImage& img, QPointF twips, const QColor& c)
{
    // One pixel is 15 twips, so the 15360 x 11070 area is 1024 x 738 pixels. The cast drops the
    // fraction, and the loops below then allow one pixel on either side. The colour must match
    // exactly.
    const int cx = static_cast<int>(twips.x() / 15), cy = static_cast<int>(twips.y() / 15);
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
            if (img.pixelColor(x, y) == c) return true;
    return false;
}

// One of each: point load, distributed load, moment, simple support and a
// cantilever, and the primitives a normal pass draws for it after the text.
struct Mixed {
    // The point load and the moment are the largest of their kind, being alone, so they are drawn
    // at full size. The order of the calls here is the order want() lists the pictures in.
    static void add(Harness& h)
    {
        h.add_point(100, 240);
        h.add_dist(480, 720, 5, 10);
        h.add_moment(-300, 600);
        h.add_support(0, "cant");
        h.add_support(960);
    }
    static std::vector<Want> want(bool erase, QColor bg)
    {
        // The order matters, since compare_ops() pairs the two lists by index.
        std::vector<Want> w;
        arrow(w, x_at(240), top, arrow_length);
        const double x1 = x_at(480), x2 = x_at(720);
        // The largest intensity, 10, gets 1107 twips and the 5 at the start gets 553.5, growing by
        // 138.375 per arrow. The arrows stand 576 twips apart, from 6528 to 8832.
        for (int k = 0; k <= 4; ++k) arrow(w, x1 + k * (x2 - x1) / 4, top, 553.5 + k * 553.5 / 4);
        w.push_back(line({x1, top - 553.5}, {x2, top - 1107}));
        moment(w, x_at(600), -arc_radius);
        support(w, x_at(0), true);
        support(w, x_at(960), false);
        // An erase pass draws the same shapes in the background colour. Fill styles are left
        // alone, so the dot is still expected to be solid.
        if (erase)
            for (Want& o : w) o.color = bg;
        return w;
    }
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot it is named after. Each test function builds its own Harness, so no model or window is
// carried from one row to the next.
class DrawingTest : public QObject {
    Q_OBJECT
private slots:
    void empty_model_draws_box_and_length_text();
    void length_text_data();
    void length_text();
    void point_loads_data();
    void point_loads();
    void dist_load_data();
    void dist_load();
    void moments_data();
    void moments();
    void supports_red_and_cantilever_arc_at_both_ends();
    void removed_feature_draws_nothing_data();
    void removed_feature_draws_nothing();
    void pass_colours_data();
    void pass_colours();
    void erase_then_normal_reproduces_picture();
    void picture_reaches_the_image();
};

void DrawingTest::empty_model_draws_box_and_length_text()
{
    Harness h;
    beam* w = h.start();
    QVERIFY(w);
    // The geometry is checked first: the constants at the top of the file are correct only for
    // these values, and the other tests rest on them.
    const Model& m = *h.model;
    QCOMPARE(m.beam_top, 5535);
    QCOMPARE(m.beam_bottom, 6088);
    QCOMPARE(m.beam_left, 1920);
    QCOMPARE(m.beam_right, 13440);
    QCOMPARE(m.arrow_length, 2214);
    QCOMPARE(m.arc_radius, 1107);

    const std::vector<DrawOp> ops = record(w, 13);
    // With no features a pass is exactly these three primitives, which is what features_from
    // counts.
    QCOMPARE(ops.size(), size_t(3));
    QCOMPARE(ops[0].kind, DrawOp::Kind::clear);

    const DrawOp& box = ops[1];
    QCOMPARE(box.kind, DrawOp::Kind::box);
    QCOMPARE(box.a, QPointF(left, top));
    QCOMPARE(box.b, QPointF(right, bottom));
    QCOMPARE(box.color, black);
    QCOMPARE(box.fill, FillStyle::diagonal_cross);
    QCOMPARE(box.fill_color, black);

    // In numbers, the text goes to x = 7680 - 1024 = 6656 and y = 11070 - 1383.75 = 9686.25.
    const DrawOp& text = ops[2];
    QCOMPARE(text.kind, DrawOp::Kind::text);
    QCOMPARE(text.text, QStringLiteral("Beam Length is 100 ft."));
    // ((left + right)/2 - W/15, H - H/8)
    QCOMPARE(text.a, QPointF(7680 - 1024, 11070 - 1383.75));
    QCOMPARE(text.font_family, QStringLiteral("arial"));
    QCOMPARE(text.font_points, 14.0);
    QVERIFY(text.font_bold);
    QCOMPARE(text.color, black);
}

// The length is given as the model stores it: inches for an English beam and metres for a metric
// one. The text keeps three significant figures, so 1234 in is 102.83 ft and shows as 103, while
// in inches it shows as 1230.
void DrawingTest::length_text_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("inch_display");
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("text");

    QTest::newRow("feet") << false << false << 1200.0 << QStringLiteral("Beam Length is 100 ft.");
    QTest::newRow("feet to 3 figures") << false << false << 1234.0 << QStringLiteral("Beam Length is 103 ft.");
    QTest::newRow("inches") << false << true << 1200.0 << QStringLiteral("Beam Length is 1200 in.");
    QTest::newRow("inches to 3 figures") << false << true << 1234.0 << QStringLiteral("Beam Length is 1230 in.");
    QTest::newRow("metres") << true << false << 30.0 << QStringLiteral("Beam Length is 30 m.");
    QTest::newRow("metres to 3 figures") << true << false << 12.345 << QStringLiteral("Beam Length is 12.3 m.");
    QTest::newRow("metric ignores inch display") << true << true << 30.0 << QStringLiteral("Beam Length is 30 m.");
}

void DrawingTest::length_text()
{
    QFETCH(bool, metric);
    QFETCH(bool, inch_display);
    QFETCH(double, length);
    QFETCH(QString, text);

    Harness h;
    beam* w = h.start();
    // The erase pass runs while the model still holds the old values, because a pass draws
    // whatever the model holds at that moment.
    w->draw_beam(15);
    h.model->metric = metric;
    h.model->inch_display = inch_display;
    h.model->beam_length = length;
    const std::vector<DrawOp> ops = record(w, 13);
    QCOMPARE(ops.size(), size_t(3));
    QCOMPARE(ops[2].text, text);
}

void DrawingTest::point_loads_data()
{
    using V = std::vector<double>;
    QTest::addColumn<V>("mags");
    QTest::addColumn<V>("locs");
    QTest::addColumn<V>("faces");
    QTest::addColumn<V>("lengths");

    // Lengths are the share of the largest magnitude, with its sign: 50 / 100 gives 1107 and -25 /
    // 100 gives -553.5. A negative load points up, so its tip is on the bottom face.
    QTest::newRow("100 and 50 down, 25 up")
        << V{100, 50, -25} << V{240, 600, 960} << V{top, top, bottom}
        << V{arrow_length, arrow_length / 2, -arrow_length / 4};
    // The largest is chosen by absolute value, so -200 sets the scale and 100 gets half the
    // length. The locations 0 and 1200 test the very ends, x = 1920 and 13440.
    QTest::newRow("largest upward, at the ends")
        << V{-200, 100} << V{0, 1200} << V{bottom, top} << V{-arrow_length, arrow_length / 2};
}

void DrawingTest::point_loads()
{
    QFETCH(std::vector<double>, mags);
    QFETCH(std::vector<double>, locs);
    QFETCH(std::vector<double>, faces);
    QFETCH(std::vector<double>, lengths);

    Harness h;
    beam* w = h.start();
    w->draw_beam(15);
    // The loads are all in the model before the recorded pass, as the length of one depends on the
    // largest of them.
    for (size_t i = 0; i < mags.size(); ++i) h.add_point(mags[i], locs[i]);
    const std::vector<DrawOp> ops = record(w, 13);

    std::vector<Want> want;
    for (size_t i = 0; i < mags.size(); ++i) arrow(want, x_at(locs[i]), faces[i], lengths[i]);
    compare_ops(ops, features_from, want);
}

void DrawingTest::dist_load_data()
{
    QTest::addColumn<double>("w1");
    QTest::addColumn<double>("w2");
    QTest::addColumn<double>("face");
    QTest::addColumn<double>("L1");
    QTest::addColumn<double>("L2");

    // The end with the greater absolute intensity gets this length, 1107 twips, and the other end
    // its share of it.
    const double half = arrow_length / 2;
    QTest::newRow("uniform, the largest") << 10.0 << 10.0 << top << half << half;
    // The end value is larger in size and negative, so the whole load sits on the bottom face. The
    // lengths run 553.5, 138.375, -276.75, -691.875, -1107, changing sign part of the way along.
    QTest::newRow("10 to -20: end decides, bottom") << 10.0 << -20.0 << bottom << half / 2 << -half;
    // When both ends are equally large, the sign of the second one picks the face. This row and
    // the next swap the signs to show it is not simply the positive or the negative end that wins.
    QTest::newRow("-20 to 20: tie to the end, top") << -20.0 << 20.0 << top << -half << half;
    QTest::newRow("20 to -20: tie to the end, bottom") << 20.0 << -20.0 << bottom << half << -half;
    QTest::newRow("-10 to 5: start decides, bottom") << -10.0 << 5.0 << bottom << -half << half / 2;
}

void DrawingTest::dist_load()
{
    QFETCH(double, w1);
    QFETCH(double, w2);
    QFETCH(double, face);
    QFETCH(double, L1);
    QFETCH(double, L2);

    Harness h;
    beam* w = h.start();
    w->draw_beam(15);
    h.add_dist(240, 720, w1, w2);
    const std::vector<DrawOp> ops = record(w, 13);

    // Five arrows at the start, quarter points, middle and end, lengths
    // linear from L1 to L2, all on one face; then the tail line.
    const double x1 = x_at(240), x2 = x_at(720);
    std::vector<Want> want;
    for (int k = 0; k <= 4; ++k) arrow(want, x1 + k * (x2 - x1) / 4, face, L1 + k * (L2 - L1) / 4);
    // The tail line joins the outer ends of the first and last arrows. For 10 to -20 on the bottom
    // face it goes from y = 6088 - 553.5 = 5534.5 to 6088 + 1107 = 7195, crossing the face on its
    // way.
    want.push_back(line({x1, face - L1}, {x2, face - L2}));
    compare_ops(ops, features_from, want);
}

void DrawingTest::moments_data()
{
    using V = std::vector<double>;
    QTest::addColumn<V>("mags");
    QTest::addColumn<V>("radii");

    // The radius is the moment's share of the largest absolute moment times 1107, with its sign:
    // -250 / 500 gives -553.5.
    QTest::newRow("positive largest, negative half") << V{500, -250} << V{arc_radius, -arc_radius / 2};
    QTest::newRow("negative largest, positive quarter") << V{-400, 100} << V{-arc_radius, arc_radius / 4};
}

void DrawingTest::moments()
{
    QFETCH(std::vector<double>, mags);
    QFETCH(std::vector<double>, radii);

    Harness h;
    beam* w = h.start();
    w->draw_beam(15);
    // Two places, x = 5376 and 9984, so a row can hold at most two moments.
    const double locs[] = {360, 840};
    for (size_t i = 0; i < mags.size(); ++i) h.add_moment(mags[i], locs[i]);
    const std::vector<DrawOp> ops = record(w, 13);

    std::vector<Want> want;
    for (size_t i = 0; i < mags.size(); ++i) moment(want, x_at(locs[i]), radii[i]);
    compare_ops(ops, features_from, want);
    // The second moment's dot must not leave the canvas set to solid either, or the next beam
    // rectangle would be filled in.
    QCOMPARE(w->canvas().fill_style(), FillStyle::diagonal_cross);
}

void DrawingTest::supports_red_and_cantilever_arc_at_both_ends()
{
    Harness h;
    beam* w = h.start();
    w->draw_beam(15);
    h.add_support(0, "cant");
    h.add_support(600);
    h.add_support(1200, "cant");
    const std::vector<DrawOp> ops = record(w, 13);

    std::vector<Want> want;
    // The arc is not mirrored at the right end: both cantilevers expect the same positive radius.
    support(want, left, true);
    support(want, x_at(600), false);
    support(want, right, true);
    compare_ops(ops, features_from, want);
}

void DrawingTest::removed_feature_draws_nothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("point load") << QStringLiteral("pt");
    QTest::newRow("distributed load") << QStringLiteral("di");
    QTest::newRow("moment") << QStringLiteral("mo");
    QTest::newRow("simple support") << QStringLiteral("su");
    QTest::newRow("cantilever") << QStringLiteral("cant");
}

void DrawingTest::removed_feature_draws_nothing()
{
    QFETCH(QString, kind);

    Harness h;
    beam* w = h.start();
    w->draw_beam(13);
    // The picture to get back to, taken before there is a feature. The copy keeps its pixels while
    // the canvas is painted over.
    const QImage empty = w->canvas().image();

    w->draw_beam(15);
    if (kind == QLatin1String("pt")) h.add_point(100, 600);
    if (kind == QLatin1String("di")) h.add_dist(240, 720, 10, 20);
    if (kind == QLatin1String("mo")) h.add_moment(500, 600);
    if (kind == QLatin1String("su")) h.add_support(600);
    if (kind == QLatin1String("cant")) h.add_support(1200, "cant");
    w->draw_beam(13);
    // Makes sure the feature did show, as the comparison at the end would otherwise pass for a
    // feature that was not drawn in the first place.
    QVERIFY(w->canvas().image() != empty);

    // The feature just added is the model's sole one, so its number is 1.
    remove_feature(*w, 1);
    const std::vector<DrawOp> ops = record(w, 13);
    // At most degenerate segments, which leave no mark.
    for (size_t i = features_from; i < ops.size(); ++i) {
        QCOMPARE(ops[i].kind, DrawOp::Kind::line);
        QCOMPARE(ops[i].a, ops[i].b);
    }
    QCOMPARE(w->canvas().image(), empty);
}

void DrawingTest::pass_colours_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("erase");
    QTest::newRow("normal 13") << 13 << false;
    QTest::newRow("erase 15") << 15 << true;
    // Mode 15 is the special case; other values fall back to the normal colours, and 14 stands for
    // them.
    QTest::newRow("any other mode is normal") << 14 << false;
}

void DrawingTest::pass_colours()
{
    QFETCH(int, mode);
    QFETCH(bool, erase);

    Harness h;
    beam* w = h.start();
    w->draw_beam(15);
    Mixed::add(h);
    w->draw_beam(13);
    const QColor bg = w->canvas().background();
    // If the background were black or red, the erase rows could not tell an erased primitive from
    // a drawn one.
    QVERIFY(bg != black && bg != red);

    const std::vector<DrawOp> ops = record(w, mode);
    QVERIFY(ops.size() >= features_from);
    // The rectangle is black in both passes; the text follows the pass.
    QCOMPARE(ops[1].kind, DrawOp::Kind::box);
    QCOMPARE(ops[1].color, black);
    QCOMPARE(ops[1].fill, FillStyle::diagonal_cross);
    QCOMPARE(ops[2].kind, DrawOp::Kind::text);
    QCOMPARE(ops[2].color, erase ? bg : black);
    compare_ops(ops, features_from, Mixed::want(erase, bg));
    // A failed check inside compare_ops() does not end this test, so it has to be asked for here.
    if (QTest::currentTestFailed()) return;

    // Whatever the pass, it leaves black and red behind it, and the
    // window's font as it was (bold as the length text set it).
    QCOMPARE(w->canvas().draw_color(), black);
    // Red is the low byte in the model's colour number, so 0x0000FF is the same red as QColor(255,
    // 0, 0).
    QCOMPARE(h.model->support_color, 0x0000FFu);
    QCOMPARE(w->canvas().fill_style(), FillStyle::diagonal_cross);
    QCOMPARE(w->canvas().font_family(), QString());
    // The length text was drawn at 14 points, so finding 8 shows that the pass put the size back.
    QCOMPARE(w->canvas().font_points(), 8.0);
}

void DrawingTest::erase_then_normal_reproduces_picture()
{
    Harness h;
    beam* w = h.start();
    w->draw_beam(15);
    Mixed::add(h);
    const std::vector<DrawOp> before = record(w, 13);
    const QImage picture = w->canvas().image();

    // The result is not needed: the erase pass matters for the state it may leave behind, which
    // would show up in the next pass.
    record(w, 15);
    const std::vector<DrawOp> after = record(w, 13);
    // The sizes must agree before the loop, which indexes both lists with one counter.
    QCOMPARE(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const DrawOp &a = after[i], &b = before[i];
        // Uses plain equality without tol, as both lists come from the same code and the same
        // model.
        QVERIFY2(a.kind == b.kind && a.a == b.a && a.b == b.b && a.radius == b.radius && a.start == b.start
                     && a.end == b.end && a.text == b.text && a.color == b.color && a.fill_color == b.fill_color
                     && a.fill == b.fill && a.font_family == b.font_family && a.font_points == b.font_points
                     && a.font_bold == b.font_bold,
                 qPrintable(QStringLiteral("primitive %1 differs").arg(i)));
    }
    QCOMPARE(w->canvas().image(), picture);
}

void DrawingTest::picture_reaches_the_image()
{
    Harness h;
    beam* w = h.start();
    w->draw_beam(15);
    h.add_point(100, 600);
    h.add_support(240);
    w->draw_beam(13);

    // Half-way down the shaft, and the middle of the support's base.
    const QPointF shaft(x_at(600), top - arrow_length / 2);
    // The base is 782.8 twips below the face, at y = 6870.8, which is pixel (281, 458).
    const QPointF base(x_at(240), bottom + arrow_length / 2 / std::sqrt(2.0));
    const QColor bg = w->canvas().background();
    QVERIFY(colored_near(w->canvas().image(), shaft, black));
    QVERIFY(colored_near(w->canvas().image(), base, red));

    // The window shows that image.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QImage shown = w->surface()->grab().toImage();
    QVERIFY(colored_near(shown, shaft, black));
    QVERIFY(colored_near(shown, base, red));

    w->draw_beam(15);
    // After the erase pass the marks must be gone from the image and not just from the model's
    // list. The background check at the end rules out a third colour.
    QVERIFY(!colored_near(w->canvas().image(), shaft, black));
    QVERIFY(!colored_near(w->canvas().image(), base, red));
    QVERIFY(colored_near(w->canvas().image(), base, bg));
}

QTEST_MAIN(DrawingTest)
#include "test_drawing.moc"
