#include "platform/canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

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

// Vertical one-pixel lines filled straight into the image, a run of rows
// at a time: a diagram's hatching is 200,001 such lines over a few hundred
// pixel columns, far too many for one painter call each. Consecutive lines
// in one column that touch are merged before filling.
void fill_vertical_lines(QImage& image, const std::vector<QLineF>& twips, QRgb colour)
{
    const int width = image.width();
    const int height = image.height();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    int col = -1, from = 0, to = -1;
    auto fill = [&] {
        for (int row = from; row <= to; ++row) reinterpret_cast<QRgb*>(bits + row * stride)[col] = colour;
    };
    for (const QLineF& l : twips) {
        const double x = px(l.x1());
        const double ya = px(std::min(l.y1(), l.y2()));
        const double yb = px(std::max(l.y1(), l.y2()));
        if (!(x >= 0 && x < width) || !(yb >= 0 && ya < height)) continue;
        const int c = static_cast<int>(x);
        const int top = std::max(0, static_cast<int>(std::floor(ya)));
        const int bottom = std::min(height - 1, static_cast<int>(std::floor(yb)));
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

// A connected chain of segments as a polyline with, per pixel column, only
// the points that show: the first, the lowest, the highest and the last.
std::vector<QPointF> decimated_chain(const std::vector<QLineF>& twips)
{
    std::vector<QPointF> out;
    if (twips.empty()) return out;
    std::vector<QPointF> column;
    auto flush = [&] {
        if (column.empty()) return;
        size_t lo = 0, hi = 0;
        for (size_t i = 1; i < column.size(); ++i) {
            if (column[i].y() < column[lo].y()) lo = i;
            if (column[i].y() > column[hi].y()) hi = i;
        }
        size_t keep[4] = {0, lo, hi, column.size() - 1};
        std::sort(keep, keep + 4);
        for (size_t k = 0; k < 4; ++k)
            if (k == 0 || keep[k] != keep[k - 1]) out.push_back(column[keep[k]]);
        column.clear();
    };
    auto add = [&](QPointF p) {
        if (!column.empty() && std::floor(column.back().x()) != std::floor(p.x())) flush();
        column.push_back(p);
    };
    add(px(twips.front().p1()));
    for (const QLineF& l : twips) add(px(l.p2()));
    flush();
    return out;
}

bool is_chain(const std::vector<QLineF>& lines)
{
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i].p1() != lines[i - 1].p2()) return false;
    return true;
}

bool all_vertical(const std::vector<QLineF>& lines)
{
    return std::all_of(lines.begin(), lines.end(), [](const QLineF& l) { return l.x1() == l.x2(); });
}

} // namespace

void Canvas::lines(const std::vector<QLineF>& segments)
{
    pristine_ = false;
    if (width_ <= 1 && all_vertical(segments)) {
        fill_vertical_lines(image_, segments, color_.rgba());
    } else if (is_chain(segments)) {
        const std::vector<QPointF> points = decimated_chain(segments);
        QPainter p(&image_);
        p.setPen(pen());
        p.drawPolyline(points.data(), static_cast<int>(points.size()));
    } else {
        std::vector<QLineF> pixels;
        pixels.reserve(segments.size());
        for (const QLineF& l : segments) pixels.emplace_back(px(l.p1()), px(l.p2()));
        QPainter p(&image_);
        p.setPen(pen());
        p.drawLines(pixels.data(), static_cast<int>(pixels.size()));
    }
    if (recording_) {
        DrawOp o = op(DrawOp::Kind::lines);
        o.segments = segments;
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
