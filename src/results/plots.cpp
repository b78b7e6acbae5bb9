#include "results/plots.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "loading/app_context.h"
#include "loading/layout.h"
#include "model/model.h"
#include "model/sigfigs.h"
#include "platform/canvas.h"
#include "platform/canvas_view.h"
#include "results/display_units.h"
#include "results/momdisplay.h"

namespace {

// End points and text positions go to the canvas in single precision.
QPointF pt(double x, double y) { return QPointF(static_cast<float>(x), static_cast<float>(y)); }

// Twips kept free between a value label and the band.
constexpr double label_gap = 45.0;

struct Diagram {
    double zero_line;                 // y0 = zero_line * H / 6
    const std::vector<double>* values;
    double maximum;
    double direction;                 // -1: positive values above the zero line
    const char* title;
    double title_offset;              // the title starts W / this left of the centre
    std::function<QString(double v, double M)> label;
};

void plot(AppContext& ctx, const Diagram& d)
{
    const Model& m = ctx.model;
    momdisplay& screen = *ctx.calc_window;
    Canvas& c = screen.canvas();
    const double W = m.work_area_width;
    const double H = m.work_area_height;
    const double left = m.beam_left;
    const double right = m.beam_right;
    const double y0 = static_cast<int32_t>(std::nearbyint(d.zero_line * H / 6.0));
    const double h = m.arrow_length / 2.0;
    const int32_t w = m.beam_right - m.beam_left;
    const double M = std::fabs(d.maximum);
    const double L = m.result_beam_length;
    const bool metric = m.result_metric;

    c.line(pt(left, y0), pt(right, y0));
    c.set_draw_color(QColor(0, 0, 200));
    for (int k = -3; k <= 3; ++k) {
        const double yk = y0 + k * h / 3.0;
        if (k == 0 && m.pref_outline) c.set_draw_width(2);
        c.line(pt(right, yk), pt(left, yk));
        c.set_draw_width(1);
        // A label wider than the room left of the band moves left, so it
        // ends just before the band instead of running into it.
        const QString value = d.label(scaled_length(M, -k, 3.0), M);
        const double room_end = left - label_gap;
        const double x_label = std::min(left - W / 15.0, room_end - c.text_size(value).x());
        c.set_current_position(pt(x_label, yk - H / 65.0));
        c.print_text(value);
        const double xk = left + (k + 3) * static_cast<double>(w) / 6.0;
        c.line(pt(xk, y0 - h), pt(xk, y0 + h));
        c.set_current_position(pt(xk, y0 + h));
        c.print_text(location_text(m, metric, scaled_length(k + 3, L, 6.0)));
    }

    const QString family = c.font_family();
    const double points = std::nearbyint(c.font_points());
    c.set_draw_color(Qt::black);
    c.set_font(QStringLiteral("arial"), 14, true);
    c.set_current_position(pt((left + right) / 2.0 - W / d.title_offset, y0 - h - H / 30.0));
    c.print_text(QString::fromLatin1(d.title));
    c.set_font(family, points, false);

    if (d.maximum != 0.0) {
        const double N = m.result_resolution;
        const int n = static_cast<int>(std::min<double>(std::floor(N), max_resolution));
        const std::vector<double>& v = *d.values;
        std::vector<QPointF>& points = screen.curve_buffer();
        points.resize(static_cast<size_t>(std::max(n + 1, 0)));
        const double scale = d.direction * h;
        for (int i = 0; i <= n; ++i) {
            const double xi = left + i * static_cast<double>(w) / N;
            const double yi = y0 + scaled_length(scale, v[static_cast<size_t>(i) + 1], M);
            points[static_cast<size_t>(i)] = pt(xi, yi);
        }
        c.set_draw_width(m.pref_outline ? 2 : 1);
        if (m.pref_outline) c.polyline(points);
        else c.hatching(points, pt(0, y0).y());
        c.set_draw_width(1);
    }
    screen.findChild<CanvasView*>()->update();
}

} // namespace

momdisplay& show_calculations_screen(AppContext& ctx)
{
    if (!ctx.calc_window) ctx.calc_window = new momdisplay(ctx);
    // An open screen redraws where it stands; the Calculate command brings
    // it forward itself.
    if (!ctx.calc_window->isVisible()) ctx.calc_window->showMaximized();
    return *ctx.calc_window;
}

void plot_moment(AppContext& ctx)
{
    show_calculations_screen(ctx);
    const Model& m = ctx.model;
    plot(ctx, {1.0, &m.bending_moment, m.max_bending_moment, -1.0, "MOMENT", 28.0,
               [&m](double v, double M) { return moment_text(m, m.result_metric, v, M); }});
}

void plot_stress(AppContext& ctx)
{
    const Model& m = ctx.model;
    plot(ctx, {2.75, &m.bending_stress, m.max_bending_stress, -1.0, "BENDING STRESS", 18.0,
               [&m](double v, double M) { return stress_text(m, m.result_metric, v, M); }});
}

void plot_deflection(AppContext& ctx)
{
    const Model& m = ctx.model;
    const double I = m.result_moment_of_inertia;
    const double E = m.result_modulus_of_elasticity;
    plot(ctx, {4.5, &m.deflection_ei, m.max_deflection_ei, 1.0, "DEFLECTION", 22.0,
               [&m, I, E](double v, double) {
                   // Divided by I first, a value the calculation could show
                   // may pass the largest double on the way.
                   double d = v / I / E;
                   if (!std::isfinite(d * 1000.0)) d = v / (I * E);
                   return deflection_text(m, m.result_metric, d);
               }});
}
