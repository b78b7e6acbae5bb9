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

// The two integration steps: the trapezoid rule, and the exact step across
// an interval that holds jumps. The maximum tests are not part of the
// steps: they would lengthen the chain of dependent operations, and a
// scan afterwards, in the same order over the same final values, finds the
// same maxima at the same points (scan_extremes).
// The maximum tests of the slope and the deflection for the points from
// `from` to `to` (1-based, either direction), in that order. A long range is
// cut into pieces scanned on the pool, each finding its own first largest
// from 0; taking the pieces in scanning order, each only when strictly
// larger, gives the serial scan's answer.
struct Extremes {
    double slope = 0.0, deflection = 0.0;
    int slope_at = 0, deflection_at = 0;
};

Extremes scan_piece(const double* th, const double* v, int from, int count, int step) noexcept
{
    Extremes e;
    int j = from;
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
}

inline constexpr int scan_max_pieces = 64;
inline constexpr int scan_parallel_points = 20000;

void scan_extremes(Model& m, int from, int to) noexcept
{
    const int step = from <= to ? 1 : -1;
    const int count = (to - from) * step + 1;
    const double* th = m.slope_ei.data();
    const double* v = m.deflection_ei.data();
    std::array<Extremes, scan_max_pieces> found{};
    int pieces = 1;
    if (count < scan_parallel_points) {
        found[0] = scan_piece(th, v, from, count, step);
    } else {
        ThreadPool& pool = ThreadPool::instance();
        pieces = std::min<int>(scan_max_pieces, static_cast<int>(pool.threads()) * 2);
        auto start = [&](int k) { return static_cast<int>(static_cast<long>(count) * k / pieces); };
        auto body = [&](int k) noexcept {
            found[k] = scan_piece(th, v, from + step * start(k), start(k + 1) - start(k), step);
        };
        pool.run(pieces, body);
    }
    for (int k = 0; k < pieces; ++k) {
        const Extremes& e = found[k];
        if (e.slope_at != 0 && std::fabs(m.max_slope_ei) < std::fabs(e.slope)) {
            m.max_slope_ei = e.slope;
            m.max_slope_x = position(m, e.slope_at);
        }
        if (e.deflection_at != 0 && std::fabs(m.max_deflection_ei) < std::fabs(e.deflection)) {
            m.max_deflection_ei = e.deflection;
            m.max_deflection_x = position(m, e.deflection_at);
        }
    }
}

struct Integrator {
    Model& m;
    double dx;
    double* M;
    double* th;
    double* v;
    const MomentJumps& jumps;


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
    }
    void backward_across(int i, const MomentJump* first, const MomentJump* last) noexcept
    {
        const JumpSums s = sums(first, last);
        const double c0 = M[i];
        const double c1 = M[i + 1] - s.step;
        th[i] = th[i + 1] - (c0 + c1) * dx / 2.0 - s.slope;
        v[i] = v[i + 1] + th[i + 1] * dx - (c0 + 2.0 * c1) * (dx * dx) / 6.0 - s.backward;
    }

    // Runs of plain steps, forward for i = from up to before end and
    // backward for i = from down to after end, returning where they stopped.
    //   forward:  theta_(i+1) = theta_i + (M_(i+1) + M_i) dx/2,
    //             v_(i+1) = v_i - (theta_(i+1) + theta_i) dx/2;
    //   backward: theta_i = theta_(i+1) - (M_i + M_(i+1)) dx/2,
    //             v_i = v_(i+1) + (theta_i + theta_(i+1)) dx/2;
    // with the running
    // slope and deflection kept in registers rather than read back from
    // the arrays just written.
    int forward_run(int i, int end) noexcept
    {
        if (i >= end) return i;
        const double h = dx;
        const double* Mp = M;
        double* thp = th;
        double* vp = v;
        double t = thp[i], y = vp[i];
        for (; i < end; ++i) {
            const double tn = t + (Mp[i + 1] + Mp[i]) * h / 2.0;
            const double yn = y - (tn + t) * h / 2.0;
            thp[i + 1] = tn;
            vp[i + 1] = yn;
            t = tn;
            y = yn;
        }
        return i;
    }
    int backward_run(int i, int end) noexcept
    {
        if (i <= end) return i;
        const double h = dx;
        const double* Mp = M;
        double* thp = th;
        double* vp = v;
        double t = thp[i + 1], y = vp[i + 1];
        for (; i > end; --i) {
            const double tn = t - (Mp[i] + Mp[i + 1]) * h / 2.0;
            const double yn = y + (tn + t) * h / 2.0;
            thp[i] = tn;
            vp[i] = yn;
            t = tn;
            y = yn;
        }
        return i;
    }

    // Forward steps i = from to to.
    void forward_steps(int from, int to) noexcept
    {
        const MomentJump* j = jumps.begin();
        while (j != jumps.end() && j->interval < from) ++j;
        int i = from;
        while (i <= to) {
            const int plain_end = j != jumps.end() && j->interval <= to ? j->interval : to + 1;
            i = forward_run(i, plain_end);
            if (i > to) break;
            const MomentJump* last = j;
            while (last != jumps.end() && last->interval == i) ++last;
            forward_across(i, j, last);
            j = last;
            ++i;
        }
    }
    // Backward steps i = from down to to.
    void backward_steps(int from, int to) noexcept
    {
        const MomentJump* j = jumps.end(); // one past the last jump at or below i
        while (j != jumps.begin() && (j - 1)->interval > from) --j;
        int i = from;
        while (i >= to) {
            const int plain_end = j != jumps.begin() && (j - 1)->interval >= to ? (j - 1)->interval : to - 1;
            i = backward_run(i, plain_end);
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

void calc_moment(Model& m) noexcept
{
    calc_moment(m, MomentSplit{});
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

// Stress of points first to last (1-based) with the largest magnitude among
// them: the first strictly above `best`, or at = 0 when none is.
struct StressPeak {
    double best = 0.0;
    int at = 0;
};

StressPeak stress_range(Model& m, double c, double I, int first, int last) noexcept
{
    StressPeak p;
    const double* M = m.bending_moment.data();
    double* out = m.bending_stress.data();
    for (int i = first; i <= last; ++i) {
        const double s = c * M[i] / I;
        out[i] = s;
        if (std::fabs(s) > p.best) {
            p.best = std::fabs(s);
            p.at = i;
        }
    }
    return p;
}

void take_peak(Model& m, const StressPeak& p) noexcept
{
    if (p.at == 0 || !(p.best > m.max_bending_stress)) return;
    m.max_bending_stress = p.best;
    m.max_bending_stress_x = position(m, p.at);
}

inline constexpr int stress_max_chunks = 64;

} // namespace

void calc_stress_serial(Model& m) noexcept
{
    const int n = grid_intervals(m);
    m.max_bending_stress = 0.0;
    take_peak(m, stress_range(m, m.fiber_distance, m.moment_of_inertia, 1, n + 1));
}

void calc_stress(Model& m) noexcept
{
    calc_stress(m, 0);
}

void calc_stress(Model& m, unsigned threads) noexcept
{
    const int n = grid_intervals(m);
    m.max_bending_stress = 0.0;
    const double c = m.fiber_distance;
    const double I = m.moment_of_inertia;
    const int points = n + 1;
    ThreadPool& pool = ThreadPool::instance();
    if (threads == 0) threads = points >= stress_parallel_points ? pool.threads() : 1;
    if (threads <= 1) {
        take_peak(m, stress_range(m, c, I, 1, points));
        return;
    }
    // Each chunk finds its own first largest; taking them in chunk order,
    // each only when strictly larger, gives the serial scan's answer.
    const int chunks = std::min<int>(stress_max_chunks, std::min<int>(points, static_cast<int>(threads) * 4));
    std::array<StressPeak, stress_max_chunks> peaks{};
    auto bound = [&](int k) { return 1 + static_cast<int>(static_cast<long>(points) * k / chunks); };
    auto body = [&](int k) noexcept { peaks[k] = stress_range(m, c, I, bound(k), bound(k + 1) - 1); };
    pool.run(chunks, body, threads);
    for (int k = 0; k < chunks; ++k) take_peak(m, peaks[k]);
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
    // Each scan follows the steps it checks, before anything else is written.
    in.backward_steps(k0 - 1, 1);
    if (k0 > 1) scan_extremes(m, k0 - 1, 1);
    in.forward_steps(k0, n);
    if (k0 <= n) scan_extremes(m, k0 + 1, n + 1);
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

    // The largest deflection of the sweep, found after it: inside the
    // steps it would go through memory at every step. The largest of the
    // same values in any order is the same.
    auto sweep = [&] {
        in.forward_steps(ka, kb - 1);
        double largest = 0.0;
        const double* v = in.v;
        for (int j = ka + 1; j <= kb; ++j) largest = std::max(largest, std::fabs(v[j]));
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
    // Scanning order: the last sweep, then outward to the left, then to the
    // right, each scan following the steps it checks.
    if (kb > ka) scan_extremes(m, ka + 1, kb);
    in.backward_steps(ka - 1, 1);
    if (ka > 1) scan_extremes(m, ka - 1, 1);
    in.forward_steps(kb, n);
    if (kb <= n) scan_extremes(m, kb + 1, n + 1);
    return status;
}
