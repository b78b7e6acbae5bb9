#include "model/solver.h"

#include <algorithm>
#include <cmath>

#include "model/ddouble.h"
#include "model/model.h"

namespace {

using DD = DDouble;

// Macaulay bracket (p - q)^3 / 6, zero unless q < p.
DD B(double p, double q) noexcept
{
    if (q < p) {
        const DD t = DD(p) - q;
        return t * t * t / 6.0;
    }
    return 0.0;
}

bool is_support(const Model& m, int f, int& slot) noexcept
{
    const FeatureRef ref = feature_ref(m, f);
    if (ref.kind != "su" || ref.slot == 0) return false;
    slot = ref.slot;
    return true;
}

} // namespace

int unknown_count(const Model& m) noexcept
{
    const int n = m.solver_support_count + m.cantilever_count;
    return std::clamp(n, 0, max_unknowns);
}

void build_support_list(Model& m) noexcept
{
    m.solver_support_count = 0;
    m.cantilever_count = 0;
    auto& xs = m.solver_support_x;
    auto& fs = m.solver_support_feature;
    const int features = std::min<int>(m.feature_count, max_features);
    for (int f = 1; f <= features; ++f) {
        int slot = 0;
        if (!is_support(m, f, slot) || m.support_loc[slot] < 0.0) continue;
        if (m.solver_support_count >= max_supports) break;
        const int n = ++m.solver_support_count;
        xs[n] = m.support_loc[slot];
        fs[n] = static_cast<int16_t>(f);
        if (m.support_type[slot] == "cant") {
            ++m.cantilever_count;
            if (m.cantilever_count == 1) {
                const double x = xs[n];
                const int16_t id = fs[n];
                for (int k = n; k > 1; --k) {
                    xs[k] = xs[k - 1];
                    fs[k] = fs[k - 1];
                }
                xs[1] = x;
                fs[1] = id;
            }
        } else if (m.cantilever_count == 2) {
            std::swap(xs[n - 1], xs[n]);
            std::swap(fs[n - 1], fs[n]);
        }
    }
    // Two fixed ends entered right end first: the equations want the one at
    // x = 0 listed first and the one at x = L last.
    const int n = m.solver_support_count;
    if (m.cantilever_count == 2 && xs[1] > xs[n]) {
        std::swap(xs[1], xs[n]);
        std::swap(fs[1], fs[n]);
    }
}

void assemble_equations(Model& m) noexcept
{
    const int ns = m.solver_support_count;
    const int n = unknown_count(m);
    const auto& xs = m.solver_support_x;
    const double L = m.beam_length;

    // The slope of each live distributed load's intensity.
    std::array<DD, max_dist_loads + 1> slope{};
    for (int i = 1; i <= m.dist_count; ++i) {
        const double w1 = m.dist_start_mag[i];
        const double w2 = m.dist_end_mag[i];
        if (w1 == 0.0 && w2 == 0.0) continue; // removed
        slope[i] = (DD(w2) - w1) / (DD(m.dist_end_loc[i]) - m.dist_start_loc[i]);
    }

    // Load part of E*I*y at every listed support: point loads, then
    // distributed loads, then moments. The terms are gathered by their
    // denominators, so that each is divided once per support.
    std::array<DD, max_unknowns + 1> S{};
    for (int j = 1; j <= ns; ++j) {
        const double x = xs[j];
        DD over6 = 0.0, over24 = 0.0, over120 = 0.0, over30 = 0.0, over2 = 0.0;
        for (int i = 1; i <= m.point_count; ++i) {
            const double P = m.point_mag[i];
            const double a = m.point_loc[i];
            if (a < x) {
                const DD t = DD(x) - a;
                over6 -= P * (t * t * t);              // -P (x - a)^3 / 6
            }
        }
        for (int i = 1; i <= m.dist_count; ++i) {
            const double w1 = m.dist_start_mag[i];
            const double w2 = m.dist_end_mag[i];
            if (w1 == 0.0 && w2 == 0.0) continue; // removed
            const double a = m.dist_start_loc[i];
            const double b = m.dist_end_loc[i];
            const DD& k = slope[i];
            if (a < x) {
                const DD ta = DD(x) - a;
                const DD ta2 = ta * ta;
                const DD ta4 = ta2 * ta2;
                over24 -= w1 * ta4;                    // -w1 (x - a)^4 / 24
                over120 -= k * (ta4 * ta);             // -k (x - a)^5 / 120
                if (b < x) {
                    const DD tb = DD(x) - b;
                    const DD tb2 = tb * tb;
                    const DD tb4 = tb2 * tb2;
                    over24 += w1 * tb4 + k * (ta * tb4); // w1 (x - b)^4 / 24 + k (x - a)(x - b)^4 / 24
                    over30 -= k * (tb4 * tb);            // -k (x - b)^5 / 30
                }
            }
        }
        for (int i = 1; i <= m.moment_count; ++i) {
            const double M = m.moment_mag[i];
            const double a = m.moment_loc[i];
            if (a < x) {
                const DD t = DD(x) - a;
                over2 -= M * (t * t);                  // -M (x - a)^2 / 2
            }
        }
        const DD sum = over6 / 6.0 + over24 / 24.0 + over120 / 120.0 + over30 / 30.0 + over2 / 2.0;
        S[j] = sum;
        m.support_defl_term[j] = sum.value();
    }

    // Total load F, its moment about the first listed support M1, and the
    // load part of E*I*slope at x = L.
    const double x1 = ns >= 1 ? xs[1] : 0.0;
    DD F = 0.0, M1 = 0.0, TL = 0.0;
    for (int i = 1; i <= m.point_count; ++i) {
        const double P = m.point_mag[i];
        const double a = m.point_loc[i];
        const DD La = DD(L) - a;
        F += P;
        M1 += -P * (DD(a) - x1);
        TL += -P * (La * La) / 2.0;
    }
    for (int i = 1; i <= m.dist_count; ++i) {
        const double w1 = m.dist_start_mag[i];
        const double w2 = m.dist_end_mag[i];
        if (w1 == 0.0 && w2 == 0.0) continue; // removed
        const double a = m.dist_start_loc[i];
        const double b = m.dist_end_loc[i];
        const DD ba = DD(b) - a;
        const DD& k = slope[i];
        const DD w12 = DD(w1) + w2;
        const DD Fd = w12 / 2.0 * ba;
        F += Fd;
        if (w1 + w2 != 0.0) {
            const DD g = a * (2.0 * DD(w1) / 3.0 + DD(w2) / 3.0) / w12 + b * (2.0 * DD(w2) / 3.0 + DD(w1) / 3.0) / w12;
            M1 += Fd * (DD(x1) - g);
        } else {
            // No resultant, so no centroid: the moment is the integral of
            // w(s)(x1 - s) over the load, defined for every w1, w2.
            M1 += ba * (w12 * x1 / 2.0 - a * (2.0 * DD(w1) + w2) / 6.0 - b * (DD(w1) + 2.0 * DD(w2)) / 6.0);
        }
        const DD La = DD(L) - a;
        const DD Lb = DD(L) - b;
        const DD Lb3 = Lb * Lb * Lb;
        TL += DD(w1) / 6.0 * (Lb3 - La * La * La) + k * (La * Lb3 / 6.0 - (La * La * La * La) / 24.0 - (Lb3 * Lb) / 8.0);
    }
    for (int i = 1; i <= m.moment_count; ++i) {
        const double M = m.moment_mag[i];
        const double a = m.moment_loc[i];
        M1 += M;
        TL += -M * (DD(L) - a);
    }

    // The equations, in double-double; eq_matrix and eq_rhs receive the
    // nearest doubles, the stored copies the rest.
    std::array<std::array<DD, max_unknowns + 1>, max_unknowns + 1> A{};
    std::array<DD, max_unknowns + 1> rhs{};
    bool written = true;
    switch (m.cantilever_count) {
    case 0: {
        if (n < 1) {
            written = false;
            break;
        }
        const double x2 = ns >= 2 ? xs[2] : 0.0;
        const DD d = DD(x2) - x1;
        for (int c = 1; c <= n; ++c) A[1][c] = 1.0;
        rhs[1] = F;
        if (n >= 2) {
            for (int c = 1; c <= n; ++c) A[2][c] = DD(xs[c]) - x1;
            rhs[2] = -M1;
        }
        // B(x_1, x_c) and B(x_2, x_c), the same in every deflection row.
        std::array<DD, max_unknowns + 1> B1{}, B2{};
        for (int c = 1; n >= 3 && c <= n; ++c) {
            B1[c] = B(x1, xs[c]);
            B2[c] = B(x2, xs[c]);
        }
        for (int i = 3; i <= n; ++i) {
            const DD t = (DD(xs[i]) - x1) / d; // also (x_i - x_1) / d in the last term
            const DD t1 = t - 1.0;
            for (int c = 1; c <= n; ++c) A[i][c] = B(xs[i], xs[c]) + B1[c] * t1 - B2[c] * t;
            rhs[i] = (S[1] - S[i]) - (S[1] - S[2]) * t;
        }
        break;
    }
    case 1: {
        if (n < 2) {
            written = false;
            break;
        }
        A[1][1] = 0.0;
        A[1][2] = 1.0;
        A[2][1] = 1.0;
        A[2][2] = 0.0;
        for (int c = 3; c <= n; ++c) {
            A[1][c] = 1.0;
            A[2][c] = xs[c - 1];
        }
        rhs[1] = F;
        rhs[2] = -M1;
        for (int i = 3; i <= n; ++i) {
            const int s = i - 1;
            A[i][1] = -(DD(xs[s]) * xs[s]) / 2.0;
            A[i][2] = B(xs[s], xs[1]);
            for (int c = 3; c <= n; ++c) A[i][c] = B(xs[s], xs[c - 1]);
            rhs[i] = -S[s];
        }
        break;
    }
    case 2: {
        if (n < 4) {
            written = false;
            break;
        }
        A[1][1] = 0.0;
        A[1][2] = 0.0;
        A[2][1] = 1.0;
        A[2][2] = 1.0;
        A[3][1] = -L;
        A[3][2] = 0.0;
        for (int c = 3; c <= n; ++c) {
            const DD Lx = DD(L) - xs[c - 2];
            A[1][c] = 1.0;
            A[2][c] = xs[c - 2];
            A[3][c] = (Lx * Lx) / 2.0;
        }
        rhs[1] = F;
        rhs[2] = -M1;
        rhs[3] = -TL;
        for (int i = 4; i <= n; ++i) {
            const int s = i - 2;
            A[i][1] = -(DD(xs[s]) * xs[s]) / 2.0;
            A[i][2] = 0.0;
            for (int c = 3; c <= n; ++c) A[i][c] = B(xs[s], xs[c - 2]);
            rhs[i] = -S[s];
        }
        break;
    }
    default:
        written = false;
        break;
    }

    if (!written) return; // no equations for this mode
    for (int i = 1; i <= n; ++i) {
        for (int c = 1; c <= n; ++c) {
            m.eq_matrix[i][c] = A[i][c].hi;
            m.eq_matrix_lo[i][c] = A[i][c].lo;
        }
        m.eq_rhs[i] = rhs[i].hi;
        m.eq_rhs_lo[i] = rhs[i].lo;
    }
}

namespace {

using Matrix = std::array<std::array<DD, max_unknowns + 1>, max_unknowns + 1>;
using Vector = std::array<DD, max_unknowns + 1>;

// The entry whose nearest double is hi and whose rest is lo, as the model
// holds it.
DD entry(double hi, double lo) noexcept
{
    DD d(hi);
    d.lo = lo;
    return d;
}

} // namespace

SolveStatus LU_decomp(Model& m, MessageSink& messages) noexcept
{
    const int n = unknown_count(m);
    // A: the factors, in double-double. R: those of the equations rounded
    // to double, in double arithmetic; they choose the pivots and find a
    // singular matrix, so that the message comes for the same equations as
    // with a plain double-precision solve.
    Matrix A;
    std::array<std::array<double, max_unknowns + 1>, max_unknowns + 1> R;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            A[i][j] = entry(m.eq_matrix[i][j], m.eq_matrix_lo[i][j]);
            R[i][j] = m.eq_matrix[i][j];
        }
    }
    // The factors, or as far as they got, go back into the model either way.
    auto store = [&m, &A, n] {
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                m.eq_matrix[i][j] = A[i][j].hi;
                m.eq_matrix_lo[i][j] = A[i][j].lo;
            }
        }
    };
    auto singular = [&] {
        store();
        messages.show({singular_matrix_text, MessageButtons::ok, MessageIcon::none, app_title});
        return SolveStatus::singular;
    };

    std::array<double, max_unknowns + 1> scale{};
    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int j = 1; j <= n; ++j) big = std::max(big, std::fabs(R[i][j]));
        if (big == 0.0) return singular();
        scale[i] = 1.0 / big;
    }
    // Entry (i, j) less L(i, k) U(k, j) for k = 1 to before_k - 1, one
    // product at a time, k ascending.
    auto reduce = [&A, &R](int i, int j, int before_k) {
        DD sum = A[i][j];
        double rounded = R[i][j];
        for (int k = 1; k < before_k; ++k) {
            sum -= A[i][k] * A[k][j];
            rounded -= R[i][k] * R[k][j];
        }
        A[i][j] = sum;
        R[i][j] = rounded;
    };
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < j; ++i) reduce(i, j, i);
        double big = 0.0;
        int pivot = j;
        for (int i = j; i <= n; ++i) {
            reduce(i, j, j);
            const double merit = scale[i] * std::fabs(R[i][j]);
            if (merit >= big) {
                big = merit;
                pivot = i;
            }
        }
        if (pivot != j) {
            std::swap(A[pivot], A[j]);
            std::swap(R[pivot], R[j]);
            scale[pivot] = scale[j];
        }
        m.pivot_index[j] = pivot;
        if (R[j][j] == 0.0 || A[j][j].hi == 0.0) return singular();
        if (j < n) {
            const DD d = A[j][j];
            const double r = R[j][j];
            for (int i = j + 1; i <= n; ++i) {
                A[i][j] = A[i][j] / d;
                R[i][j] = R[i][j] / r;
            }
        }
    }
    store();
    return SolveStatus::ok;
}

void LU_backsub(Model& m) noexcept
{
    const int n = unknown_count(m);
    Vector b;
    for (int i = 1; i <= n; ++i) b[i] = entry(m.eq_rhs[i], m.eq_rhs_lo[i]);
    auto factor = [&m](int i, int j) { return entry(m.eq_matrix[i][j], m.eq_matrix_lo[i][j]); };
    for (int i = 1; i <= n; ++i) {
        const int p = std::clamp(static_cast<int>(m.pivot_index[i]), 1, n);
        DD sum = b[p];
        b[p] = b[i];
        for (int j = 1; j < i; ++j) sum -= factor(i, j) * b[j];
        b[i] = sum;
    }
    for (int i = n; i >= 1; --i) {
        DD sum = b[i];
        for (int j = i + 1; j <= n; ++j) sum -= factor(i, j) * b[j];
        b[i] = sum / factor(i, i);
    }
    for (int i = 1; i <= n; ++i) {
        m.eq_rhs[i] = b[i].hi;
        m.eq_rhs_lo[i] = b[i].lo;
    }
}
