#include "model/solver.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"

namespace {

// Macaulay bracket (p - q)^3 / 6, zero unless q < p.
double B(double p, double q) noexcept
{
    if (q < p) {
        const double t = p - q;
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

    // Load part of E*I*y at every listed support: point loads, then
    // distributed loads, then moments.
    for (int j = 1; j <= ns; ++j) {
        const double x = xs[j];
        double S = 0.0;
        for (int i = 1; i <= m.point_count; ++i) {
            const double a = m.point_loc[i];
            if (a < x) {
                const double t = x - a;
                S += -m.point_mag[i] * (t * t * t) / 6.0;
            }
        }
        for (int i = 1; i <= m.dist_count; ++i) {
            const double w1 = m.dist_start_mag[i];
            const double w2 = m.dist_end_mag[i];
            if (w1 == 0.0 && w2 == 0.0) continue; // removed
            const double a = m.dist_start_loc[i];
            const double b = m.dist_end_loc[i];
            const double k = (w2 - w1) / (b - a);
            if (a < x) {
                const double ta = x - a;
                const double ta4 = ta * ta * ta * ta;
                S += -w1 * ta4 / 24.0 - k * (ta4 * ta) / 120.0;
                if (b < x) {
                    const double tb = x - b;
                    const double tb4 = tb * tb * tb * tb;
                    S += w1 * tb4 / 24.0 + k * (ta * tb4 / 24.0 - (tb4 * tb) / 30.0);
                }
            }
        }
        for (int i = 1; i <= m.moment_count; ++i) {
            const double a = m.moment_loc[i];
            if (a < x) {
                const double t = x - a;
                S += -m.moment_mag[i] * (t * t) / 2.0;
            }
        }
        m.support_defl_term[j] = S;
    }

    // Total load F, its moment about the first listed support M1, and the
    // load part of E*I*slope at x = L.
    const double x1 = ns >= 1 ? xs[1] : 0.0;
    double F = 0.0, M1 = 0.0, TL = 0.0;
    for (int i = 1; i <= m.point_count; ++i) {
        const double P = m.point_mag[i];
        const double a = m.point_loc[i];
        F += P;
        M1 += -P * (a - x1);
        TL += -P * ((L - a) * (L - a)) / 2.0;
    }
    for (int i = 1; i <= m.dist_count; ++i) {
        const double w1 = m.dist_start_mag[i];
        const double w2 = m.dist_end_mag[i];
        if (w1 == 0.0 && w2 == 0.0) continue; // removed
        const double a = m.dist_start_loc[i];
        const double b = m.dist_end_loc[i];
        const double k = (w2 - w1) / (b - a);
        const double Fd = (w1 + w2) / 2.0 * (b - a);
        F += Fd;
        if (w1 + w2 != 0.0) {
            const double g = a * (2.0 * w1 / 3.0 + w2 / 3.0) / (w1 + w2)
                + b * (2.0 * w2 / 3.0 + w1 / 3.0) / (w1 + w2);
            M1 += Fd * (x1 - g);
        } else {
            // No resultant, so no centroid: the moment is the integral of
            // w(s)(x1 - s) over the load, defined for every w1, w2.
            M1 += (b - a) * ((w1 + w2) * x1 / 2.0 - a * (2.0 * w1 + w2) / 6.0 - b * (w1 + 2.0 * w2) / 6.0);
        }
        const double La = L - a;
        const double Lb = L - b;
        const double Lb3 = Lb * Lb * Lb;
        TL += w1 / 6.0 * (Lb3 - La * La * La)
            + k * (La * Lb3 / 6.0 - (La * La * La * La) / 24.0 - (Lb3 * Lb) / 8.0);
    }
    for (int i = 1; i <= m.moment_count; ++i) {
        const double M = m.moment_mag[i];
        const double a = m.moment_loc[i];
        M1 += M;
        TL += -M * (L - a);
    }

    auto& A = m.eq_matrix;
    auto& rhs = m.eq_rhs;
    const auto& S = m.support_defl_term;
    switch (m.cantilever_count) {
    case 0: {
        if (n < 1) break;
        const double x2 = ns >= 2 ? xs[2] : 0.0;
        const double d = x2 - x1;
        for (int c = 1; c <= n; ++c) A[1][c] = 1.0;
        rhs[1] = F;
        if (n >= 2) {
            for (int c = 1; c <= n; ++c) A[2][c] = xs[c] - x1;
            rhs[2] = -M1;
        }
        for (int i = 3; i <= n; ++i) {
            const double t = (xs[i] - x1) / d;
            for (int c = 1; c <= n; ++c)
                A[i][c] = B(xs[i], xs[c]) + B(x1, xs[c]) * (t - 1.0) - B(x2, xs[c]) * (xs[i] - x1) / d;
            rhs[i] = (S[1] - S[i]) - (S[1] - S[2]) * t;
        }
        break;
    }
    case 1: {
        if (n < 2) break;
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
            A[i][1] = -(xs[s] * xs[s]) / 2.0;
            A[i][2] = B(xs[s], xs[1]);
            for (int c = 3; c <= n; ++c) A[i][c] = B(xs[s], xs[c - 1]);
            rhs[i] = -S[s];
        }
        break;
    }
    case 2: {
        if (n < 4) break;
        A[1][1] = 0.0;
        A[1][2] = 0.0;
        A[2][1] = 1.0;
        A[2][2] = 1.0;
        A[3][1] = -L;
        A[3][2] = 0.0;
        for (int c = 3; c <= n; ++c) {
            A[1][c] = 1.0;
            A[2][c] = xs[c - 2];
            A[3][c] = ((L - xs[c - 2]) * (L - xs[c - 2])) / 2.0;
        }
        rhs[1] = F;
        rhs[2] = -M1;
        rhs[3] = -TL;
        for (int i = 4; i <= n; ++i) {
            const int s = i - 2;
            A[i][1] = -(xs[s] * xs[s]) / 2.0;
            A[i][2] = 0.0;
            for (int c = 3; c <= n; ++c) A[i][c] = B(xs[s], xs[c - 2]);
            rhs[i] = -S[s];
        }
        break;
    }
    default:
        break;
    }
}

SolveStatus LU_decomp(Model& m, MessageSink& messages) noexcept
{
    const int n = unknown_count(m);
    auto& A = m.eq_matrix;
    std::array<double, max_unknowns + 1> scale{};
    auto singular = [&messages] {
        messages.show({singular_matrix_text, MessageButtons::ok, MessageIcon::none, app_title});
        return SolveStatus::singular;
    };

    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int j = 1; j <= n; ++j) big = std::max(big, std::fabs(A[i][j]));
        if (big == 0.0) return singular();
        scale[i] = 1.0 / big;
    }
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < j; ++i) {
            double sum = A[i][j];
            for (int k = 1; k < i; ++k) sum -= A[i][k] * A[k][j];
            A[i][j] = sum;
        }
        double big = 0.0;
        int pivot = j;
        for (int i = j; i <= n; ++i) {
            double sum = A[i][j];
            for (int k = 1; k < j; ++k) sum -= A[i][k] * A[k][j];
            A[i][j] = sum;
            const double merit = scale[i] * std::fabs(sum);
            if (merit >= big) {
                big = merit;
                pivot = i;
            }
        }
        if (pivot != j) {
            for (int k = 1; k <= n; ++k) std::swap(A[pivot][k], A[j][k]);
            scale[pivot] = scale[j];
        }
        m.pivot_index[j] = pivot;
        if (A[j][j] == 0.0) return singular();
        if (j < n) {
            const double d = A[j][j];
            for (int i = j + 1; i <= n; ++i) A[i][j] = A[i][j] / d;
        }
    }
    return SolveStatus::ok;
}

void LU_backsub(Model& m) noexcept
{
    const int n = unknown_count(m);
    const auto& A = m.eq_matrix;
    auto& b = m.eq_rhs;
    for (int i = 1; i <= n; ++i) {
        const int p = std::clamp(static_cast<int>(m.pivot_index[i]), 1, n);
        double sum = b[p];
        b[p] = b[i];
        for (int j = 1; j < i; ++j) sum -= A[i][j] * b[j];
        b[i] = sum;
    }
    for (int i = n; i >= 1; --i) {
        double sum = b[i];
        for (int j = i + 1; j <= n; ++j) sum -= A[i][j] * b[j];
        b[i] = sum / A[i][i];
    }
}
