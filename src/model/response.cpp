#include "model/response.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <thread>
#include <vector>

#include "model/model.h"

namespace {

// The live loads packed once per run, in table order. Removed loads (zero
// magnitude) add exactly zero to every sum, so leaving them out changes no
// bit. Fixed capacity: nothing is allocated per run.
struct PointTerm {
    double P, a;
};
struct DistTerm {
    double w1, a, b, k;
};
struct MomentTerm {
    double M, a;
};
struct SupportTerm {
    double x, R;
};

template <typename T, size_t Capacity>
struct TermList {
    std::array<T, Capacity> items{};
    size_t count = 0;
    void push_back(const T& t) noexcept
    {
        if (count < Capacity) items[count++] = t;
    }
    const T* begin() const noexcept { return items.data(); }
    const T* end() const noexcept { return items.data() + count; }
    size_t size() const noexcept { return count; }
};

struct MomentTerms {
    TermList<PointTerm, max_point_loads> points;
    TermList<DistTerm, max_dist_loads> dists;
    TermList<MomentTerm, max_moments> moments;
    TermList<SupportTerm, max_unknowns> supports;
    bool fixed = false;
    double fixed_moment = 0.0;
};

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
        t.dists.push_back({w1, a, b, (w2 - w1) / (b - a)});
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

// The two trapezoid steps with their maximum tests.
struct Integrator {
    Model& m;
    double dx;
    double* M;
    double* th;
    double* v;

    void test(int j) noexcept
    {
        if (std::fabs(m.max_slope_ei) < std::fabs(th[j])) {
            m.max_slope_ei = th[j];
            m.max_slope_x = position(m, j);
        }
        if (std::fabs(m.max_deflection_ei) < std::fabs(v[j])) {
            m.max_deflection_ei = v[j];
            m.max_deflection_x = position(m, j);
        }
    }
    void forward(int i) noexcept
    {
        th[i + 1] = th[i] + (M[i + 1] + M[i]) * dx / 2.0;
        v[i + 1] = v[i] - (th[i + 1] + th[i]) * dx / 2.0;
        test(i + 1);
    }
    void backward(int i) noexcept
    {
        th[i] = th[i + 1] - (M[i] + M[i + 1]) * dx / 2.0;
        v[i] = v[i + 1] + (th[i] + th[i + 1]) * dx / 2.0;
        test(i);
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

void calc_moment_serial(Model& m) noexcept
{
    const int n = grid_intervals(m);
    if (n == 0) return;
    const double dx = static_cast<double>(m.beam_length) / static_cast<double>(m.resolution);
    const MomentTerms t = gather_terms(m);
    moment_range(t, dx, 0, n, m.bending_moment.data());
    scan_moment_maximum(m, n, dx);
}

void calc_moment(Model& m) noexcept
{
    const int n = grid_intervals(m);
    if (n == 0) return;
    const double dx = static_cast<double>(m.beam_length) / static_cast<double>(m.resolution);
    const MomentTerms t = gather_terms(m);
    const size_t terms = t.points.size() + t.dists.size() + t.moments.size() + t.supports.size();

    // Threads pay off only when there is real work per point.
    const long work = static_cast<long>(n + 1) * static_cast<long>(terms + 1);
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    const unsigned threads = static_cast<unsigned>(std::clamp<long>(work / 200000, 1, hw));
    double* out = m.bending_moment.data();
    if (threads == 1) {
        moment_range(t, dx, 0, n, out);
    } else {
        std::vector<std::thread> pool;
        pool.reserve(threads - 1);
        const int points = n + 1;
        auto bounds = [&](unsigned k) { return static_cast<int>(static_cast<long>(points) * k / threads); };
        try {
            for (unsigned k = 1; k < threads; ++k)
                pool.emplace_back(moment_range, std::cref(t), dx, bounds(k), bounds(k + 1) - 1, out);
        } catch (...) {
            // No thread to be had: the rest is done here.
            const int done_from = bounds(static_cast<unsigned>(pool.size()) + 1);
            moment_range(t, dx, done_from, n, out);
        }
        moment_range(t, dx, 0, bounds(1) - 1, out);
        for (std::thread& th : pool) th.join();
    }
    scan_moment_maximum(m, n, dx);
}

void calc_stress(Model& m) noexcept
{
    const int n = grid_intervals(m);
    m.max_bending_stress = 0.0;
    const double c = m.fiber_distance;
    const double I = m.moment_of_inertia;
    for (int i = 1; i <= n + 1; ++i) {
        const double s = c * m.bending_moment[i] / I;
        m.bending_stress[i] = s;
        if (std::fabs(s) > m.max_bending_stress) {
            m.max_bending_stress = std::fabs(s);
            m.max_bending_stress_x = position(m, i);
        }
    }
}

void calc_deflection_fixed(Model& m, const double& x0) noexcept
{
    const int n = grid_intervals(m);
    if (n == 0) return;
    const double L = m.beam_length;
    const double N = m.resolution;
    Integrator in{m, L / N, m.bending_moment.data(), m.slope_ei.data(), m.deflection_ei.data()};
    const int k0 = std::clamp(nearest_index((x0 / L) * N + 1.0), 1, n + 1);
    m.max_deflection_ei = 0.0;
    m.max_slope_ei = 0.0;
    in.th[k0] = 0.0;
    in.v[k0] = 0.0;
    for (int i = k0 - 1; i >= 1; --i) in.backward(i);
    for (int i = k0; i <= n; ++i) in.forward(i);
}

DeflectionStatus calc_deflection_simple(Model& m, const double& x1, const double& x2,
                                        MessageSink& messages) noexcept
{
    const int n = grid_intervals(m);
    if (n == 0) return DeflectionStatus::converged;
    const double L = m.beam_length;
    const double N = m.resolution;
    Integrator in{m, L / N, m.bending_moment.data(), m.slope_ei.data(), m.deflection_ei.data()};
    m.max_deflection_ei = 0.0;
    m.max_slope_ei = 0.0;
    const double xa = x1 < x2 ? x1 : x2;
    const double xb = x1 < x2 ? x2 : x1;
    const int ka = std::clamp(nearest_index(N * xa / L) + 1, 1, n + 1);
    const int kb = std::clamp(nearest_index(N * xb / L) + 1, 1, n + 1);
    in.th[ka] = 0.0;
    in.v[ka] = 0.0;

    auto sweep = [&] {
        double largest = 0.0;
        for (int i = ka; i < kb; ++i) {
            in.forward(i);
            largest = std::max(largest, std::fabs(in.v[i + 1]));
        }
        return largest;
    };

    DeflectionStatus status = DeflectionStatus::converged;
    int sweeps = 0;
    for (;;) {
        ++sweeps;
        const double largest = sweep();
        const double vkb = in.v[kb];
        if (vkb == 0.0 || (std::isfinite(vkb) && std::fabs(vkb) <= shooting_relative_tolerance * largest)) break;
        in.th[ka] = in.th[ka] + vkb / (xb - xa);
        m.max_deflection_ei = 0.0;
        m.max_slope_ei = 0.0;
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
    for (int i = ka - 1; i >= 1; --i) in.backward(i);
    for (int i = kb; i <= n; ++i) in.forward(i);
    return status;
}
