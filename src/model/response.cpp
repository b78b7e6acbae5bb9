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

// --- Jumps of the moment diagram -------------------------------------------
//
// A concentrated moment M_a at a makes the moment jump by J = -M_a there.
// calc_moment counts it at every grid point x_i = i dx with a <= x_i, so
// the jump falls in the one grid interval (x_(i-1), x_i] whose right end
// is the first point that counts it, and across that interval the
// trapezoid step would be only first-order accurate. There the moment is
// taken as linear on each side of the jump instead, and the step
// integrates that exactly (MomentJumps below); every other interval keeps
// the trapezoid step. A moment exactly on a grid point jumps at that
// point: its interval ends with the value just left of the jump.
//
// The jumps are found once per run, from the moment table and the same
// grid positions calc_moment uses, and kept sorted by interval, so the
// integration loops run plain trapezoid steps between them.

struct MomentJump {
    int interval = 0;    // the step between grid points interval and interval + 1 (1-based)
    double step = 0.0;   // J, the moment's change at a
    double before = 0.0; // a - x_left, in (0, dx]
    double after = 0.0;  // x_right - a, in [0, dx)
};

struct MomentJumps {
    std::array<MomentJump, max_moments> items{};
    int count = 0;
    const MomentJump* begin() const noexcept { return items.data(); }
    const MomentJump* end() const noexcept { return items.data() + count; }
};

// The first grid index i in 0..n (x_i = i dx, as calc_moment computes it)
// whose point counts a moment at a, or -1 when none does.
int first_counting_point(double a, double dx, int n) noexcept
{
    if (!(a <= n * dx)) return -1; // beyond the grid, or not a number
    if (a <= 0.0) return 0;
    const double guess = std::ceil(a / dx);
    int i = guess < n ? static_cast<int>(guess) : n;
    while (i > 0 && a <= (i - 1) * dx) --i;
    while (!(a <= i * dx)) ++i;
    return i;
}

MomentJumps find_moment_jumps(const Model& m, int n, double dx) noexcept
{
    MomentJumps jumps;
    if (!(dx > 0.0)) return jumps;
    const int moments = std::min<int>(m.moment_count, max_moments);
    for (int k = 1; k <= moments; ++k) {
        const double M = m.moment_mag[k];
        if (M == 0.0) continue; // removed: adds nothing to the moment either
        const double a = m.moment_loc[k];
        const int i = first_counting_point(a, dx, n);
        if (i <= 0) continue; // counted everywhere or nowhere: no jump on the grid
        MomentJump j;
        j.interval = i;
        j.step = -M;
        j.before = a - (i - 1) * dx;
        j.after = i * dx - a;
        // Insertion keeps the list sorted by interval, table order within one.
        int at = jumps.count;
        while (at > 0 && jumps.items[at - 1].interval > i) {
            jumps.items[at] = jumps.items[at - 1];
            --at;
        }
        jumps.items[at] = j;
        ++jumps.count;
    }
    return jumps;
}

// The two integration steps with their maximum tests: the trapezoid rule,
// and the exact step across an interval that holds jumps.
struct Integrator {
    Model& m;
    double dx;
    double* M;
    double* th;
    double* v;
    const MomentJumps& jumps;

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

    // Across interval i, with the jumps [first, last) in it, the moment is
    // C(x) + sum of J H(x - a): C linear from M_i to M_(i+1) - sum of J.
    // With h = dx, s = a - x_i and r = x_(i+1) - a, exactly:
    //   theta_(i+1) = theta_i + (C_i + C_(i+1)) h/2 + sum J r
    //   v_(i+1) = v_i - theta_i h - (2 C_i + C_(i+1)) h^2/6 - sum J r^2/2
    // and backward
    //   theta_i = theta_(i+1) - (C_i + C_(i+1)) h/2 - sum J r
    //   v_i = v_(i+1) + theta_(i+1) h - (C_i + 2 C_(i+1)) h^2/6 - sum J r (h + s)/2.
    struct JumpSums {
        double step = 0.0, slope = 0.0, forward = 0.0, backward = 0.0;
    };
    JumpSums sums(const MomentJump* first, const MomentJump* last) const noexcept
    {
        JumpSums s;
        for (const MomentJump* j = first; j != last; ++j) {
            s.step += j->step;
            s.slope += j->step * j->after;
            s.forward += j->step * (j->after * j->after) / 2.0;
            s.backward += j->step * (j->after * (dx + j->before)) / 2.0;
        }
        return s;
    }
    void forward_across(int i, const MomentJump* first, const MomentJump* last) noexcept
    {
        const JumpSums s = sums(first, last);
        const double c0 = M[i];
        const double c1 = M[i + 1] - s.step;
        th[i + 1] = th[i] + (c0 + c1) * dx / 2.0 + s.slope;
        v[i + 1] = v[i] - th[i] * dx - (2.0 * c0 + c1) * (dx * dx) / 6.0 - s.forward;
        test(i + 1);
    }
    void backward_across(int i, const MomentJump* first, const MomentJump* last) noexcept
    {
        const JumpSums s = sums(first, last);
        const double c0 = M[i];
        const double c1 = M[i + 1] - s.step;
        th[i] = th[i + 1] - (c0 + c1) * dx / 2.0 - s.slope;
        v[i] = v[i + 1] + th[i + 1] * dx - (c0 + 2.0 * c1) * (dx * dx) / 6.0 - s.backward;
        test(i);
    }

    // Forward steps i = from to to, each followed by after_step(i + 1).
    template <typename AfterStep>
    void forward_steps(int from, int to, AfterStep after_step) noexcept
    {
        const MomentJump* j = jumps.begin();
        while (j != jumps.end() && j->interval < from) ++j;
        int i = from;
        while (i <= to) {
            const int plain_end = j != jumps.end() && j->interval <= to ? j->interval : to + 1;
            for (; i < plain_end; ++i) {
                forward(i);
                after_step(i + 1);
            }
            if (i > to) break;
            const MomentJump* last = j;
            while (last != jumps.end() && last->interval == i) ++last;
            forward_across(i, j, last);
            after_step(i + 1);
            j = last;
            ++i;
        }
    }
    void forward_steps(int from, int to) noexcept
    {
        forward_steps(from, to, [](int) {});
    }

    // Backward steps i = from down to to.
    void backward_steps(int from, int to) noexcept
    {
        const MomentJump* j = jumps.end(); // one past the last jump at or below i
        while (j != jumps.begin() && (j - 1)->interval > from) --j;
        int i = from;
        while (i >= to) {
            const int plain_end = j != jumps.begin() && (j - 1)->interval >= to ? (j - 1)->interval : to - 1;
            for (; i > plain_end; --i) backward(i);
            if (i < to) break;
            const MomentJump* first = j;
            while (first != jumps.begin() && (first - 1)->interval == i) --first;
            backward_across(i, first, j);
            j = first;
            --i;
        }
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
    const MomentJumps jumps = find_moment_jumps(m, n, L / N);
    Integrator in{m, L / N, m.bending_moment.data(), m.slope_ei.data(), m.deflection_ei.data(), jumps};
    const int k0 = std::clamp(nearest_index((x0 / L) * N + 1.0), 1, n + 1);
    m.max_deflection_ei = 0.0;
    m.max_slope_ei = 0.0;
    in.th[k0] = 0.0;
    in.v[k0] = 0.0;
    in.backward_steps(k0 - 1, 1);
    in.forward_steps(k0, n);
}

DeflectionStatus calc_deflection_simple(Model& m, const double& x1, const double& x2,
                                        MessageSink& messages) noexcept
{
    const int n = grid_intervals(m);
    if (n == 0) return DeflectionStatus::converged;
    const double L = m.beam_length;
    const double N = m.resolution;
    const MomentJumps jumps = find_moment_jumps(m, n, L / N);
    Integrator in{m, L / N, m.bending_moment.data(), m.slope_ei.data(), m.deflection_ei.data(), jumps};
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
        in.forward_steps(ka, kb - 1, [&](int j) { largest = std::max(largest, std::fabs(in.v[j])); });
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
    in.backward_steps(ka - 1, 1);
    in.forward_steps(kb, n);
    return status;
}
