#include "model/response.h"

#include <algorithm>
#include <cmath>
#include <array>

#include "model/model.h"
#include "model/moment_kernel.h"
#include "model/thread_pool.h"

namespace {

MomentTerms gather_terms(const Model& m) noexcept
{
    MomentTerms t;
    for (int i = 1; i <= m.point_count; ++i)
        if (m.point_mag[i] != 0.0) t.points.push_back({m.point_mag[i], m.point_loc[i]});
    for (int i = 1; i <= m.dist_count; ++i) {
        const double w1 = m.dist_start_mag[i];
        const double w2 = m.dist_end_mag[i];
        if (w1 == 0.0 && w2 == 0.0) continue;
        const double a = m.dist_start_loc[i];
        const double b = m.dist_end_loc[i];
        t.dists.push_back({w1, a, b, (w2 - w1) / (b - a), w1 / 2.0});
    }
    for (int i = 1; i <= m.moment_count; ++i)
        if (m.moment_mag[i] != 0.0) t.moments.push_back({m.moment_mag[i], m.moment_loc[i]});
    const int cc = std::clamp<int>(m.cantilever_count, 0, 2);
    const int ns = std::min<int>(m.solver_support_count, max_unknowns - cc);
    for (int s = 1; s <= ns; ++s) t.supports.push_back({m.solver_support_x[s], m.eq_rhs[cc + s]});
    t.fixed = m.cantilever_count > 0;
    t.fixed_moment = m.eq_rhs[1];
    return t;
}

double moment_at(const MomentTerms& t, double x) noexcept
{
    double M = 0.0;
    for (const PointTerm& p : t.points)
        if (p.a < x) M += p.P * (p.a - x);
    for (const DistTerm& d : t.dists) {
        if (d.a < x) {
            const double ta = x - d.a;
            M += -(d.w1 / 2.0) * (ta * ta) - d.k * (ta * ta * ta) / 6.0;
            if (d.b < x) {
                const double tb = x - d.b;
                M += (d.w1 / 2.0) * (tb * tb) + d.k * (ta * (tb * tb) / 2.0 - (tb * tb * tb) / 3.0);
            }
        }
    }
    for (const MomentTerm& c : t.moments)
        if (c.a <= x) M += -c.M;
    for (const SupportTerm& s : t.supports)
        if (x > s.x) M += (x - s.x) * s.R;
    if (t.fixed) M += -t.fixed_moment;
    return M;
}

void moment_range(const MomentTerms& t, double dx, int first, int last, double* out) noexcept
{
    for (int i = first; i <= last; ++i) out[i + 1] = moment_at(t, i * dx);
}

void scan_moment_maximum(Model& m, int n, double dx) noexcept
{
    m.max_bending_moment = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double M = m.bending_moment[static_cast<size_t>(i) + 1];
        if (std::fabs(m.max_bending_moment) < std::fabs(M)) {
            m.max_bending_moment = M;
            m.max_bending_moment_x = i * dx;
        }
    }
}

double position(const Model& m, int j) noexcept
{
    return (j - 1) * static_cast<double>(m.beam_length) / static_cast<double>(m.resolution);
}

// --- Kinks and jumps of the moment diagram ---------------------------------
//
// Between the places where something acts on the beam the moment is a
// cubic in x, and its derivative, the shear V, follows in closed form. At
// each such place one term starts, and it adds to the moment a polynomial
// in u = x - a (u >= 0):
//   c0 + c1 u + c2 u^2/2 + c3 u^3/6
// a concentrated moment M_a: c0 = -M_a (a jump); a point load P: c1 = -P
// and a support force R: c1 = R (kinks); a linearly varying load starts
// with c2 = -w1, c3 = -k and ends with c2 = w1 + k (b - a), c3 = k (the
// moment's curvature changes). These are exactly calc_moment's terms
// rewritten about their own starting point.
//
// Each such place is put in the grid interval whose right end is the
// first grid point that counts the term (a <= x for a moment, a < x for
// the rest), found from the same grid positions calc_moment uses. A term
// counted at every grid point starts left of the grid and enters only the
// shear at x = 0; one counted at none never enters.
//
// Over an interval the moment is then a cubic C plus the terms starting
// inside it, and C is fixed by its values and slopes at both ends: M and V
// at the left end, and at the right end M and V less what the inner terms
// add there. Slope and deflection integrate that exactly, so across every
// interval, with or without such places, the step is exact for the moment
// calc_moment sums, to rounding.

struct Kink {
    int interval = 0; // the step between grid points interval and interval + 1 (1-based); 0: left of the grid
    double at = 0.0;  // a
    double c0 = 0.0, c1 = 0.0, c2 = 0.0, c3 = 0.0;
};

inline constexpr int max_kinks = max_point_loads + 2 * max_dist_loads + max_moments + max_unknowns;

struct Kinks {
    std::array<Kink, max_kinks> items{};
    int count = 0;
    const Kink* begin() const noexcept { return items.data(); }
    const Kink* end() const noexcept { return items.data() + count; }
};

// The first grid index i in 0..n (x_i = i dx, as calc_moment computes it)
// whose point counts a term at a (a <= x_i when inclusive, a < x_i when
// not), or -1 when none does.
int first_counting_point(double a, double dx, int n, bool inclusive) noexcept
{
    auto counts = [&](int i) { return inclusive ? a <= i * dx : a < i * dx; };
    if (!counts(n)) return -1; // beyond the grid, or not a number
    if (counts(0)) return 0;
    const double guess = std::ceil(a / dx);
    int i = guess < 1.0 ? 1 : guess < n ? static_cast<int>(guess) : n;
    while (i > 1 && counts(i - 1)) --i;
    while (!counts(i)) ++i;
    return i;
}

// Sorted by interval, then by position; equal places keep the order of
// the tables (moments, point loads, distributed loads, supports).
void find_kinks(const MomentTerms& t, int n, double dx, Kinks& kinks) noexcept
{
    kinks.count = 0;
    if (!(dx > 0.0)) return;
    std::array<int, max_kinks> order{};
    auto add = [&](double a, bool inclusive, double c0, double c1, double c2, double c3) {
        if (c0 == 0.0 && c1 == 0.0 && c2 == 0.0 && c3 == 0.0) return; // changes nothing
        const int i = first_counting_point(a, dx, n, inclusive);
        if (i < 0 || (inclusive && i == 0)) return; // never counted, or a constant on the whole grid
        order[kinks.count] = kinks.count;
        kinks.items[kinks.count++] = {i, a, c0, c1, c2, c3};
    };
    for (const MomentTerm& c : t.moments) add(c.a, true, -c.M, 0.0, 0.0, 0.0);
    for (const PointTerm& p : t.points) add(p.a, false, 0.0, -p.P, 0.0, 0.0);
    for (const DistTerm& d : t.dists) {
        add(d.a, false, 0.0, 0.0, -d.w1, -d.k);
        add(d.b, false, 0.0, 0.0, d.w1 + d.k * (d.b - d.a), d.k);
    }
    for (const SupportTerm& s : t.supports) add(s.x, false, 0.0, s.R, 0.0, 0.0);
    const Kink* k = kinks.items.data();
    std::sort(order.begin(), order.begin() + kinks.count, [k](int p, int q) {
        if (k[p].interval != k[q].interval) return k[p].interval < k[q].interval;
        if (k[p].at != k[q].at) return k[p].at < k[q].at;
        return p < q;
    });
    std::array<Kink, max_kinks> sorted;
    for (int j = 0; j < kinks.count; ++j) sorted[j] = kinks.items[order[j]];
    std::copy(sorted.begin(), sorted.begin() + kinks.count, kinks.items.begin());
}

// The shear on the grid, piece by piece: between two intervals that hold
// kinks it is one quadratic, V(x) = A0 + A1 u + A2h u^2, u = x - p, written
// about the last kink before it. Piece k serves the grid points from its
// `first` up to the next piece's.
struct ShearPiece {
    int first = 1;
    double p = 0.0, A0 = 0.0, A1 = 0.0, A2h = 0.0;
    double at(double x) const noexcept
    {
        const double u = x - p;
        return A0 + u * (A1 + u * A2h);
    }
};

struct Shear {
    std::array<ShearPiece, max_kinks + 1> items{};
    int count = 0;
    // The piece of 1-based grid point j.
    const ShearPiece& of(int j) const noexcept
    {
        int lo = 0, hi = count - 1;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (items[mid].first <= j)
                lo = mid;
            else
                hi = mid - 1;
        }
        return items[lo];
    }
};

void shear_pieces(const Kinks& kinks, Shear& s) noexcept
{
    s.items[0] = {};
    s.count = 1; // no term yet: no shear
    // The quadratic about p: V, dV/dx and d2V/dx2 there.
    double p = 0.0, A0 = 0.0, A1 = 0.0, A2 = 0.0;
    const Kink* k = kinks.begin();
    while (k != kinks.end()) {
        const int interval = k->interval;
        for (; k != kinks.end() && k->interval == interval; ++k) {
            const double d = k->at - p;
            A0 = A0 + d * (A1 + d * (A2 / 2.0));
            A1 = A1 + d * A2;
            p = k->at;
            A0 = A0 + k->c1;
            A1 = A1 + k->c2;
            A2 = A2 + k->c3;
        }
        // Terms left of the grid only change the first piece.
        const ShearPiece piece{interval + 1, p, A0, A1, A2 / 2.0};
        if (s.items[s.count - 1].first == piece.first)
            s.items[s.count - 1] = piece;
        else
            s.items[s.count++] = piece;
    }
}

// The maximum tests of the slope and the deflection for the points from
// `from` to `to` (1-based, either direction), in that order, on the pool
// for a long range (ThreadPool::scan_in_order).
struct Extremes {
    double slope = 0.0, deflection = 0.0;
    int slope_at = 0, deflection_at = 0;
};

void scan_extremes(Model& m, int from, int to) noexcept
{
    const int step = from <= to ? 1 : -1;
    const double* th = m.slope_ei.data();
    const double* v = m.deflection_ei.data();
    auto scan = [&](int first, int count) noexcept {
        Extremes e;
        int j = from + step * first;
        for (int p = 0; p < count; ++p, j += step) {
            if (std::fabs(e.slope) < std::fabs(th[j])) {
                e.slope = th[j];
                e.slope_at = j;
            }
            if (std::fabs(e.deflection) < std::fabs(v[j])) {
                e.deflection = v[j];
                e.deflection_at = j;
            }
        }
        return e;
    };
    auto take = [&](const Extremes& e) noexcept {
        if (e.slope_at != 0 && std::fabs(m.max_slope_ei) < std::fabs(e.slope)) {
            m.max_slope_ei = e.slope;
            m.max_slope_x = position(m, e.slope_at);
        }
        if (e.deflection_at != 0 && std::fabs(m.max_deflection_ei) < std::fabs(e.deflection)) {
            m.max_deflection_ei = e.deflection;
            m.max_deflection_x = position(m, e.deflection_at);
        }
    };
    ThreadPool::instance().scan_in_order((to - from) * step + 1, scan, take);
}

// The integrals of M over one grid interval (Integrator).
struct Integrals {
    double I0 = 0.0, I1 = 0.0, I2 = 0.0;
};

// Over part of an interval, from its left end x_L to z: the integral of M
// (F0) and of (z - x) M (F1).
struct Partial {
    double F0 = 0.0, F1 = 0.0;
};

// Stretches of at least parallel_steps steps are integrated in pieces of
// step_piece steps on the pool (Integrator::steps_in_pieces); below that,
// waking the pool costs more than it saves.
inline constexpr int step_piece = 4096;
inline constexpr int parallel_steps = 20000;
inline constexpr int max_step_pieces = max_resolution / step_piece + 1;

// Slope and deflection, interval by interval. theta' = M and v' = -theta
// (v = deflection_ei), so across interval i, from x_L to x_R = x_L + h,
//   theta_R = theta_L + I0,            I0 = integral of M,
//   v_R = v_L - h theta_L - I1,        I1 = integral of (x_R - x) M,
// and backward
//   theta_L = theta_R - I0,
//   v_L = v_R + h theta_R - I2,        I2 = integral of (x - x_L) M.
// For the cubic C with values C_L, C_R and slopes V_L, V_R at the ends,
// exactly (the trapezoid rule with its end correction, and its like for
// the weighted integrals):
//   I0 = h/2 (C_L + C_R) + h^2/12 (V_L - V_R),
//   I1 = h^2/20 (7 C_L + 3 C_R) + h^3/60 (3 V_L - 2 V_R),
//   I2 = h^2/20 (3 C_L + 7 C_R) + h^3/60 (2 V_L - 3 V_R);
// a term starting at a inside the interval, r = x_R - a, adds
//   J0 = c0 r + c1 r^2/2 + c2 r^3/6 + c3 r^4/24 to I0,
//   J1 = c0 r^2/2 + c1 r^3/6 + c2 r^4/24 + c3 r^5/120 to I1,
//   h J0 - J1 to I2.
// The maximum tests are not part of the steps: they would lengthen the
// chain of dependent operations, and a scan afterwards, in the same order
// over the same final values, finds the same maxima at the same points
// (scan_extremes).
struct Integrator {
    double dx;
    int n;
    const double* M;
    double* th;
    double* v;
    const Kinks& kinks;
    const Shear& shear;
    unsigned threads = 0; // for long stretches: 0, the whole pool

    // Grid point j (1-based), where calc_moment put it.
    double x(int j) const noexcept { return (j - 1) * dx; }

    const Kink* first_kink_of(int i) const noexcept
    {
        return std::lower_bound(kinks.begin(), kinks.end(), i,
                                [](const Kink& k, int interval) { return k.interval < interval; });
    }

    // The cubic part of the moment over interval i: values and slopes at
    // both ends, and the terms starting inside.
    struct Cubic {
        double cl, vl, cr, vr;
        const Kink* first;
        const Kink* last;
    };
    Cubic cubic(int i) const noexcept
    {
        const Kink* first = first_kink_of(i);
        const Kink* last = first;
        const double xr = x(i + 1);
        double g0 = 0.0, g1 = 0.0;
        for (; last != kinks.end() && last->interval == i; ++last) {
            const double r = xr - last->at;
            g0 += last->c0 + r * (last->c1 + r * (last->c2 / 2.0 + r * (last->c3 / 6.0)));
            g1 += last->c1 + r * (last->c2 + r * (last->c3 / 2.0));
        }
        return {M[i], shear.of(i).at(x(i)), M[i + 1] - g0, shear.of(i + 1).at(xr) - g1, first, last};
    }

    Integrals whole(int i) const noexcept
    {
        const Cubic c = cubic(i);
        const double h = dx;
        const double xr = x(i + 1);
        double j0 = 0.0, j1 = 0.0;
        for (const Kink* k = c.first; k != c.last; ++k) {
            const double r = xr - k->at;
            j0 += r * (k->c0 + r * (k->c1 / 2.0 + r * (k->c2 / 6.0 + r * (k->c3 / 24.0))));
            j1 += r * r * (k->c0 / 2.0 + r * (k->c1 / 6.0 + r * (k->c2 / 24.0 + r * (k->c3 / 120.0))));
        }
        const double k20 = h * h / 20.0, k60 = h * h * h / 60.0;
        Integrals g;
        g.I0 = (c.cl + c.cr) * (h / 2.0) + (c.vl - c.vr) * (h * h / 12.0) + j0;
        g.I1 = (7.0 * c.cl + 3.0 * c.cr) * k20 + (3.0 * c.vl - 2.0 * c.vr) * k60 + j1;
        g.I2 = (3.0 * c.cl + 7.0 * c.cr) * k20 + (2.0 * c.vl - 3.0 * c.vr) * k60 + (h * j0 - j1);
        return g;
    }

    Partial partial(int i, double z) const noexcept
    {
        const Cubic c = cubic(i);
        const double h = dx;
        const double t = (z - x(i)) / h;
        const double t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
        Partial p;
        p.F0 = h * (c.cl * (t - t3 + t4 / 2.0) + h * c.vl * (t2 / 2.0 - 2.0 * t3 / 3.0 + t4 / 4.0) +
                    c.cr * (t3 - t4 / 2.0) + h * c.vr * (t4 / 4.0 - t3 / 3.0));
        p.F1 = h * h *
               (c.cl * (t2 / 2.0 - t4 / 4.0 + t5 / 10.0) + h * c.vl * (t3 / 6.0 - t4 / 6.0 + t5 / 20.0) +
                c.cr * (t4 / 4.0 - t5 / 10.0) + h * c.vr * (t5 / 20.0 - t4 / 12.0));
        for (const Kink* k = c.first; k != c.last; ++k) {
            if (!(k->at < z)) continue;
            const double u = z - k->at;
            p.F0 += u * (k->c0 + u * (k->c1 / 2.0 + u * (k->c2 / 6.0 + u * (k->c3 / 24.0))));
            p.F1 += u * u * (k->c0 / 2.0 + u * (k->c1 / 6.0 + u * (k->c2 / 24.0 + u * (k->c3 / 120.0))));
        }
        return p;
    }

    // The interval that holds z, beside grid point k (z within a step of it).
    int interval_at(int k, double z) const noexcept { return std::clamp(z > x(k) ? k : k - 1, 1, n); }

    // Grid point k from slope tz and deflection vz at z.
    void settle(int k, double z, double tz, double vz) noexcept
    {
        if (z == x(k)) {
            th[k] = tz;
            v[k] = vz;
            return;
        }
        const int i = interval_at(k, z);
        const Partial p = partial(i, z);
        const double tl = tz - p.F0;
        const double vl = vz + ((z - x(i)) * tl + p.F1);
        if (k == i) {
            th[k] = tl;
            v[k] = vl;
            return;
        }
        const Integrals g = whole(i);
        th[k] = tl + g.I0;
        v[k] = vl - (dx * tl + g.I1);
    }

    // The deflection at z from grid point k (z within a step of it).
    double deflection_at(int k, double z) const noexcept
    {
        if (z == x(k)) return v[k];
        const int i = interval_at(k, z);
        double tl = th[k], vl = v[k];
        if (k != i) {
            const Integrals g = whole(i);
            tl = th[k] - g.I0;
            vl = v[k] + (dx * th[k] - g.I2);
        }
        const Partial p = partial(i, z);
        return vl - ((z - x(i)) * tl + p.F1);
    }

    // Slope t and deflection y at one grid point, carried along.
    struct State {
        double t = 0.0, y = 0.0;
    };

    State forward_across(int i, State s) const noexcept
    {
        const Integrals g = whole(i);
        const State r{s.t + g.I0, s.y - (dx * s.t + g.I1)};
        th[i + 1] = r.t;
        v[i + 1] = r.y;
        return r;
    }
    State backward_across(int i, State s) const noexcept
    {
        const Integrals g = whole(i);
        const State r{s.t - g.I0, s.y + (dx * s.t - g.I2)};
        th[i] = r.t;
        v[i] = r.y;
        return r;
    }

    // Runs of intervals that hold no kink, from the state at point i:
    // forward to point end, backward (from point i + 1) down to point
    // end + 1. Such a run lies in one piece of the shear. Every point after
    // the first is written and the last state returned; the running values
    // stay in registers rather than being read back from the arrays just
    // written, and each adds one term per step. In blocks of up to `block`
    // intervals the step terms go first, in loops without a dependence
    // between steps that the compiler can vectorize, then the running
    // sums: the same expressions as one step at a time, so no bit changes.
    static constexpr int block = 64;
    struct StepConstants {
        double h, h2, h12, k20, k60;
    };
    StepConstants constants() const noexcept
    {
        const double h = dx;
        return {h, h / 2.0, h * h / 12.0, h * h / 20.0, h * h * h / 60.0};
    }

    State march_forward(int i, int end, State s0) const noexcept
    {
        if (i >= end) return s0;
        const ShearPiece s = shear.of(i);
        const StepConstants c = constants();
        const double* Mp = M;
        double* thp = th;
        double* vp = v;
        double t = s0.t, y = s0.y;
        for (int len; i < end; i += len) {
            len = std::min(block, end - i);
            double V[block + 1], I0[block], I1[block];
            for (int k = 0; k <= len; ++k) V[k] = s.at((i - 1 + k) * dx);
            for (int k = 0; k < len; ++k) {
                const double Ml = Mp[i + k], Mr = Mp[i + k + 1];
                I0[k] = (Ml + Mr) * c.h2 + (V[k] - V[k + 1]) * c.h12;
                I1[k] = (7.0 * Ml + 3.0 * Mr) * c.k20 + (3.0 * V[k] - 2.0 * V[k + 1]) * c.k60;
            }
            for (int k = 0; k < len; ++k) {
                const double tn = t + I0[k];
                const double yn = y - (c.h * t + I1[k]);
                thp[i + k + 1] = tn;
                vp[i + k + 1] = yn;
                t = tn;
                y = yn;
            }
        }
        return {t, y};
    }
    State march_backward(int i, int end, State s0) const noexcept
    {
        if (i <= end) return s0;
        const ShearPiece s = shear.of(i + 1);
        const StepConstants c = constants();
        const double* Mp = M;
        double* thp = th;
        double* vp = v;
        double t = s0.t, y = s0.y;
        // Block k = 0 is interval i, k = 1 interval i - 1, and so on.
        for (int len; i > end; i -= len) {
            len = std::min(block, i - end);
            double V[block + 1], I0[block], I2[block];
            for (int k = 0; k <= len; ++k) V[k] = s.at((i - k) * dx); // point i + 1 - k
            for (int k = 0; k < len; ++k) {
                const double Ml = Mp[i - k], Mr = Mp[i - k + 1];
                I0[k] = (Ml + Mr) * c.h2 + (V[k + 1] - V[k]) * c.h12;
                I2[k] = (3.0 * Ml + 7.0 * Mr) * c.k20 + (2.0 * V[k + 1] - 3.0 * V[k]) * c.k60;
            }
            for (int k = 0; k < len; ++k) {
                const double tn = t - I0[k];
                const double yn = y + (c.h * t - I2[k]);
                thp[i - k] = tn;
                vp[i - k] = yn;
                t = tn;
                y = yn;
            }
        }
        return {t, y};
    }

    // Steps i = from to to, forward, from state s at point from; and
    // i = from down to to, backward, from state s at point from + 1.
    State forward_serial(int from, int to, State s) const noexcept
    {
        const Kink* j = first_kink_of(from);
        int i = from;
        while (i <= to) {
            const int plain_end = j != kinks.end() && j->interval <= to ? j->interval : to + 1;
            s = march_forward(i, plain_end, s);
            i = plain_end;
            if (i > to) break;
            s = forward_across(i, s);
            while (j != kinks.end() && j->interval == i) ++j;
            ++i;
        }
        return s;
    }
    State backward_serial(int from, int to, State s) const noexcept
    {
        const Kink* j = first_kink_of(from + 1); // one past the last kink at or below from
        int i = from;
        while (i >= to) {
            const int plain_end = j != kinks.begin() && (j - 1)->interval >= to ? (j - 1)->interval : to - 1;
            s = march_backward(i, plain_end, s);
            i = plain_end;
            if (i < to) break;
            s = backward_across(i, s);
            while (j != kinks.begin() && (j - 1)->interval == i) --j;
            --i;
        }
        return s;
    }

    // A long stretch of steps is cut into pieces of step_piece intervals,
    // counted from its start whatever the number of threads. Each piece is
    // integrated on the pool from zero slope and deflection at its first
    // point; then, in order, each piece's first point gets its true values
    // from the piece before; then, on the pool again, every point of a
    // piece gets its piece's start added: theta + theta_0 and
    // v + v_0 - (x - x_0) theta_0 (forward; + (x_0 - x) theta_0 backward),
    // which is what integrating from the true start gives, since each step
    // is linear in its start. The pieces and the order of every sum depend
    // only on the stretch, so the bits do not depend on the threads.
    template <bool Forward>
    void steps_in_pieces(int from, int to) noexcept
    {
        const int length = Forward ? to - from + 1 : from - to + 1;
        const int pieces = (length + step_piece - 1) / step_piece;
        // Piece c: from grid point first(c) to grid point first(c + 1).
        auto first = [&](int c) {
            const int offset = std::min(length, c * step_piece);
            return Forward ? from + offset : from + 1 - offset;
        };
        std::array<State, max_step_pieces> local{}, start{};
        auto integrate = [&](int c) noexcept {
            const int a = first(c), b = first(c + 1);
            local[c] = Forward ? forward_serial(a, b - 1, State{}) : backward_serial(a - 1, b, State{});
        };
        ThreadPool& pool = ThreadPool::instance();
        pool.run(pieces, integrate, threads);
        const double h = dx;
        auto shifted = [h](const State& s0, int steps, const State& l) {
            const double far = steps * h;
            return State{s0.t + l.t, Forward ? (s0.y - far * s0.t) + l.y : (s0.y + far * s0.t) + l.y};
        };
        start[0] = {th[first(0)], v[first(0)]};
        for (int c = 0; c + 1 < pieces; ++c) start[c + 1] = shifted(start[c], step_piece, local[c]);
        auto shift = [&](int c) noexcept {
            const int a = first(c);
            const int count = Forward ? first(c + 1) - a : a - first(c + 1);
            for (int steps = 1; steps <= count; ++steps) {
                const int j = Forward ? a + steps : a - steps;
                const State r = shifted(start[c], steps, State{th[j], v[j]});
                th[j] = r.t;
                v[j] = r.y;
            }
        };
        pool.run(pieces, shift, threads);
    }

    // Forward steps i = from to to.
    void forward_steps(int from, int to) noexcept
    {
        if (from > to) return;
        if (to - from + 1 >= parallel_steps)
            steps_in_pieces<true>(from, to);
        else
            forward_serial(from, to, State{th[from], v[from]});
    }
    // Backward steps i = from down to to.
    void backward_steps(int from, int to) noexcept
    {
        if (from < to) return;
        if (from - to + 1 >= parallel_steps)
            steps_in_pieces<false>(from, to);
        else
            backward_serial(from, to, State{th[from + 1], v[from + 1]});
    }
};

int nearest_index(double x) noexcept
{
    if (!(x > -1e9 && x < 1e9)) return 0; // NaN or absurd: out of range below
    return static_cast<int>(std::nearbyint(x));
}

} // namespace

int grid_intervals(const Model& m) noexcept
{
    const double N = m.resolution;
    if (!(N >= 1.0)) return 0;
    return static_cast<int>(std::min<double>(std::floor(N), max_resolution));
}

namespace {

using MomentRange = void (*)(const MomentTerms&, double, int, int, double*) noexcept;

MomentRange moment_routine(MomentPath path) noexcept
{
    switch (path) {
    case MomentPath::scalar:
        return moment_range;
    case MomentPath::portable:
        return moment_kernel::portable;
#if defined(SPANLOX_X86_64_KERNELS)
    case MomentPath::avx2:
        return moment_kernel::avx2;
    case MomentPath::avx512:
        return moment_kernel::avx512;
#endif
    default:
        return nullptr;
    }
}

} // namespace

bool moment_path_available(MomentPath path) noexcept
{
    switch (path) {
    case MomentPath::automatic:
    case MomentPath::scalar:
    case MomentPath::portable:
        return true;
#if defined(SPANLOX_X86_64_KERNELS)
    case MomentPath::avx2:
        return __builtin_cpu_supports("avx2");
    case MomentPath::avx512:
        return __builtin_cpu_supports("avx512f");
#endif
    default:
        return false;
    }
}

MomentPath moment_path_chosen() noexcept
{
    static const MomentPath chosen = [] {
        if (moment_path_available(MomentPath::avx512)) return MomentPath::avx512;
        if (moment_path_available(MomentPath::avx2)) return MomentPath::avx2;
        return MomentPath::portable;
    }();
    return chosen;
}

void calc_moment(Model& m, const MomentSplit& split) noexcept
{
    const int n = grid_intervals(m);
    if (n == 0) return;
    const double dx = static_cast<double>(m.beam_length) / static_cast<double>(m.resolution);
    const MomentTerms t = gather_terms(m);
    const size_t terms = t.points.size() + t.dists.size() + t.moments.size() + t.supports.size();

    MomentPath path = split.path == MomentPath::automatic ? moment_path_chosen() : split.path;
    // The blocks rely on x rising with i; any other grid is summed point by point.
    if (!moment_path_available(path) || !(dx > 0.0) || !std::isfinite(n * dx)) path = MomentPath::scalar;
    const MomentRange range = moment_routine(path);
    double* out = m.bending_moment.data();
    const int points = n + 1;

    // Threads pay off only when there is real work: waking the pool costs
    // about as much as a few thousand terms.
    ThreadPool& pool = ThreadPool::instance();
    const long work = static_cast<long>(points) * static_cast<long>(terms + 1);
    unsigned threads = split.threads == 0 ? pool.threads() : split.threads;
    if (split.threads == 0 && work < moment_parallel_work) threads = 1;
    if (threads <= 1) {
        range(t, dx, 0, n, out);
    } else {
        // Many small chunks taken in turn: the later points have more
        // active terms, so equal chunks would leave the first threads idle.
        int chunk = split.chunk_points > 0 ? split.chunk_points
                                           : std::max(moment_min_chunk, points / static_cast<int>(threads * 8));
        chunk = (chunk + moment_kernel::lanes - 1) / moment_kernel::lanes * moment_kernel::lanes;
        const int chunks = (points + chunk - 1) / chunk;
        auto body = [&](int k) noexcept {
            const int from = k * chunk;
            range(t, dx, from, std::min(n, from + chunk - 1), out);
        };
        pool.run(chunks, body, threads);
    }
    scan_moment_maximum(m, n, dx);
}

namespace {

// The largest stress magnitude of a run of points, at its first point
// (1-based); at = 0 when none is above 0.
struct StressPeak {
    double best = 0.0;
    int at = 0;
};

} // namespace

void calc_stress(Model& m, unsigned threads) noexcept
{
    const int n = grid_intervals(m);
    m.max_bending_stress = 0.0;
    const double c = m.fiber_distance;
    const double I = m.moment_of_inertia;
    const double* M = m.bending_moment.data();
    double* out = m.bending_stress.data();
    auto scan = [&](int first, int count) noexcept {
        StressPeak p;
        for (int i = first + 1; i <= first + count; ++i) {
            const double s = c * M[i] / I;
            out[i] = s;
            if (std::fabs(s) > p.best) {
                p.best = std::fabs(s);
                p.at = i;
            }
        }
        return p;
    };
    auto take = [&](const StressPeak& p) noexcept {
        if (p.at == 0 || !(p.best > m.max_bending_stress)) return;
        m.max_bending_stress = p.best;
        m.max_bending_stress_x = position(m, p.at);
    };
    ThreadPool::instance().scan_in_order(n + 1, scan, take, threads);
}

namespace {

struct Grid {
    int n = 0;
    double dx = 0.0;
    Kinks kinks;
    Shear shear;
};

// One set per calculation, of fixed capacity: nothing is allocated.
void prepare(const Model& m, int n, Grid& g) noexcept
{
    g.n = n;
    g.dx = static_cast<double>(m.beam_length) / static_cast<double>(m.resolution);
    find_kinks(gather_terms(m), n, g.dx, g.kinks);
    shear_pieces(g.kinks, g.shear);
}

} // namespace

void calc_deflection_fixed(Model& m, const double& x0, unsigned threads) noexcept
{
    const int n = grid_intervals(m);
    if (n == 0) return;
    const double L = m.beam_length;
    const double N = m.resolution;
    Grid g;
    prepare(m, n, g);
    Integrator in{g.dx, n, m.bending_moment.data(), m.slope_ei.data(), m.deflection_ei.data(), g.kinks, g.shear, threads};
    const int k0 = std::clamp(nearest_index((x0 / L) * N + 1.0), 1, n + 1);
    m.max_deflection_ei = 0.0;
    m.max_slope_ei = 0.0;
    // No slope and no deflection at the fixed end itself, carried to its
    // nearest grid point.
    in.settle(k0, x0, 0.0, 0.0);
    // Each scan follows the steps it checks, before anything else is written.
    in.backward_steps(k0 - 1, 1);
    if (k0 > 1) scan_extremes(m, k0 - 1, 1);
    in.forward_steps(k0, n);
    if (k0 <= n) scan_extremes(m, k0 + 1, n + 1);
}

DeflectionStatus calc_deflection_simple(Model& m, const double& x1, const double& x2, MessageSink& messages,
                                        unsigned threads) noexcept
{
    const int n = grid_intervals(m);
    if (n == 0) return DeflectionStatus::converged;
    const double L = m.beam_length;
    const double N = m.resolution;
    Grid g;
    prepare(m, n, g);
    Integrator in{g.dx, n, m.bending_moment.data(), m.slope_ei.data(), m.deflection_ei.data(), g.kinks, g.shear, threads};
    m.max_deflection_ei = 0.0;
    m.max_slope_ei = 0.0;
    const double xa = x1 < x2 ? x1 : x2;
    const double xb = x1 < x2 ? x2 : x1;
    const int ka = std::clamp(nearest_index(N * xa / L) + 1, 1, n + 1);
    const int kb = std::clamp(nearest_index(N * xb / L) + 1, 1, n + 1);
    const double dx = g.dx;

    // Each sweep starts at the first support itself with no deflection and
    // the starting slope, and ends with the deflection at the second
    // support itself, both between grid points where they stand there.
    // Returned with it: the largest deflection of the sweep, found after
    // it (inside the steps it would go through memory at every step; the
    // largest of the same values in any order is the same), or a step's
    // worth of slope where that is more: the size of the rounding in the
    // deflection at the second support.
    double start_slope = 0.0;
    struct End {
        double deflection, largest;
    };
    auto sweep = [&] {
        in.settle(ka, xa, start_slope, 0.0);
        in.forward_steps(ka, kb - 1);
        const double* v = in.v;
        double largest = std::max(std::fabs(in.th[ka]), std::fabs(in.th[kb])) * dx;
        for (int j = ka; j <= kb; ++j) largest = std::max(largest, std::fabs(v[j]));
        return End{in.deflection_at(kb, xb), largest};
    };

    DeflectionStatus status = DeflectionStatus::converged;
    int sweeps = 0;
    for (;;) {
        ++sweeps;
        const End e = sweep();
        const double vb = e.deflection;
        if (vb == 0.0 || !(xb > xa) ||
            (std::isfinite(vb) && std::fabs(vb) <= shooting_relative_tolerance * e.largest))
            break;
        start_slope = start_slope + vb / (xb - xa);
        if (sweeps >= sweeps_per_question) {
            const MessageReply reply = messages.show(
                {iteration_question_text, MessageButtons::yes_no, MessageIcon::none, iteration_question_title});
            if (reply != MessageReply::yes) {
                // Integrate once more from the corrected slope, so the span
                // between the supports agrees with the outer spans.
                sweep();
                status = DeflectionStatus::stopped_by_user;
                break;
            }
            sweeps = 0;
        }
    }
    // Scanning order: the last sweep, then outward to the left, then to the
    // right, each scan following the steps it checks.
    if (kb > ka) scan_extremes(m, ka + 1, kb);
    in.backward_steps(ka - 1, 1);
    if (ka > 1) scan_extremes(m, ka - 1, 1);
    in.forward_steps(kb, n);
    if (kb <= n) scan_extremes(m, kb + 1, n + 1);
    return status;
}
