#include "platform/canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/twips.h"

namespace {

constexpr double two_pi = 6.283185307179586;

QBrush brush_for(FillStyle style, const QColor& color)
{
    switch (style) {
    case FillStyle::solid: return QBrush(color);
    case FillStyle::diagonal_cross: return QBrush(color, Qt::DiagCrossPattern);
    case FillStyle::transparent: break;
    }
    return Qt::NoBrush;
}

} // namespace

Canvas::Canvas() : image_(1, 1, QImage::Format_ARGB32_Premultiplied)
{
    image_.fill(background_);
}

void Canvas::resize_pixels(int width, int height)
{
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (image_.width() == width && image_.height() == height) return;
    QImage bigger(width, height, QImage::Format_ARGB32_Premultiplied);
    bigger.fill(background_);
    if (!pristine_) {
        QPainter p(&bigger);
        p.drawImage(0, 0, image_);
    }
    image_ = bigger;
}

void Canvas::set_background(const QColor& c)
{
    background_ = c;
    // Nothing drawn yet: the whole surface takes the new background.
    if (pristine_) image_.fill(background_);
}

void Canvas::set_font(const QString& family, double points, bool bold)
{
    font_family_ = family;
    font_points_ = points;
    font_bold_ = bold;
}

QPen Canvas::pen() const
{
    // Width 1 is the cosmetic one-pixel line.
    return QPen(color_, width_ <= 1 ? 0 : width_);
}

QFont Canvas::qfont() const
{
    QFont f;
    if (!font_family_.isEmpty()) f.setFamily(font_family_);
    f.setPointSizeF(font_points_ > 0 ? font_points_ : 8.0);
    f.setBold(font_bold_);
    return f;
}

DrawOp Canvas::op(DrawOp::Kind kind) const
{
    DrawOp o;
    o.kind = kind;
    o.color = color_;
    o.fill_color = fill_color_;
    o.fill = fill_;
    o.font_family = font_family_;
    o.font_points = font_points_;
    o.font_bold = font_bold_;
    o.width = width_;
    return o;
}

void Canvas::record(const DrawOp& o)
{
    if (recording_) ops_.push_back(o);
}

void Canvas::clear()
{
    pristine_ = false;
    image_.fill(background_);
    record(op(DrawOp::Kind::clear));
}

void Canvas::line(QPointF from, QPointF to)
{
    pristine_ = false;
    DrawOp o = op(DrawOp::Kind::line);
    o.a = from;
    o.b = to;
    record(o);
    QPainter p(&image_);
    p.setPen(pen());
    p.drawLine(px(from), px(to));
}

namespace {

// floor() without the library call: the columns and rows below are taken
// for hundreds of thousands of points per diagram. Exact for every double
// (the library is asked only where the cast could not be exact).
inline double fast_floor(double v)
{
    if (!(std::fabs(v) < 4503599627370496.0)) return std::floor(v); // 2^52, NaN, infinities
    const double t = static_cast<double>(static_cast<long long>(v));
    return t > v ? t - 1.0 : t;
}

// Vertical one-pixel lines filled straight into the image, a run of rows
// at a time: a diagram's hatching is 200,001 such lines over a few hundred
// pixel columns, far too many for one painter call each. Consecutive lines
// in one column that touch are merged before filling. `line(i, x, ya, yb)`
// gives line i in pixels: its column and its upper and lower end.
template <class Line>
void fill_vertical_lines(QImage& image, size_t count, Line line, QRgb colour)
{
    const int width = image.width();
    const int height = image.height();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    int col = -1, from = 0, to = -1;
    auto fill = [&] {
        for (int row = from; row <= to; ++row) reinterpret_cast<QRgb*>(bits + row * stride)[col] = colour;
    };
    for (size_t i = 0; i < count; ++i) {
        double x, ya, yb;
        line(i, x, ya, yb);
        if (!(x >= 0 && x < width) || !(yb >= 0 && ya < height)) continue;
        const int c = static_cast<int>(x);
        // ya < height and yb >= 0 here, so the casts below are in range.
        const int top = ya < 0 ? 0 : static_cast<int>(ya);
        const int bottom = yb >= height ? height - 1 : static_cast<int>(yb);
        if (c == col && top <= to + 1 && bottom >= from - 1) {
            from = std::min(from, top);
            to = std::max(to, bottom);
            continue;
        }
        if (col >= 0) fill();
        col = c;
        from = top;
        to = bottom;
    }
    if (col >= 0) fill();
}

// The least twips value whose pixel column is c or further right: the
// division by 15 keeps the order, so a column is one range of twips.
double column_start(double c)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    double t = c * twips_per_pixel;
    while (fast_floor(px(t)) >= c) t = std::nextafter(t, -inf);
    while (fast_floor(px(t)) < c) t = std::nextafter(t, inf);
    return t;
}

// A connected chain of points (twips) as a polyline in pixels with, per
// pixel column, only the points that show: the first, the lowest, the
// highest and the last. `point(i)` gives point i of `count`.
//
// Most points fall in the column of the one before and are neither its
// lowest nor its highest, so they are tested in twips: against the
// column's range of x, and against the lowest and highest y so far (a
// point not lower in twips is not lower in pixels). Only the others are
// converted.
template <class Point>
std::vector<QPointF> decimated_chain(size_t count, Point point)
{
    std::vector<QPointF> out;
    if (count == 0) return out;
    struct Kept {
        size_t seq;
        QPointF twips;
    };
    Kept first{}, lo{}, hi{}, last{};
    double lo_px = 0, hi_px = 0;
    double column = 0, from = 0, to = 0; // this column's x: from <= x < to
    bool open = false;
    auto flush = [&] {
        Kept keep[4] = {first, lo, hi, last};
        std::sort(keep, keep + 4, [](const Kept& a, const Kept& b) { return a.seq < b.seq; });
        for (size_t k = 0; k < 4; ++k)
            if (k == 0 || keep[k].seq != keep[k - 1].seq) out.push_back(px(keep[k].twips));
    };
    for (size_t i = 0; i < count; ++i) {
        const QPointF t = point(i);
        if (!(open && t.x() >= from && t.x() < to)) {
            const double c = fast_floor(px(t.x()));
            if (!open || column != c) {
                if (open) flush();
                first = lo = hi = last = {i, t};
                lo_px = hi_px = px(t.y());
                column = c;
                open = true;
                // Far out (or not a number) every point is converted.
                if (std::fabs(c) < 1e9) {
                    from = column_start(c);
                    to = column_start(c + 1);
                } else {
                    from = to = std::numeric_limits<double>::quiet_NaN();
                }
                continue;
            }
        }
        if (!(t.y() >= lo.twips.y() && t.y() <= hi.twips.y())) {
            const double y = px(t.y());
            if (y < lo_px) {
                lo = {i, t};
                lo_px = y;
            }
            if (y > hi_px) {
                hi = {i, t};
                hi_px = y;
            }
        }
        last = {i, t};
    }
    if (open) flush();
    return out;
}

} // namespace

void Canvas::draw_polyline(const std::vector<QPointF>& pixels)
{
    QPainter p(&image_);
    p.setPen(pen());
    p.drawPolyline(pixels.data(), static_cast<int>(pixels.size()));
}

void Canvas::hatching(const std::vector<QPointF>& points, double base_y)
{
    pristine_ = false;
    // An x that is not a number is no vertical line: such a batch goes to
    // the painter.
    const bool vertical =
        std::none_of(points.begin(), points.end(), [](const QPointF& p) { return std::isnan(p.x()); });
    if (width_ <= 1 && vertical) {
        // The base converted once: the division keeps the order, so the
        // ends' minimum and maximum may be taken in pixels.
        const double base = px(base_y);
        fill_vertical_lines(
            image_, points.size(),
            [&](size_t i, double& x, double& ya, double& yb) {
                x = px(points[i].x());
                const double y = px(points[i].y());
                ya = std::min(base, y);
                yb = std::max(base, y);
            },
            color_.rgba());
    } else {
        std::vector<QLineF> pixels;
        pixels.reserve(points.size());
        for (const QPointF& p : points) pixels.emplace_back(px(QPointF(p.x(), base_y)), px(p));
        QPainter p(&image_);
        p.setPen(pen());
        p.drawLines(pixels.data(), static_cast<int>(pixels.size()));
    }
    if (recording_) {
        DrawOp o = op(DrawOp::Kind::lines);
        o.segments.reserve(points.size());
        for (const QPointF& p : points) o.segments.emplace_back(QPointF(p.x(), base_y), p);
        ops_.push_back(std::move(o));
    }
}

void Canvas::polyline(const std::vector<QPointF>& points)
{
    pristine_ = false;
    // A single point is no segment: nothing is drawn, as for an empty batch.
    // A thin chain straight down one column is filled like the hatching.
    const bool vertical = std::all_of(points.begin(), points.end(),
                                      [&](const QPointF& p) { return p.x() == points.front().x(); });
    if (points.size() < 2) {
    } else if (width_ <= 1 && vertical) {
        fill_vertical_lines(
            image_, points.size() - 1,
            [&](size_t i, double& x, double& ya, double& yb) {
                x = px(points[i].x());
                ya = px(std::min(points[i].y(), points[i + 1].y()));
                yb = px(std::max(points[i].y(), points[i + 1].y()));
            },
            color_.rgba());
    } else if (std::all_of(points.begin() + 1, points.end() - 1,
                           [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); })) {
        draw_polyline(decimated_chain(points.size(), [&](size_t i) { return points[i]; }));
    } else {
        // A point that is not finite does not join its segments: every
        // segment on its own.
        std::vector<QLineF> pixels;
        pixels.reserve(points.size() - 1);
        for (size_t i = 1; i < points.size(); ++i) pixels.emplace_back(px(points[i - 1]), px(points[i]));
        QPainter p(&image_);
        p.setPen(pen());
        p.drawLines(pixels.data(), static_cast<int>(pixels.size()));
    }
    if (recording_) {
        DrawOp o = op(DrawOp::Kind::lines);
        if (points.size() >= 2) {
            o.segments.reserve(points.size() - 1);
            for (size_t i = 1; i < points.size(); ++i) o.segments.emplace_back(points[i - 1], points[i]);
        }
        ops_.push_back(std::move(o));
    }
}

void Canvas::box(QPointF corner1, QPointF corner2)
{
    pristine_ = false;
    DrawOp o = op(DrawOp::Kind::box);
    o.a = corner1;
    o.b = corner2;
    record(o);
    QPainter p(&image_);
    p.setPen(pen());
    p.setBrush(brush_for(fill_, fill_color_));
    p.drawRect(QRectF(px(corner1), px(corner2)).normalized());
}

void Canvas::circle(QPointF centre, double radius)
{
    pristine_ = false;
    DrawOp o = op(DrawOp::Kind::circle);
    o.a = centre;
    o.radius = radius;
    record(o);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen());
    p.setBrush(brush_for(fill_, fill_color_));
    p.drawEllipse(px(centre), px(radius), px(radius));
}

void Canvas::arc(QPointF centre, double radius, double start, double end)
{
    pristine_ = false;
    DrawOp o = op(DrawOp::Kind::arc);
    o.a = centre;
    o.radius = radius;
    o.start = start;
    o.end = end;
    record(o);
    double span = std::fmod(end - start, two_pi);
    if (span <= 0) span += two_pi;
    const double r = px(std::fabs(radius));
    const QPointF c = px(centre);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen());
    const double deg16 = 16.0 * 180.0 / 3.14159265358979323846;
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), static_cast<int>(std::lround(start * deg16)),
              static_cast<int>(std::lround(span * deg16)));
}

void Canvas::print_text(const QString& text)
{
    pristine_ = false;
    DrawOp o = op(DrawOp::Kind::text);
    o.a = position_;
    o.text = text;
    record(o);
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = qfont();
    p.setFont(f);
    p.setPen(color_);
    const QFontMetricsF fm(f, &image_);
    const QPointF at = px(position_);
    p.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
    position_ = QPointF(0, position_.y() + fm.height() * twips_per_pixel);
}

QPointF Canvas::text_size(const QString& text) const
{
    const QFontMetricsF fm(qfont(), &image_);
    return QPointF(fm.horizontalAdvance(text) * twips_per_pixel, fm.height() * twips_per_pixel);
}
