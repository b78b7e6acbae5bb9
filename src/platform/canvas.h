#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <vector>

// The persistent drawing surface of the Loading Screen and the Calculations
// Screen. Drawing routines paint on it in twips; it keeps the picture in an
// image, so the picture survives being covered and is part of the window's
// printed image. The window only copies the image in its paint event.
//
// Every primitive can also be kept as a record (what, where, in which
// colours and fill), so tests check the drawing exactly.

enum class FillStyle { solid, transparent, diagonal_cross };

struct DrawOp {
    enum class Kind { clear, line, lines, box, circle, arc, text };
    Kind kind = Kind::line;
    QPointF a, b;          // line ends; box corners; circle/arc centre in a
    double radius = 0;     // circle, arc
    double start = 0;      // arc, radians counter-clockwise from 3 o'clock
    double end = 0;
    QString text;          // text, at a (top-left corner)
    std::vector<QLineF> segments; // lines, in twips
    int width = 1;         // draw width in pixels
    QColor color;          // drawing colour
    QColor fill_color;
    FillStyle fill = FillStyle::transparent;
    QString font_family;
    double font_points = 0;
    bool font_bold = false;
};

class Canvas {
public:
    Canvas();

    // The image is sized in pixels; everything else is in twips.
    void resize_pixels(int width, int height);
    const QImage& image() const { return image_; }

    void set_background(const QColor& c);
    QColor background() const { return background_; }
    void set_draw_color(const QColor& c) { color_ = c; }
    QColor draw_color() const { return color_; }
    void set_fill_color(const QColor& c) { fill_color_ = c; }
    void set_fill_style(FillStyle s) { fill_ = s; }
    void set_draw_width(int pixels) { width_ = pixels < 1 ? 1 : pixels; }
    int draw_width() const { return width_; }
    FillStyle fill_style() const { return fill_; }
    void set_font(const QString& family, double points, bool bold);
    QString font_family() const { return font_family_; }
    double font_points() const { return font_points_; }
    bool font_bold() const { return font_bold_; }
    void set_current_position(QPointF twips) { position_ = twips; }
    QPointF current_position() const { return position_; }

    void clear();
    void line(QPointF from, QPointF to);
    // A diagram's curve through points in one paint call, recorded as one
    // list of segments: hatching, a line from (x, base_y) to each point;
    // polyline, a segment from each point to the next.
    void hatching(const std::vector<QPointF>& points, double base_y);
    void polyline(const std::vector<QPointF>& points);
    void box(QPointF corner1, QPointF corner2);
    void circle(QPointF centre, double radius);
    // Counter-clockwise from start to end, as seen on the screen.
    void arc(QPointF centre, double radius, double start, double end);
    // Text with its top-left corner at the current position, which then
    // moves to the start of the next line.
    void print_text(const QString& text);
    // Width and height of a text in the current font, in twips.
    QPointF text_size(const QString& text) const;

    // Recording of primitives; off until switched on.
    void set_recording(bool on) { recording_ = on; }
    const std::vector<DrawOp>& ops() const { return ops_; }
    void clear_ops() { ops_.clear(); }

private:
    DrawOp op(DrawOp::Kind kind) const;
    void record(const DrawOp& op);
    QFont qfont() const;
    QPen pen() const;
    void draw_polyline(const std::vector<QPointF>& pixels);

    QImage image_;
    QColor background_{Qt::white};
    QColor color_{Qt::black};
    QColor fill_color_{Qt::black};
    int width_ = 1;
    FillStyle fill_ = FillStyle::transparent;
    QString font_family_;
    double font_points_ = 8;
    bool font_bold_ = false;
    QPointF position_;
    bool recording_ = false;
    bool pristine_ = true;
    std::vector<DrawOp> ops_;
};
