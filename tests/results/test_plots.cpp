// The three diagrams of the Calculations Screen, read from the canvas
// record: grid, value and position labels, titles, and the curve in its
// two modes. The 15360 x 11070 work area gives beam_left 1920,
// beam_right 13440 and a half-height of 1107, so the grid lines fall on
// whole twips.
#include <QtTest>

#include <QAction>
#include <cmath>
#include <functional>
#include <limits>

#include "loading/beam.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "results/momdisplay.h"
#include "results/plots.h"
#include "support.h"

namespace {

// The harness with its Calculations Screen closed first: the screen keeps
// a reference to the harness's context.
struct Session : Harness {
    ~Session() { delete ctx.calc_window; }
};

constexpr double W = 15360, H = 11070;
constexpr double left = 1920, right = 13440, half = 1107;
const QColor blue(0, 0, 200);

enum Band { moment_band, stress_band, deflection_band };

struct BandInfo {
    void (*plot)(AppContext&);
    double y0;
    const char* title;
    double title_offset;
};

// y0 = H/6, 2.75 H/6, 4.5 H/6 to the whole twip (8302.5 goes to 8302).
BandInfo band_info(int b)
{
    switch (b) {
    case moment_band: return {plot_moment, 1845, "MOMENT", W / 28};
    case stress_band: return {plot_stress, 5074, "BENDING STRESS", W / 18};
    default: return {plot_deflection, 8302, "DEFLECTION", W / 22};
    }
}

void add(beam* w, const std::function<void()>& append)
{
    w->draw_beam(15);
    append();
    w->draw_beam(13);
}

// A 100 ft steel-like beam on two simple supports; `load` places the loads.
beam* supported_beam(Harness& h, float resolution, const std::function<void(Harness&)>& load)
{
    beam* w = h.start();
    Model& m = *h.model;
    m.moment_of_inertia = 100.0f;
    m.modulus_of_elasticity = 30e6f;
    m.fiber_distance = 5.0f;
    m.resolution = resolution;
    add(w, [&] { h.add_support(0); });
    add(w, [&] { h.add_support(1200); });
    add(w, [&] { load(h); });
    return w;
}

// 1000 lb at mid-span: M(x) = 500 min(x, L - x) lb-in, 300000 at the middle.
void centre_load(Harness& h) { h.add_point(1000, 600); }

bool run(Harness& h, beam* w)
{
    w->menu_item(QStringLiteral("runcalc"))->trigger();
    return h.ctx.calc_window != nullptr;
}

std::vector<DrawOp> record(Harness& h, void (*plot)(AppContext&))
{
    Canvas& c = h.ctx.calc_window->canvas();
    c.clear_ops();
    c.set_recording(true);
    plot(h.ctx);
    c.set_recording(false);
    std::vector<DrawOp> ops = c.ops();
    c.clear_ops();
    return ops;
}

std::vector<const DrawOp*> of_kind(const std::vector<DrawOp>& ops, DrawOp::Kind kind)
{
    std::vector<const DrawOp*> out;
    for (const DrawOp& o : ops)
        if (o.kind == kind) out.push_back(&o);
    return out;
}

// Canvas points are handed over in single precision.
double f(double v) { return static_cast<float>(v); }

// The seven value labels (top to bottom) and the seven position labels
// (left to right), in the order they are drawn.
void split_labels(const std::vector<DrawOp>& ops, QStringList& values, QStringList& positions,
                  std::vector<const DrawOp*>* value_ops = nullptr)
{
    bool value = true;
    for (const DrawOp* o : of_kind(ops, DrawOp::Kind::text)) {
        if (o->color != blue) continue;
        if (value) {
            values << o->text;
            if (value_ops) value_ops->push_back(o);
        } else {
            positions << o->text;
        }
        value = !value;
    }
}

double& maximum_of(Model& m, int b)
{
    switch (b) {
    case moment_band: return m.max_bending_moment;
    case stress_band: return m.max_bending_stress;
    default: return m.max_deflection_ei;
    }
}

const std::vector<double>& values_of(const Model& m, int b)
{
    switch (b) {
    case moment_band: return m.bending_moment;
    case stress_band: return m.bending_stress;
    default: return m.deflection_ei;
    }
}


// What a curve drawn from its segments (twips) must look like on a white
// image, as the first fault found, or an empty text:
// - every black pixel lies within the pen's reach of a segment with finite
//   ends: no stray marks (except where a segment runs far off the image);
// - every finite segment end on the image has a black pixel within that
//   reach: no part of the curve is lost;
// - thin vertical lines (the hatching) mark in each column exactly the rows
//   their spans cover, from the row of the upper end to that of the lower.
// The reach is the pen width and a pixel for rounding.
QString curve_faults(const QImage& image, const std::vector<QLineF>& twips, int width)
{
    const int cols = image.width(), rows = image.height();
    const int reach = width + 1;
    const QRgb black = QColor(Qt::black).rgba();
    auto is_black = [&](int c, int r) { return image.pixel(c, r) == black; };
    auto finite = [](const QLineF& l) {
        return std::isfinite(l.x1()) && std::isfinite(l.y1()) && std::isfinite(l.x2()) && std::isfinite(l.y2());
    };
    std::vector<QLineF> lines;
    for (const QLineF& l : twips)
        if (finite(l)) lines.emplace_back(l.p1() / 15.0, l.p2() / 15.0);

    // Per column, the rows the segments reach within `reach` columns of it.
    // The painter places a segment with an end far off the image only
    // roughly: anything goes in the columns it crosses.
    auto far = [](const QLineF& l) {
        return std::max({std::fabs(l.x1()), std::fabs(l.y1()), std::fabs(l.x2()), std::fabs(l.y2())}) > 1e6;
    };
    constexpr double none = std::numeric_limits<double>::infinity();
    std::vector<double> lo(static_cast<size_t>(cols), none), hi(static_cast<size_t>(cols), -none);
    auto clamp_col = [&](double x) { return static_cast<int>(std::clamp(std::floor(x), -1.0, double(cols))); };
    for (const QLineF& l : lines) {
        const double xa = std::min(l.x1(), l.x2()), xb = std::max(l.x1(), l.x2());
        for (int c = std::max(0, clamp_col(xa) - reach); c <= std::min(cols - 1, clamp_col(xb) + reach); ++c) {
            double ya = l.y1(), yb = l.y2();
            if (far(l)) {
                ya = -none;
                yb = none;
            } else if (xb > xa) {
                const double from = std::max(xa, double(c - reach)), to = std::min(xb, double(c + 1 + reach));
                auto y_at = [&](double x) { return l.y1() + (l.y2() - l.y1()) * ((x - l.x1()) / (l.x2() - l.x1())); };
                ya = y_at(from);
                yb = y_at(to);
            }
            lo[static_cast<size_t>(c)] = std::min({lo[static_cast<size_t>(c)], ya, yb});
            hi[static_cast<size_t>(c)] = std::max({hi[static_cast<size_t>(c)], ya, yb});
        }
    }
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            if (is_black(c, r) && !(r + 1 >= lo[static_cast<size_t>(c)] - reach && r <= hi[static_cast<size_t>(c)] + reach))
                return QStringLiteral("stray mark at column %1, row %2").arg(c).arg(r);

    for (const QLineF& l : lines)
        for (const QPointF& p : {l.p1(), l.p2()}) {
            if (!(p.x() >= 0 && p.x() < cols && p.y() >= 0 && p.y() < rows)) continue;
            const int c = static_cast<int>(p.x()), r = static_cast<int>(p.y());
            bool found = false;
            for (int i = std::max(0, c - reach); i <= std::min(cols - 1, c + reach) && !found; ++i)
                for (int j = std::max(0, r - reach); j <= std::min(rows - 1, r + reach) && !found; ++j)
                    found = is_black(i, j);
            if (!found) return QStringLiteral("nothing drawn near (%1, %2)").arg(p.x()).arg(p.y());
        }

    const bool vertical = std::all_of(twips.begin(), twips.end(), [](const QLineF& l) { return l.x1() == l.x2(); });
    if (width <= 1 && vertical) {
        std::vector<std::vector<bool>> covered(static_cast<size_t>(cols), std::vector<bool>(static_cast<size_t>(rows)));
        for (const QLineF& l : lines) {
            const double x = l.x1(), ya = std::min(l.y1(), l.y2()), yb = std::max(l.y1(), l.y2());
            if (!(x >= 0 && x < cols) || !(yb >= 0 && ya < rows)) continue;
            const int top = static_cast<int>(std::max(0.0, std::floor(ya)));
            const int bottom = static_cast<int>(std::min(rows - 1.0, std::floor(yb)));
            for (int r = top; r <= bottom; ++r) covered[static_cast<size_t>(x)][static_cast<size_t>(r)] = true;
        }
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r)
                if (is_black(c, r) != covered[static_cast<size_t>(c)][static_cast<size_t>(r)])
                    return QStringLiteral("column %1, row %2 should be %3").arg(c).arg(r).arg(is_black(c, r) ? "white" : "black");
    }
    return {};
}

// The curve's points drawn by one batch call, on a blank canvas of the
// Calculations Screen's size.
QImage batch_curve(QSize size, const QColor& background, const std::vector<QPointF>& points, double base, bool outline,
                   std::vector<QLineF>* recorded)
{
    Canvas c;
    c.set_background(background);
    c.resize_pixels(size.width(), size.height());
    c.set_draw_width(outline ? 2 : 1);
    c.set_recording(true);
    if (outline) c.polyline(points);
    else c.hatching(points, base);
    if (recorded) *recorded = c.ops().front().segments;
    return c.image();
}

} // namespace

class PlotsTest : public QObject {
    Q_OBJECT
private slots:
    void grid_data();
    void grid();
    void value_labels_data();
    void value_labels();
    void value_labels_keep_clear_of_the_band();
    void position_labels_data();
    void position_labels();
    void title_data();
    void title();
    void curve_sides_data();
    void curve_sides();
    void hatching_data();
    void hatching();
    void outline_data();
    void outline();
    void curve_on_the_image_data();
    void curve_on_the_image();
    void zero_maximum_draws_no_curve();
    void loading_screen_changes_after_a_run_data();
    void loading_screen_changes_after_a_run();
    void finest_grid_is_one_batch();
    void batch_curve_draws_its_segments_data();
    void batch_curve_draws_its_segments();
};

void PlotsTest::grid_data()
{
    QTest::addColumn<int>("band");
    QTest::newRow("moment") << int(moment_band);
    QTest::newRow("stress") << int(stress_band);
    QTest::newRow("deflection") << int(deflection_band);
}

void PlotsTest::grid()
{
    QFETCH(int, band);
    const BandInfo b = band_info(band);
    Session h;
    beam* w = supported_beam(h, 12, centre_load);
    QVERIFY(run(h, w));
    const std::vector<DrawOp> ops = record(h, b.plot);

    // Drawn over what the screen shows: nothing is cleared first, and the
    // first stroke is the black axis.
    for (const DrawOp& o : ops) QVERIFY(o.kind != DrawOp::Kind::clear && o.kind != DrawOp::Kind::box);
    QVERIFY(!ops.empty());
    QCOMPARE(ops.front().kind, DrawOp::Kind::line);
    QCOMPARE(ops.front().color, QColor(Qt::black));
    QCOMPARE(ops.front().a, QPointF(left, b.y0));
    QCOMPARE(ops.front().b, QPointF(right, b.y0));

    // Each round: a horizontal line right to left at y0 + k h/3, then a
    // vertical one at beam_left + (k + 3) w/6 across the band.
    std::vector<QLineF> expected;
    for (int k = -3; k <= 3; ++k) {
        const double yk = b.y0 + k * half / 3;
        expected.emplace_back(QPointF(right, yk), QPointF(left, yk));
        const double xk = left + (k + 3) * (right - left) / 6;
        expected.emplace_back(QPointF(xk, b.y0 - half), QPointF(xk, b.y0 + half));
    }
    std::vector<QLineF> drawn;
    for (const DrawOp* o : of_kind(ops, DrawOp::Kind::line))
        if (o->color == blue) {
            drawn.emplace_back(o->a, o->b);
            QCOMPARE(o->width, 1);
        }
    QCOMPARE(drawn, expected);
}

void PlotsTest::value_labels_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QStringList>("labels");

    auto list = [](std::initializer_list<const char*> texts, const char* unit) {
        QStringList out;
        for (const char* t : texts) out << QString::fromLatin1(t) + QString::fromLatin1(unit);
        return out;
    };
    const int mo = moment_band, st = stress_band, de = deflection_band;
    QTest::newRow("moment 999 lb-in") << mo << false << 999.0
                                      << list({"999", "666", "333", "0", "-333", "-666", "-999"}, " lb.-in.");
    QTest::newRow("moment 1000 lb-in in lb-ft")
        << mo << false << 1000.0 << list({"83.3", "55.6", "27.8", "0", "-27.8", "-55.6", "-83.3"}, " lb.-ft.");
    // The scale is the magnitude: a hogging maximum still labels the top +M.
    QTest::newRow("moment -1000 lb-in")
        << mo << false << -1000.0 << list({"83.3", "55.6", "27.8", "0", "-27.8", "-55.6", "-83.3"}, " lb.-ft.");
    QTest::newRow("moment metric") << mo << true << 1500.0
                                   << list({"1500", "1000", "500", "0", "-500", "-1000", "-1500"}, " N-m");
    QTest::newRow("stress 999 Pa") << st << true << 999.0
                                   << list({"999", "666", "333", "0", "-333", "-666", "-999"}, " Pa");
    QTest::newRow("stress 1000 Pa in kPa")
        << st << true << 1000.0 << list({"1", "0.667", "0.333", "0", "-0.333", "-0.667", "-1"}, " kPa");
    QTest::newRow("stress 999999 Pa in kPa")
        << st << true << 999999.0 << list({"1000", "667", "333", "0", "-333", "-667", "-1000"}, " kPa");
    QTest::newRow("stress 1e6 Pa in MPa")
        << st << true << 1e6 << list({"1", "0.667", "0.333", "0", "-0.333", "-0.667", "-1"}, " MPa");
    QTest::newRow("stress 9999 psi") << st << false << 9999.0
                                     << list({"10000", "6670", "3330", "0", "-3330", "-6670", "-10000"}, " psi");
    QTest::newRow("stress 10000 psi in ksi")
        << st << false << 10000.0 << list({"10", "6.67", "3.33", "0", "-3.33", "-6.67", "-10"}, " ksi");
    // E I = 3e9 lb-in^2 (English) and 2e7 N-m^2 (metric): 3.6e10 is 12 in.,
    // 2e5 is 10 mm.
    QTest::newRow("deflection in.") << de << false << 3.6e10
                                    << list({"12", "8", "4", "0", "-4", "-8", "-12"}, " in.");
    QTest::newRow("deflection mm") << de << true << 2e5
                                   << list({"10", "6.67", "3.33", "0", "-3.33", "-6.67", "-10"}, " mm");
}

void PlotsTest::value_labels()
{
    QFETCH(int, band);
    QFETCH(bool, metric);
    QFETCH(double, maximum);
    Session h;
    beam* w = h.start();
    Model& m = *h.model;
    if (metric) {
        w->menu_item(QStringLiteral("metricunits"))->trigger();
        m.moment_of_inertia = 1e-4f;
        m.modulus_of_elasticity = 2e11f;
        m.fiber_distance = 0.1f;
    } else {
        m.moment_of_inertia = 100.0f;
        m.modulus_of_elasticity = 30e6f;
        m.fiber_distance = 5.0f;
    }
    m.resolution = 12;
    const double L = m.beam_length;
    const char* at = metric ? "m" : "ft";
    add(w, [&] { h.add_support(0, "simp", at); });
    add(w, [&] { h.add_support(L, "simp", at); });
    add(w, [&] { h.add_point(1000, L / 2, at, metric ? "N" : "lb"); });
    QVERIFY(run(h, w));
    maximum_of(m, band) = maximum;

    QStringList values, positions;
    split_labels(record(h, band_info(band).plot), values, positions);
    QTEST(values, "labels");
}

void PlotsTest::value_labels_keep_clear_of_the_band()
{
    // Labels stand W/15 left of the band unless that would run them into
    // it; then they end 45 twips short of its left edge.
    Session h;
    beam* w = supported_beam(h, 12, centre_load);
    QVERIFY(run(h, w));
    Canvas& c = h.ctx.calc_window->canvas();
    bool moved = false, kept = false;
    for (int b : {int(moment_band), int(stress_band), int(deflection_band)}) {
        const BandInfo info = band_info(b);
        QStringList values, positions;
        std::vector<const DrawOp*> ops;
        const std::vector<DrawOp> recorded = record(h, info.plot);
        split_labels(recorded, values, positions, &ops);
        QCOMPARE(ops.size(), size_t(7));
        for (int k = -3; k <= 3; ++k) {
            const DrawOp& o = *ops[static_cast<size_t>(k + 3)];
            QCOMPARE(o.font_points, 8.0);
            QVERIFY(!o.font_bold);
            const double width = c.text_size(o.text).x();
            const double x = std::min(left - W / 15, left - 45 - width);
            QCOMPARE(o.a.x(), f(x));
            QCOMPARE(o.a.y(), f(info.y0 + k * half / 3 - H / 65));
            QVERIFY2(o.a.x() + width <= left - 45 + 0.01, qPrintable(o.text));
            (x < left - W / 15 ? moved : kept) = true;
        }
    }
    // This beam's labels include both kinds: "0 psi" fits, "-25000 lb.-ft." does not.
    QVERIFY(moved);
    QVERIFY(kept);
}

void PlotsTest::position_labels_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("inches");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("feet") << false << false
                          << QStringList{"0 ft.", "16.7 ft.", "33.3 ft.", "50 ft.", "66.7 ft.", "83.3 ft.", "100 ft."};
    QTest::newRow("inches") << false << true
                            << QStringList{"0 in.",   "200 in.",  "400 in.", "600 in.",
                                           "800 in.", "1000 in.", "1200 in."};
    // 1200 in. is 30.48 m.
    QTest::newRow("metres") << true << false
                            << QStringList{"0 m", "5.08 m", "10.2 m", "15.2 m", "20.3 m", "25.4 m", "30.5 m"};
}

void PlotsTest::position_labels()
{
    QFETCH(bool, metric);
    QFETCH(bool, inches);
    Session h;
    beam* w = supported_beam(h, 12, centre_load);
    Model& m = *h.model;
    if (metric) {
        w->menu_item(QStringLiteral("metricunits"))->trigger();
        m.moment_of_inertia = 1e-4f;
        m.modulus_of_elasticity = 2e11f;
        m.fiber_distance = 0.1f;
    }
    m.inch_display = inches;
    QVERIFY(run(h, w));
    for (int b : {int(moment_band), int(stress_band), int(deflection_band)}) {
        const BandInfo info = band_info(b);
        const std::vector<DrawOp> ops = record(h, info.plot);
        QStringList values, positions;
        split_labels(ops, values, positions);
        QTEST(positions, "labels");
        // Each stands at the foot of its vertical line.
        int k = -3;
        bool value = true;
        for (const DrawOp* o : of_kind(ops, DrawOp::Kind::text)) {
            if (o->color != blue) continue;
            if (!value) {
                QCOMPARE(o->a, QPointF(left + (k + 3) * (right - left) / 6, info.y0 + half));
                ++k;
            }
            value = !value;
        }
    }
}

void PlotsTest::title_data() { grid_data(); }

void PlotsTest::title()
{
    QFETCH(int, band);
    const BandInfo b = band_info(band);
    Session h;
    beam* w = supported_beam(h, 12, centre_load);
    QVERIFY(run(h, w));
    Canvas& c = h.ctx.calc_window->canvas();
    const QString family = c.font_family();
    const std::vector<DrawOp> ops = record(h, b.plot);

    std::vector<const DrawOp*> titles;
    for (const DrawOp* o : of_kind(ops, DrawOp::Kind::text))
        if (o->color != blue) titles.push_back(o);
    QCOMPARE(titles.size(), size_t(1));
    const DrawOp& t = *titles.front();
    QCOMPARE(t.text, QString::fromLatin1(b.title));
    QCOMPARE(t.color, QColor(0, 0, 0));
    QCOMPARE(t.font_family, QStringLiteral("arial"));
    QCOMPARE(t.font_points, 14.0);
    QVERIFY(t.font_bold);
    QCOMPARE(t.a.x(), f((left + right) / 2 - b.title_offset));
    QCOMPARE(t.a.y(), f(b.y0 - half - H / 30));

    // The next diagram starts from the window's own font, black, width 1.
    QCOMPARE(c.font_family(), family);
    QCOMPARE(c.font_points(), 8.0);
    QVERIFY(!c.font_bold());
    QCOMPARE(c.draw_color(), QColor(Qt::black));
    QCOMPARE(c.draw_width(), 1);
}

void PlotsTest::curve_sides_data() { grid_data(); }

void PlotsTest::curve_sides()
{
    // A simply supported beam under a downward load sags: moment and
    // stress above the zero line, deflection below, the largest touching
    // the outer line at mid-span.
    QFETCH(int, band);
    const BandInfo b = band_info(band);
    Session h;
    beam* w = supported_beam(h, 12, centre_load);
    QVERIFY(run(h, w));
    const std::vector<DrawOp> ops = record(h, b.plot);
    const std::vector<const DrawOp*> curves = of_kind(ops, DrawOp::Kind::lines);
    QCOMPARE(curves.size(), size_t(1));
    const std::vector<QLineF>& s = curves.front()->segments;
    QCOMPARE(s.size(), size_t(13));
    const double side = band == deflection_band ? 1.0 : -1.0;
    for (size_t i = 1; i < 12; ++i) QVERIFY2(side * (s[i].y2() - b.y0) > 0, qPrintable(QString::number(i)));
    QCOMPARE(s[6].y2(), b.y0 + side * half);
    QVERIFY(std::fabs(s[0].y2() - b.y0) < 0.01);
    QVERIFY(std::fabs(s[12].y2() - b.y0) < 0.01);
}

void PlotsTest::hatching_data() { grid_data(); }

void PlotsTest::hatching()
{
    // One black line per grid point from the zero line to the curve.
    QFETCH(int, band);
    const BandInfo b = band_info(band);
    Session h;
    beam* w = supported_beam(h, 12, centre_load);
    QVERIFY(run(h, w));
    const Model& m = *h.model;
    const std::vector<DrawOp> ops = record(h, b.plot);
    const std::vector<const DrawOp*> curves = of_kind(ops, DrawOp::Kind::lines);
    QCOMPARE(curves.size(), size_t(1));
    const DrawOp& c = *curves.front();
    QCOMPARE(c.color, QColor(Qt::black));
    QCOMPARE(c.width, 1);
    QCOMPARE(c.segments.size(), size_t(13));
    const double M = std::fabs(maximum_of(*h.model, band));
    const double side = band == deflection_band ? 1.0 : -1.0;
    for (size_t i = 0; i <= 12; ++i) {
        const double x = left + 960.0 * static_cast<double>(i);
        const QLineF& l = c.segments[i];
        QCOMPARE(l.p1(), QPointF(x, b.y0));
        QCOMPARE(l.x2(), x);
        QCOMPARE(l.y2(), f(b.y0 + side * half * values_of(m, band)[i + 1] / M));
    }
    if (band == moment_band) {
        // M(x) = 500 min(x, L - x) on this beam, so the curve is known
        // without the engine: 1107 twips for 300000 lb-in.
        for (size_t i = 0; i <= 12; ++i) {
            const double x = 100.0 * static_cast<double>(i);
            const double y = b.y0 - half * 500.0 * std::min(x, 1200.0 - x) / 300000.0;
            QVERIFY2(std::fabs(c.segments[i].y2() - y) < 1e-3, qPrintable(QString::number(i)));
        }
    }
    // The zero grid line keeps its ordinary width.
    for (const DrawOp* o : of_kind(ops, DrawOp::Kind::line)) QCOMPARE(o->width, 1);
}

void PlotsTest::outline_data() { grid_data(); }

void PlotsTest::outline()
{
    // A polyline of N segments two pixels wide through the same points,
    // and a zero line two pixels wide.
    QFETCH(int, band);
    const BandInfo b = band_info(band);
    Session h;
    beam* w = supported_beam(h, 12, centre_load);
    Model& m = *h.model;
    m.pref_outline = true;
    QVERIFY(run(h, w));
    const std::vector<DrawOp> ops = record(h, b.plot);

    const std::vector<const DrawOp*> curves = of_kind(ops, DrawOp::Kind::lines);
    QCOMPARE(curves.size(), size_t(1));
    const DrawOp& c = *curves.front();
    QCOMPARE(c.width, 2);
    QCOMPARE(c.color, QColor(Qt::black));
    QCOMPARE(c.segments.size(), size_t(12));
    const double M = std::fabs(maximum_of(m, band));
    const double side = band == deflection_band ? 1.0 : -1.0;
    auto point = [&](size_t i) {
        return QPointF(left + 960.0 * static_cast<double>(i), f(b.y0 + side * half * values_of(m, band)[i + 1] / M));
    };
    for (size_t i = 1; i <= 12; ++i) {
        QCOMPARE(c.segments[i - 1].p1(), point(i - 1));
        QCOMPARE(c.segments[i - 1].p2(), point(i));
    }
    // The outline ends at the beam's right end, on the last value.
    QCOMPARE(c.segments.back().p2(), QPointF(right, point(12).y()));

    int wide = 0;
    for (const DrawOp* o : of_kind(ops, DrawOp::Kind::line)) {
        if (o->width == 2) {
            ++wide;
            QCOMPARE(o->color, blue);
            QCOMPARE(o->a, QPointF(right, b.y0));
            QCOMPARE(o->b, QPointF(left, b.y0));
        } else {
            QCOMPARE(o->width, 1);
        }
    }
    QCOMPARE(wide, 1);
    QCOMPARE(h.ctx.calc_window->canvas().draw_width(), 1);
}

void PlotsTest::curve_on_the_image_data()
{
    QTest::addColumn<bool>("outline");
    QTest::newRow("hatching") << false;
    QTest::newRow("outline") << true;
}

void PlotsTest::curve_on_the_image()
{
    // At the default resolution hatching merges into a solid black area
    // between the zero line and the curve; the outline leaves it open.
    // Column 320 px (4800 twips, a quarter span, between grid lines): the
    // moment curve stands at 1845 - 553.5 twips, row 86.1.
    QFETCH(bool, outline);
    Session h;
    beam* w = supported_beam(h, 10000, centre_load);
    h.model->pref_outline = outline;
    QVERIFY(run(h, w));
    const QImage& image = h.ctx.calc_window->canvas().image();
    QCOMPARE(image.size(), QSize(1024, 738));
    const QColor black(Qt::black);
    QCOMPARE(image.pixelColor(320, 110) == black, !outline);
    QCOMPARE(image.pixelColor(320, 118) == black, !outline);
    QVERIFY(image.pixelColor(320, 80) != black);
    bool curve = false;
    for (int row = 84; row <= 88; ++row) curve = curve || image.pixelColor(320, row) == black;
    QVERIFY(curve);
}

void PlotsTest::zero_maximum_draws_no_curve()
{
    // Supports and no loads: every maximum is 0, so grid, labels and
    // titles without a curve, and no division by the maximum.
    Session h;
    beam* w = supported_beam(h, 12, [](Harness&) {});
    QVERIFY(run(h, w));
    QCOMPARE(h.prompts.texts(), QStringList());
    const QString units[] = {QStringLiteral(" lb.-in."), QStringLiteral(" psi"), QStringLiteral(" in.")};
    for (int b : {int(moment_band), int(stress_band), int(deflection_band)}) {
        const std::vector<DrawOp> ops = record(h, band_info(b).plot);
        QVERIFY(of_kind(ops, DrawOp::Kind::lines).empty());
        QStringList values, positions;
        split_labels(ops, values, positions);
        QCOMPARE(values, QStringList(7, QStringLiteral("0") + units[b]));
        QCOMPARE(positions.size(), 7);
    }
}

void PlotsTest::loading_screen_changes_after_a_run_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("moment_unit");
    QTest::newRow("change resolution") << QStringLiteral("changerltn") << QStringLiteral("24") << 25
                                       << QStringLiteral(" lb.-ft.");
    QTest::newRow("reinitialize") << QStringLiteral("reinitialize") << QString() << 0 << QString();
    QTest::newRow("convert to metric") << QStringLiteral("metricunits") << QString() << 13
                                       << QStringLiteral(" N-m");
}

void PlotsTest::loading_screen_changes_after_a_run()
{
    // An open screen is drawn again at once for the beam on screen: cleared,
    // then the three diagrams with the new grid's points and in the new
    // units. A beam that can no longer be calculated closes it instead.
    QFETCH(QString, command);
    QFETCH(QString, reply);
    QFETCH(int, points);
    QFETCH(QString, moment_unit);
    Session h;
    beam* w = supported_beam(h, 12, centre_load);
    QVERIFY(run(h, w));
    Canvas& c = h.ctx.calc_window->canvas();
    c.clear_ops();
    c.set_recording(true);

    if (!reply.isEmpty()) h.prompts.input_replies.push_back(reply);
    w->menu_item(command)->trigger();
    // Nothing is asked but Reinitialize's own questions.
    QCOMPARE(h.prompts.texts().size(), command == QLatin1String("reinitialize") ? 2 : 0);
    if (points == 0) {
        QVERIFY(!h.ctx.calc_window);
        return;
    }
    c.set_recording(false);
    const std::vector<DrawOp> ops = c.ops();
    QVERIFY(!ops.empty());
    QCOMPARE(ops.front().kind, DrawOp::Kind::box);
    const std::vector<const DrawOp*> curves = of_kind(ops, DrawOp::Kind::lines);
    QCOMPARE(curves.size(), size_t(3));
    for (const DrawOp* curve : curves) QCOMPARE(curve->segments.size(), size_t(points));
    QStringList values, positions;
    split_labels(ops, values, positions);
    QCOMPARE(values.size(), 21);
    QVERIFY2(values.front().endsWith(moment_unit), qPrintable(values.front()));
}

void PlotsTest::finest_grid_is_one_batch()
{
    // 200,001 points go to the canvas as one batch in both modes.
    Session h;
    beam* w = supported_beam(h, 200000, centre_load);
    QVERIFY(run(h, w));
    Model& m = *h.model;
    for (bool outline : {false, true}) {
        m.pref_outline = outline;
        for (int b : {int(moment_band), int(stress_band), int(deflection_band)}) {
            const std::vector<DrawOp> ops = record(h, band_info(b).plot);
            const std::vector<const DrawOp*> curves = of_kind(ops, DrawOp::Kind::lines);
            QCOMPARE(curves.size(), size_t(1));
            const std::vector<QLineF>& s = curves.front()->segments;
            QCOMPARE(s.size(), size_t(outline ? 200000 : 200001));
            QCOMPARE(outline ? s.back().x2() : s.back().x1(), right);
            QCOMPARE(s.front().x1(), left);
        }
    }
}

void PlotsTest::batch_curve_draws_its_segments_data()
{
    QTest::addColumn<float>("resolution");
    QTest::addColumn<bool>("outline");
    QTest::newRow("hatching 12") << 12.0f << false;
    QTest::newRow("outline 12") << 12.0f << true;
    QTest::newRow("hatching 200000") << 200000.0f << false;
    QTest::newRow("outline 200000") << 200000.0f << true;
}

void PlotsTest::batch_curve_draws_its_segments()
{
    // Every diagram's curve, as the diagrams hand it over, draws its
    // recorded segments (curve_faults) and leaves a canvas record with
    // those segments.
    QFETCH(float, resolution);
    QFETCH(bool, outline);
    Session h;
    beam* w = supported_beam(h, resolution, [](Harness& s) {
        s.add_point(1000, 300);
        s.add_point(-700, 1000);
    });
    h.model->pref_outline = outline;
    QVERIFY(run(h, w));
    const Canvas& screen = h.ctx.calc_window->canvas();
    const QSize size = screen.image().size();
    for (int b : {int(moment_band), int(stress_band), int(deflection_band)}) {
        const std::vector<DrawOp> ops = record(h, band_info(b).plot);
        const std::vector<const DrawOp*> curves = of_kind(ops, DrawOp::Kind::lines);
        QCOMPARE(curves.size(), size_t(1));
        const std::vector<QLineF>& segments = curves.front()->segments;
        std::vector<QPointF> points;
        if (outline) points.push_back(segments.front().p1());
        for (const QLineF& l : segments) points.push_back(l.p2());
        std::vector<QLineF> recorded;
        const QImage batch =
            batch_curve(size, screen.background(), points, band_info(b).y0, outline, &recorded);
        QCOMPARE(recorded, segments);
        const QString fault = curve_faults(batch, segments, outline ? 2 : 1);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Points off the image, not a number, back and forth across columns,
    // and thin chains straight down one column with gaps between runs.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<QPointF>> odd = {
        {{-30, 500}, {-14.9, 600}, {0, 700}, {14.9, -40}, {15, 1e30}, {15360, 500}, {15375, 900}, {16000, 4}},
        {{100, nan}, {nan, 300}, {200, 4000}, {199, 20000}, {230, -inf}, {240, inf}, {400, 300}, {380, 350}},
        {{3000, 900}, {3000, 100}, {3000, 2000}, {3001, 1000}, {3010, -5000}, {3020, 1e6}},
        {{4500, 100}, {4500, 130}, {4500, 600}, {4500, 615}, {4500, 10}},
    };
    for (size_t set = 0; set < odd.size(); ++set) {
        const std::vector<QPointF>& points = odd[set];
        for (bool line : {false, true}) {
            std::vector<QLineF> segments;
            for (size_t i = line ? 1 : 0; i < points.size(); ++i)
                segments.emplace_back(line ? points[i - 1] : QPointF(points[i].x(), 2000), points[i]);
            for (int width : {1, 2}) {
                Canvas c;
                c.set_background(Qt::white);
                c.resize_pixels(1024, 738);
                c.set_draw_width(width);
                if (line) c.polyline(points);
                else c.hatching(points, 2000);
                const QString fault = curve_faults(c.image(), segments, width);
                QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 %2 width %3: %4")
                                                         .arg(line ? "polyline" : "hatching")
                                                         .arg(set)
                                                         .arg(width)
                                                         .arg(fault)));
            }
        }
    }
}

QTEST_MAIN(PlotsTest)
#include "test_plots.moc"
