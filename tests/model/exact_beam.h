#pragma once

// An exact solution of a test beam, to judge the engine's reactions and
// response against.
//
// Method: E I y(x) written out in singularity functions with every
// unknown in it: the support forces R_s, the end moments of fixed
// supports, and the two integration constants C1, C2:
//   E I y = sum R_s <x - x_s>^3/6 - sum P <x - a>^3/6 + (linear loads)
//           - sum M <x - a>^2/2 - M_0 x^2/2 + C1 x + C2,
// with equilibrium (nothing beyond the beam's end) and the conditions of
// each support (y = 0; y' = 0 as well at a fixed end) as the equations.
// So no support is special and no reference line is drawn through two of
// them, unlike the engine's equations. A linear load's part is written as
// -(w1 + k u)(u^4 - v^4)/24 + k (u^5 - v^5)/30, u = <x - a>, v = <x - b>,
// not as the engine writes it.
//
// Precision: everything in double-double (106 bits) of its own, products
// by Dekker's splitting, so it shares no code with the engine; with
// supports 1e-6 of the length apart the solution still holds some 20
// digits, far beyond the 1e-9 it is used to check.

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "model/model.h"

namespace exact {

struct Wide {
    double hi = 0.0, lo = 0.0;
    Wide() = default;
    Wide(double v) : hi(v) {}
    Wide(double h, double l) : hi(h), lo(l) {}
    double value() const { return hi + lo; }
};

inline Wide quick_sum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

inline Wide exact_sum(double a, double b)
{
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

inline void split(double a, double& h, double& l)
{
    const double t = 134217729.0 * a; // 2^27 + 1
    h = t - (t - a);
    l = a - h;
}

inline Wide exact_product(double a, double b)
{
    const double p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline Wide operator+(Wide a, Wide b)
{
    Wide s = exact_sum(a.hi, b.hi);
    const Wide t = exact_sum(a.lo, b.lo);
    s = quick_sum(s.hi, s.lo + t.hi);
    return quick_sum(s.hi, s.lo + t.lo);
}
inline Wide operator-(Wide a) { return {-a.hi, -a.lo}; }
inline Wide operator-(Wide a, Wide b) { return a + (-b); }
inline Wide operator*(Wide a, Wide b)
{
    const Wide p = exact_product(a.hi, b.hi);
    return quick_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}
inline Wide operator/(Wide a, Wide b)
{
    const double q1 = a.hi / b.hi;
    Wide r = a - b * Wide(q1);
    const double q2 = r.hi / b.hi;
    r = r - b * Wide(q2);
    return quick_sum(q1, q2) + Wide(r.hi / b.hi);
}
inline Wide& operator+=(Wide& a, Wide b) { return a = a + b; }
inline Wide& operator-=(Wide& a, Wide b) { return a = a - b; }
inline Wide magnitude(Wide a) { return a.hi < 0.0 || (a.hi == 0.0 && a.lo < 0.0) ? -a : a; }
inline bool less(Wide a, Wide b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

inline Wide power(Wide x, int n)
{
    Wide r = 1.0;
    for (int i = 0; i < n; ++i) r = r * x;
    return r;
}

struct Beam {
    double L = 0.0;
    std::vector<std::pair<double, double>> points;  // P (down), a
    std::vector<std::vector<double>> linear;         // a, b, w1, w2
    std::vector<std::pair<double, double>> couples;  // M (counterclockwise), a
    std::vector<std::pair<double, bool>> supports;   // x, fixed
};

// The live features of a model, in table order.
inline Beam from_model(const Model& m)
{
    Beam b;
    b.L = m.beam_length;
    for (int i = 1; i <= m.point_count; ++i)
        if (m.point_mag[i] != 0.0) b.points.push_back({m.point_mag[i], m.point_loc[i]});
    for (int i = 1; i <= m.dist_count; ++i)
        if (m.dist_start_mag[i] != 0.0 || m.dist_end_mag[i] != 0.0)
            b.linear.push_back({m.dist_start_loc[i], m.dist_end_loc[i], m.dist_start_mag[i], m.dist_end_mag[i]});
    for (int i = 1; i <= m.moment_count; ++i)
        if (m.moment_mag[i] != 0.0) b.couples.push_back({m.moment_mag[i], m.moment_loc[i]});
    for (int i = 1; i <= m.support_count; ++i)
        if (m.support_loc[i] >= 0.0) b.supports.push_back({m.support_loc[i], m.support_type[i] == "cant"});
    return b;
}

class Solution {
public:
    explicit Solution(const Beam& beam) : b_(beam) { solve(); }

    // Force of the support standing at x (upward); 0 when none does.
    double force_at(double x) const
    {
        for (size_t s = 0; s < b_.supports.size(); ++s)
            if (b_.supports[s].first == x) return R_[s].value();
        return 0.0;
    }
    // Counterclockwise end moments of fixed supports at x = 0 and x = L.
    double end_moment_left() const { return M0_.value(); }
    double end_moment_right() const { return ML_.value(); }

    // At position x, in the engine's conventions: the bending moment (an
    // applied couple counts from its own position on), slope_ei = E I y'
    // and deflection_ei = -E I y.
    double moment(double x) const
    {
        Wide M = -M0_;
        for (size_t s = 0; s < b_.supports.size(); ++s) M += R_[s] * bracket(x, b_.supports[s].first);
        for (auto [P, a] : b_.points) M -= Wide(P) * bracket(x, a);
        for (const auto& d : b_.linear) {
            const Wide k = slope_of(d), u = bracket(x, d[0]), v = bracket(x, d[1]);
            M -= (Wide(d[2]) + k * u) * (u * u - v * v) / 2.0 - k * (power(u, 3) - power(v, 3)) / 3.0;
        }
        for (auto [C, a] : b_.couples)
            if (a <= x) M -= C;
        return M.value();
    }
    double slope_ei(double x) const
    {
        Wide t = C1_ - M0_ * x + load_slope(x);
        for (size_t s = 0; s < b_.supports.size(); ++s) t += R_[s] * power(bracket(x, b_.supports[s].first), 2) / 2.0;
        return t.value();
    }
    double deflection_ei(double x) const
    {
        Wide y = C1_ * x + C2_ - M0_ * (Wide(x) * x) / 2.0 + load_y(x);
        for (size_t s = 0; s < b_.supports.size(); ++s) y += R_[s] * power(bracket(x, b_.supports[s].first), 3) / 6.0;
        return (-y).value();
    }

private:
    static Wide bracket(double x, double a) { return a < x ? Wide(x) - a : Wide(0.0); }
    static Wide slope_of(const std::vector<double>& d) { return (Wide(d[3]) - d[2]) / (Wide(d[1]) - d[0]); }

    // E I y and E I y' of the loads alone.
    Wide load_y(double x) const
    {
        Wide y = 0.0;
        for (auto [P, a] : b_.points) y -= Wide(P) * power(bracket(x, a), 3) / 6.0;
        for (const auto& d : b_.linear) {
            const Wide k = slope_of(d), u = bracket(x, d[0]), v = bracket(x, d[1]);
            y += -(Wide(d[2]) + k * u) * (power(u, 4) - power(v, 4)) / 24.0 + k * (power(u, 5) - power(v, 5)) / 30.0;
        }
        for (auto [C, a] : b_.couples) y -= Wide(C) * power(bracket(x, a), 2) / 2.0;
        return y;
    }
    Wide load_slope(double x) const
    {
        Wide t = 0.0;
        for (auto [P, a] : b_.points) t -= Wide(P) * power(bracket(x, a), 2) / 2.0;
        for (const auto& d : b_.linear) {
            const Wide k = slope_of(d), u = bracket(x, d[0]), v = bracket(x, d[1]);
            t += -(Wide(d[2]) + k * u) * (power(u, 3) - power(v, 3)) / 6.0 + k * (power(u, 4) - power(v, 4)) / 8.0;
        }
        for (auto [C, a] : b_.couples) t -= Wide(C) * bracket(x, a);
        return t;
    }

    // Unknowns R_1..R_s, M_0, M_L, C1, C2, and as many equations:
    //   sum R = total load;
    //   sum R x_s + M_0 + M_L = moment of the loads about 0 - sum of couples
    //   (together: no moment beyond the beam's end);
    //   y(x_s) = 0 at every support, y'(x_s) = 0 as well at a fixed one;
    //   M_0 = 0 without a fixed end at 0, M_L = 0 without one at L.
    void solve()
    {
        const size_t ns = b_.supports.size();
        const size_t n = ns + 4, m0 = ns, ml = ns + 1, c1 = ns + 2, c2 = ns + 3;
        std::vector<std::vector<Wide>> A;
        // One equation more, its index (rows are written through the index,
        // as adding one moves the others).
        auto row = [&]() -> size_t {
            A.emplace_back(n + 1, Wide(0.0));
            return A.size() - 1;
        };
        Wide force = 0.0, moment = 0.0;
        for (auto [P, a] : b_.points) {
            force += P;
            moment += Wide(P) * a;
        }
        for (const auto& d : b_.linear) {
            const Wide k = slope_of(d), a = d[0], b = d[1], w1 = d[2];
            force += w1 * (b - a) + k * (b - a) * (b - a) / 2.0;
            moment += w1 * (b * b - a * a) / 2.0 + k * ((power(b, 3) - power(a, 3)) / 3.0 - a * (b * b - a * a) / 2.0);
        }
        for (auto [C, a] : b_.couples) moment -= C;
        const size_t forces = row(), moments = row();
        for (size_t s = 0; s < ns; ++s) {
            A[forces][s] = 1.0;
            A[moments][s] = b_.supports[s].first;
        }
        A[forces][n] = force;
        A[moments][m0] = A[moments][ml] = 1.0;
        A[moments][n] = moment;
        bool fixed_left = false, fixed_right = false;
        for (auto [x, fixed] : b_.supports) {
            auto& y = A[row()];
            for (size_t r = 0; r < ns; ++r) y[r] = power(bracket(x, b_.supports[r].first), 3) / 6.0;
            y[m0] = -(Wide(x) * x) / 2.0;
            y[c1] = x;
            y[c2] = 1.0;
            y[n] = -load_y(x);
            if (!fixed) continue;
            (x == 0.0 ? fixed_left : fixed_right) = true;
            auto& t = A[row()];
            for (size_t r = 0; r < ns; ++r) t[r] = power(bracket(x, b_.supports[r].first), 2) / 2.0;
            t[m0] = -Wide(x);
            t[c1] = 1.0;
            t[n] = -load_slope(x);
        }
        if (!fixed_left) A[row()][m0] = 1.0;
        if (!fixed_right) A[row()][ml] = 1.0;
        if (A.size() != n) return; // more than two fixed ends: no such beam

        for (size_t j = 0; j < n; ++j) {
            size_t p = j;
            for (size_t i = j + 1; i < n; ++i)
                if (less(magnitude(A[p][j]), magnitude(A[i][j]))) p = i;
            std::swap(A[p], A[j]);
            for (size_t i = j + 1; i < n; ++i) {
                const Wide f = A[i][j] / A[j][j];
                for (size_t c = j; c <= n; ++c) A[i][c] -= f * A[j][c];
            }
        }
        std::vector<Wide> x(n);
        for (size_t i = n; i-- > 0;) {
            Wide s = A[i][n];
            for (size_t c = i + 1; c < n; ++c) s -= A[i][c] * x[c];
            x[i] = s / A[i][i];
        }
        R_.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(ns));
        M0_ = x[m0];
        ML_ = x[ml];
        C1_ = x[c1];
        C2_ = x[c2];
    }

    Beam b_;
    std::vector<Wide> R_;
    Wide M0_, ML_, C1_, C2_;
};

} // namespace exact
