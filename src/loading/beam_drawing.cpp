/*
 * Paints the whole beam picture from the model: outline and length text first, then point loads,
 * distributed loads, moments and supports, each kind followed by its labels. Positions along the
 * beam become canvas positions through one shared mapping, and sizes are scaled against the
 * largest magnitude of the same kind. The sign of a scaled length carries the direction, choosing
 * the face of the beam or the sense of an arc. The supports take their colour from the model, so
 * draw_beam has to set it before they are drawn.
 */
#include "loading/beam_drawing.h"
#include "loading/layout.h"

#include <QColor>
#include <cmath>

#include "loading/beam.h"
#include "loading/feature_labels.h"
#include "model/model.h"
#include "model/sigfigs.h"

namespace {

// The drawing operations take single-precision twips.
QPointF pt(double x, double y) { return QPointF(static_cast<float>(x), static_cast<float>(y)); }

// Red goes in the lowest byte, so pure red is 255 and pure blue 16711680. color_of reads the same
// order back.
uint32_t value_of(const QColor& c)
{
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8)
        | (static_cast<uint32_t>(c.blue()) << 16);
}

QColor color_of(uint32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Holds the beam's edges as doubles, so halves and quarters taken from them are not cut to whole
// numbers.
struct Geometry {
    double left, right, top, bottom, length;
    double x(double p) const { return beam_x(left, right, p, length); }
};

Geometry geometry(const Model& m)
{
    return {static_cast<double>(m.beam_left), static_cast<double>(m.beam_right), static_cast<double>(m.beam_top),
            static_cast<double>(m.beam_bottom), static_cast<double>(m.beam_length)};
}

// An arrow of signed length len with its tip on the face y0: shaft, then
// the open triangle of the head, one tenth of the length back and aside.
void arrow(Canvas& c, double x, double y0, double len, double h)
{
    // With the face at 4000, a length of 1000 and h of 100, the shaft starts at 3000 and the
    // head's base lies at 3900. Negative values mirror this below the face, and the arrow points
    // up.
    c.line(pt(x, y0 - len), pt(x, y0));
    c.line(pt(x, y0), pt(x + h, y0 - h));
    c.line(pt(x + h, y0 - h), pt(x - h, y0 - h));
    c.line(pt(x - h, y0 - h), pt(x, y0));
}

void draw_point_loads(beam& w)
{
    const Model& m = w.model();
    Canvas& c = w.canvas();
    const Geometry g = geometry(m);
    for (int i = 1; i <= m.point_count; ++i) {
        const double x = g.x(m.point_loc[i]);
        const double P = m.point_mag[i];
        // A zero load skips the scaling, so a maximum of zero does not come into play; its arrow
        // shrinks to a point on the top face.
        const double len = P != 0.0 ? scaled_length(m.arrow_length, P, m.point_mag_max) : 0.0;
        const double h = len / 10.0;
        const double y0 = len < 0 ? g.bottom : g.top;
        arrow(c, x, y0, len, h);
    }
}

void draw_dist_loads(beam& w)
{
    const Model& m = w.model();
    Canvas& c = w.canvas();
    const Geometry g = geometry(m);
    for (int i = 1; i <= m.dist_count; ++i) {
        const double w1 = m.dist_start_mag[i];
        const double w2 = m.dist_end_mag[i];
        if (w1 == 0.0 && w2 == 0.0) continue;
        const double x1 = g.x(m.dist_start_loc[i]);
        const double x2 = g.x(m.dist_end_loc[i]);
        const double L1 = scaled_length(m.arrow_length / 2.0, w1, m.dist_mag_max);
        const double L2 = scaled_length(m.arrow_length / 2.0, w2, m.dist_mag_max);
        // The longer end decides the face for the whole load, and on a tie the second end does.
        // Lengths of 300 and -500 put all five arrows on the bottom face.
        const double Ld = std::fabs(L2) < std::fabs(L1) ? L1 : L2;
        const double y0 = Ld < 0 ? g.bottom : g.top;
        const double dx = (x2 - x1) / 4.0;
        // Change of arrow length per unit across. From 200 at x 1000 to 400 at x 3000 it is 0.1,
        // so the arrows, 500 apart, measure 200, 250, 300, 350 and 400. The two ends must lie at
        // different positions.
        const double s = (L1 - L2) / (x1 - x2);
        for (int k = 0; k <= 4; ++k) {
            const double xk = x1 + k * dx;
            const double Lk = L1 + s * k * dx;
            arrow(c, xk, y0, Lk, Lk / 10.0);
        }
        c.line(pt(x1, y0 - L1), pt(x2, y0 - L2));
    }
}

// The arc of a moment (or of a fixed end) and its arrowhead at the end of
// the arc, 135 degrees for a counter-clockwise arrow, 45 for a clockwise.
void moment_arrow(Canvas& c, double x, double yc, double r, double h)
{
    const double pi = drawing_pi;
    if (r > 0)
        c.arc(pt(x, yc), std::fabs(r), 5 * pi / 4, 3 * pi / 4);
    else
        c.arc(pt(x, yc), std::fabs(r), pi / 4, 7 * pi / 4);
    // The head sits at the upper left for a positive radius and the upper right for a negative
    // one: 800 puts it about 566 left of and above the centre. h must carry the sign of r so that
    // the head turns with it.
    const double px = x - r * std::cos(pi / 4);
    const double py = yc - std::fabs(r) * std::cos(pi / 4);
    c.line(pt(px, py), pt(px, py - std::fabs(h)));
    c.line(pt(px, py - std::fabs(h)), pt(px + h, py));
    c.line(pt(px + h, py), pt(px, py));
}

void draw_moments(beam& w)
{
    const Model& m = w.model();
    Canvas& c = w.canvas();
    const Geometry g = geometry(m);
    const double yc = (g.top + g.bottom) / 2.0;
    for (int i = 1; i <= m.moment_count; ++i) {
        const double x = g.x(m.moment_loc[i]);
        const double M = m.moment_mag[i];
        const double r = M != 0.0 ? scaled_length(m.arc_radius, M, m.moment_mag_max) : 0.0;
        const double h = r / 10.0;
        if (r == 0.0) continue;
        // Solid only for the dot at the centre; the hatching is put back at once because the
        // beam's box is drawn with the same fill setting.
        c.set_fill_style(FillStyle::solid);
        c.circle(pt(x, yc), std::fabs(g.top - g.bottom) / 10.0);
        c.set_fill_style(FillStyle::diagonal_cross);
        moment_arrow(c, x, yc, r, h);
    }
}

void draw_supports(beam& w)
{
    const Model& m = w.model();
    Canvas& c = w.canvas();
    const Geometry g = geometry(m);
    // An arrow length of 1600 gives a triangle 800 wide and about 566 high, its tip on the bottom
    // face.
    const double t = m.arrow_length / 2.0;
    const double ah = m.arc_radius / 10.0;
    const double yc = (g.top + g.bottom) / 2.0;
    const double drop = t / std::sqrt(2.0);
    c.set_draw_color(color_of(m.support_color));
    for (int j = 1; j <= m.support_count; ++j) {
        // Negated, so a location that is negative or not a number is skipped.
        if (!(m.support_loc[j] >= 0.0)) continue;
        const double x = g.x(m.support_loc[j]);
        c.line(pt(x, g.bottom), pt(x - t / 2, g.bottom + drop));
        c.line(pt(x - t / 2, g.bottom + drop), pt(x + t / 2, g.bottom + drop));
        c.line(pt(x, g.bottom), pt(x + t / 2, g.bottom + drop));
        if (m.support_type[j] == "cant") moment_arrow(c, x, yc, m.arc_radius, ah);
    }
    c.set_draw_color(Qt::black);
}

QString length_text(const Model& m)
{
    QString number;
    QString unit;
    if (m.metric) {
        number = QString::fromStdString(display_text(m, static_cast<double>(m.beam_length)));
        unit = QStringLiteral(" m.");
    } else if (!m.inch_display) {
        number = QString::fromStdString(display_text(m, m.beam_length / 12.0));
        unit = QStringLiteral(" ft.");
    } else {
        number = QString::fromStdString(display_text(m, static_cast<double>(m.beam_length)));
        unit = QStringLiteral(" in.");
    }
    return QStringLiteral("Beam Length is ") + number + unit;
}

} // namespace

void draw_beam(beam& w, int mode)
{
    Model& m = w.model();
    Canvas& c = w.canvas();
    c.set_draw_color(Qt::black);
    m.support_color = red_value;
    c.clear();

    // Drawn before the colour is switched, so the outline stays visible in mode 15 as well.
    c.box(pt(m.beam_left, m.beam_top), pt(m.beam_right, m.beam_bottom));
    if (mode == 15) {
        // From here on mode 15 draws in the background colour; the supports need their own entry
        // because they do not use the current colour.
        c.set_draw_color(c.background());
        m.support_color = value_of(c.background());
    }

    const QString family = c.font_family();
    const double points = c.font_points();
    c.set_font(QStringLiteral("arial"), 14, true);
    const double H = m.work_area_height;
    const double W = m.work_area_width;
    // The text starts left of the beam's middle and an eighth of the height above the bottom: at
    // 5200, 7000 for a beam from 1500 to 10500 in a 12000 by 8000 area.
    c.set_current_position(pt((m.beam_left + m.beam_right) / 2.0 - W / 15.0, H - H / 8.0));
    c.print_text(length_text(m));
    c.set_font(family, points, c.font_bold());

    draw_point_loads(w);
    label_point_load(w, m.point_count, m.point_labelled, m.feature_count);
    draw_dist_loads(w);
    label_dist_load(w, m.dist_count, m.dist_labelled, m.feature_count);
    draw_moments(w);
    label_moment(w, m.moment_count, m.moment_labelled, m.feature_count);
    draw_supports(w);
    label_support(w, m.support_count, m.support_labelled, m.feature_count);
    // Puts red back so the background colour of mode 15 does not linger in the model.
    m.support_color = red_value;
}
