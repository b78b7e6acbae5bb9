#include "reference_beam.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace reference {

namespace {

// Half-bandwidth of the stiffness matrix with the unknowns in node order
// (deflection, slope, deflection, slope, ...): an element couples four
// consecutive unknowns. Removing held unknowns only narrows the band.
constexpr int band = 3;

// A pivot this small beside its diagonal means the beam is a mechanism;
// stable beams with elements down to 1e-6 of the length keep theirs above
// 1e-13 of it.
constexpr long double mechanism_pivot = 1e-26L;

wide abs_wide(wide v) { return v < 0 ? -v : v; }

// Element stiffness for E I = 1, unknowns (v1, theta1, v2, theta2).
std::array<std::array<wide, 4>, 4> stiffness(wide l)
{
    const wide l2 = l * l, l3 = l2 * l;
    const wide a = 12 / l3, b = 6 / l2, c = 4 / l, d = 2 / l;
    return {{{a, b, -a, b}, {b, c, -b, d}, {-a, -b, a, -b}, {b, d, -b, c}}};
}

// Consistent (exact) nodal loads of an upward load varying linearly from q1
// to q2 over an element of length l.
std::array<wide, 4> linear_nodal_loads(wide l, wide q1, wide q2)
{
    return {l * (7 * q1 + 3 * q2) / 20, l * l * (3 * q1 + 2 * q2) / 60, l * (3 * q1 + 7 * q2) / 20,
            -(l * l * (2 * q1 + 3 * q2)) / 60};
}

// Symmetric banded matrix, lower half: at(i, j) for i - band <= j <= i.
struct BandMatrix {
    explicit BandMatrix(int n) : n(n), cells(n * (band + 1), wide(0)) {}
    wide& at(int i, int j) { return cells[i * (band + 1) + i - j]; }
    int n;
    std::vector<wide> cells;
};

// In-place L D L^T; false when a pivot shows a mechanism.
bool factor(BandMatrix& K, std::vector<wide>& D)
{
    D.assign(K.n, wide(0));
    for (int i = 0; i < K.n; ++i) {
        const int first = std::max(0, i - band);
        for (int j = first; j < i; ++j) {
            wide s = K.at(i, j);
            for (int k = first; k < j; ++k) s -= K.at(i, k) * K.at(j, k) * D[k];
            K.at(i, j) = s / D[j];
        }
        const wide diagonal = K.at(i, i);
        wide d = diagonal;
        for (int k = first; k < i; ++k) d -= K.at(i, k) * K.at(i, k) * D[k];
        if (!(d > static_cast<wide>(mechanism_pivot) * abs_wide(diagonal))) return false;
        D[i] = d;
    }
    return true;
}

void substitute(BandMatrix& F, const std::vector<wide>& D, std::vector<wide>& x)
{
    const int n = F.n;
    for (int i = 0; i < n; ++i)
        for (int j = std::max(0, i - band); j < i; ++j) x[i] -= F.at(i, j) * x[j];
    for (int i = 0; i < n; ++i) x[i] /= D[i];
    for (int i = n - 1; i >= 0; --i)
        for (int j = i + 1; j <= std::min(n - 1, i + band); ++j)
            x[i] -= F.at(j, i) * x[j];
}

bool on_beam(double x, double L) { return std::isfinite(x) && x >= 0.0 && x <= L; }

} // namespace

ReferenceStatus ReferenceBeam::solve(const Beam& beam, const std::vector<double>& extra_nodes)
{
    elements_.clear();
    reactions_.assign(beam.supports.size(), 0.0L);
    end_moments_.assign(beam.supports.size(), 0.0L);
    // A beam that is refused leaves no nodes, so at() gives zeros.
    auto refuse = [this](ReferenceStatus why) {
        nodes_.clear();
        return why;
    };
    const double L = beam.length;
    if (!(L > 0.0) || !std::isfinite(L)) return refuse(ReferenceStatus::bad_beam);

    nodes_ = {0.0, L};
    for (const PointLoad& p : beam.points) nodes_.push_back(p.a);
    for (const Couple& c : beam.couples) nodes_.push_back(c.a);
    for (const LinearLoad& d : beam.linear) {
        if (!(d.a < d.b)) return refuse(ReferenceStatus::bad_beam);
        nodes_.push_back(d.a);
        nodes_.push_back(d.b);
    }
    for (const Support& s : beam.supports) nodes_.push_back(s.x);
    for (double x : extra_nodes) nodes_.push_back(x);
    for (double x : nodes_)
        if (!on_beam(x, L)) return refuse(ReferenceStatus::bad_beam);
    std::sort(nodes_.begin(), nodes_.end());
    nodes_.erase(std::unique(nodes_.begin(), nodes_.end()), nodes_.end());
    for (size_t i = 0; i < beam.supports.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (beam.supports[i].x == beam.supports[j].x) return refuse(ReferenceStatus::bad_beam);

    const int nn = static_cast<int>(nodes_.size());
    const int ne = nn - 1;
    auto node_of = [&](double x) {
        return static_cast<int>(std::lower_bound(nodes_.begin(), nodes_.end(), x) - nodes_.begin());
    };

    // Loads applied at the nodes: point loads down, couples counterclockwise.
    std::vector<wide> applied(2 * nn, wide(0));
    for (const PointLoad& p : beam.points) applied[2 * node_of(p.a)] -= p.P;
    for (const Couple& c : beam.couples) applied[2 * node_of(c.a) + 1] += c.M;
    std::vector<wide> f = applied;

    // Each element's own load, upward, at its two ends.
    std::vector<wide> length(ne), q_start(ne, wide(0)), q_end(ne, wide(0));
    for (int e = 0; e < ne; ++e) {
        const double xa = nodes_[e], xb = nodes_[e + 1];
        length[e] = static_cast<wide>(xb) - static_cast<wide>(xa);
        for (const LinearLoad& d : beam.linear) {
            if (xa < d.a || xb > d.b) continue;
            const wide span = static_cast<wide>(d.b) - static_cast<wide>(d.a);
            const wide rate = (static_cast<wide>(d.w2) - static_cast<wide>(d.w1)) / span;
            q_start[e] -= d.w1 + rate * (static_cast<wide>(xa) - static_cast<wide>(d.a));
            q_end[e] -= d.w1 + rate * (static_cast<wide>(xb) - static_cast<wide>(d.a));
        }
        const auto fe = linear_nodal_loads(length[e], q_start[e], q_end[e]);
        for (int k = 0; k < 4; ++k) f[2 * e + k] += fe[k];
    }

    // Held unknowns: the deflection at every support, the slope at a fixed one.
    std::vector<char> held(2 * nn, 0);
    for (const Support& s : beam.supports) {
        const int i = node_of(s.x);
        held[2 * i] = 1;
        if (s.fixed) held[2 * i + 1] = 1;
    }
    std::vector<int> free_index(2 * nn, -1);
    int nf = 0;
    for (int k = 0; k < 2 * nn; ++k)
        if (!held[k]) free_index[k] = nf++;

    // With every unknown held (both ends fixed, no node between) the beam
    // stands still and u stays 0.
    std::vector<wide> u(2 * nn, wide(0));
    if (nf > 0) {
        BandMatrix K(nf);
        std::vector<wide> rhs(nf);
        for (int k = 0; k < 2 * nn; ++k)
            if (free_index[k] >= 0) rhs[free_index[k]] = f[k];
        for (int e = 0; e < ne; ++e) {
            const auto ke = stiffness(length[e]);
            for (int r = 0; r < 4; ++r) {
                const int i = free_index[2 * e + r];
                if (i < 0) continue;
                for (int c = 0; c < 4; ++c) {
                    const int j = free_index[2 * e + c];
                    if (j >= 0 && j <= i) K.at(i, j) += ke[r][c];
                }
            }
        }
        std::vector<wide> D;
        if (!factor(K, D)) return refuse(ReferenceStatus::unstable);
        substitute(K, D, rhs);
        for (int k = 0; k < 2 * nn; ++k)
            if (free_index[k] >= 0) u[k] = rhs[free_index[k]];
    }

    // End forces on each element, K_e u_e minus its own nodal loads; their
    // sum at a node, less the load applied there, is the support's reaction.
    std::vector<wide> nodal_sum(2 * nn, wide(0));
    elements_.resize(ne);
    for (int e = 0; e < ne; ++e) {
        const wide l = length[e];
        const auto ke = stiffness(l);
        const auto fe = linear_nodal_loads(l, q_start[e], q_end[e]);
        std::array<wide, 4> p{};
        for (int r = 0; r < 4; ++r) {
            wide s = -fe[r];
            for (int c = 0; c < 4; ++c) s += ke[r][c] * u[2 * e + c];
            p[r] = s;
            nodal_sum[2 * e + r] += s;
        }
        Element& el = elements_[e];
        el.x0 = nodes_[e];
        el.v = static_cast<long double>(u[2 * e]);
        el.th = static_cast<long double>(u[2 * e + 1]);
        // The couple the first node exerts on the element is the sagging
        // moment just inside it with its sign turned; its force is the shear.
        el.m = static_cast<long double>(-p[1]);
        el.shear = static_cast<long double>(p[0]);
        el.q1 = static_cast<long double>(q_start[e]);
        el.g = static_cast<long double>((q_end[e] - q_start[e]) / l);
    }
    for (size_t k = 0; k < beam.supports.size(); ++k) {
        const int i = node_of(beam.supports[k].x);
        reactions_[k] = static_cast<long double>(nodal_sum[2 * i] - applied[2 * i]);
        if (beam.supports[k].fixed)
            end_moments_[k] = static_cast<long double>(nodal_sum[2 * i + 1] - applied[2 * i + 1]);
    }
    return ReferenceStatus::ok;
}

Response ReferenceBeam::at(double x, Side side) const noexcept
{
    if (elements_.empty()) return {};
    const auto above = std::upper_bound(nodes_.begin(), nodes_.end(), x);
    size_t e = above == nodes_.begin() ? 0 : static_cast<size_t>(above - nodes_.begin()) - 1;
    e = std::min(e, elements_.size() - 1);
    if (side == Side::left && e > 0 && x == nodes_[e]) --e;
    const Element& el = elements_[e];
    const long double s = static_cast<long double>(x) - static_cast<long double>(el.x0);
    Response r;
    r.moment = el.m + s * (el.shear + s * (el.q1 / 2 + s * el.g / 6));
    r.slope = el.th + s * (el.m + s * (el.shear / 2 + s * (el.q1 / 6 + s * el.g / 24)));
    r.deflection = el.v + s * (el.th + s * (el.m / 2 + s * (el.shear / 6 + s * (el.q1 / 24 + s * el.g / 120))));
    return r;
}

} // namespace reference
