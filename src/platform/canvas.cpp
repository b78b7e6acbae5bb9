#include "platform/canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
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
    QPainter p(&bigger);
    p.drawImage(0, 0, image_);
    image_ = bigger;
}

void Canvas::set_font(const QString& family, double points, bool bold)
{
    font_family_ = family;
    font_points_ = points;
    font_bold_ = bold;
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
    return o;
}

void Canvas::record(const DrawOp& o)
{
    if (recording_) ops_.push_back(o);
}

void Canvas::clear()
{
    image_.fill(background_);
    record(op(DrawOp::Kind::clear));
}

void Canvas::line(QPointF from, QPointF to)
{
    DrawOp o = op(DrawOp::Kind::line);
    o.a = from;
    o.b = to;
    record(o);
    QPainter p(&image_);
    p.setPen(QPen(color_, 0));
    p.drawLine(px(from), px(to));
}

void Canvas::box(QPointF corner1, QPointF corner2)
{
    DrawOp o = op(DrawOp::Kind::box);
    o.a = corner1;
    o.b = corner2;
    record(o);
    QPainter p(&image_);
    p.setPen(QPen(color_, 0));
    p.setBrush(brush_for(fill_, fill_color_));
    p.drawRect(QRectF(px(corner1), px(corner2)).normalized());
}

void Canvas::circle(QPointF centre, double radius)
{
    DrawOp o = op(DrawOp::Kind::circle);
    o.a = centre;
    o.radius = radius;
    record(o);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color_, 0));
    p.setBrush(brush_for(fill_, fill_color_));
    p.drawEllipse(px(centre), px(radius), px(radius));
}

void Canvas::arc(QPointF centre, double radius, double start, double end)
{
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
    p.setPen(QPen(color_, 0));
    const double deg16 = 16.0 * 180.0 / 3.14159265358979323846;
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), static_cast<int>(std::lround(start * deg16)),
              static_cast<int>(std::lround(span * deg16)));
}

void Canvas::print_text(const QString& text)
{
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
