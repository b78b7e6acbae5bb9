#pragma once

// An exact solution of the Euler-Bernoulli beam, built without the engine's
// singularity-function sums, to judge the engine against.
//
// Method: the stiffness (displacement) method with two-node cubic (Hermite)
// beam elements. Nodes stand at both ends, at every support, every point
// load, every concentrated moment and both ends of every linearly varying
// load, so the load on each element is linear. For such loads the
// consistent nodal loads are exact, and so are the nodal deflections and
// slopes that the stiffness equations give; inside an element the moment
// follows from its end forces and its own load by statics, and slope and
// deflection by integrating that polynomial from the element's first node.
// Every value is exact up to rounding, not a discretisation.
//
// Units: E I = 1, so slope and deflection come out as E I y' and E I y in
// the beam's own units. y is upward. The moment is positive sagging, loads
// are positive downward, couples counterclockwise, reactions upward, and a
// fixed support's end moment is the counterclockwise couple it exerts on
// the beam.
//
// Precision: supports a few millionths of the length apart make elements
// whose stiffness (12/l^3) is 10^18 times that of a long one. The equations
// are assembled and solved in binary128 (GCC's __float128, whose arithmetic
// lives in libgcc; no math function is called), with a banded LDL^T
// factorisation, since the matrix is symmetric positive definite for a
// stable beam and has three sub-diagonals in node order. Values inside
// elements are evaluated in long double from the element's first node.
// Distinct node positions closer than about 1e-7 of the length would strain
// even binary128; the random beams keep theirs 1e-6 apart or identical.

#include <cstddef>
#include <vector>

namespace reference {

#if defined(__SIZEOF_FLOAT128__)
using wide = __float128;
#else
using wide = long double;
#endif

struct PointLoad {
    double P; // downward
    double a;
};

struct LinearLoad {
    double a, b;   // a < b
    double w1, w2; // downward intensity at a and at b
};

struct Couple {
    double M; // counterclockwise
    double a;
};

struct Support {
    double x;
    bool fixed = false; // holds the slope as well as the deflection
};

struct Beam {
    double length = 0.0;
    std::vector<PointLoad> points;
    std::vector<LinearLoad> linear;
    std::vector<Couple> couples;
    std::vector<Support> supports;
};

struct Response {
    long double moment = 0;     // sagging positive
    long double slope = 0;      // E I dy/dx
    long double deflection = 0; // E I y, y upward
};

// Where a concentrated moment makes the bending moment jump, the value just
// left or just right of the point.
enum class Side { left, right };

enum class ReferenceStatus {
    ok,
    bad_beam, // a position off the beam, a load with a >= b, supports at one place
    unstable, // the supports let the beam move
};

class ReferenceBeam {
public:
    // Solves the beam. extra_nodes adds nodes that carry no load or support
    // (they must lie on the beam); the answer must not depend on them, which
    // is how the reference checks itself.
    ReferenceStatus solve(const Beam& beam, const std::vector<double>& extra_nodes = {});

    // The exact response at x (0 <= x <= L; a point a rounding error beyond
    // L is evaluated on the last element).
    Response at(double x, Side side = Side::right) const noexcept;

    // Upward force of beam.supports[k], and the counterclockwise end moment
    // of a fixed one (0 for a simple support).
    long double reaction(std::size_t k) const noexcept { return reactions_[k]; }
    long double end_moment(std::size_t k) const noexcept { return end_moments_[k]; }

    // Sorted, distinct node positions.
    const std::vector<double>& nodes() const noexcept { return nodes_; }

private:
    // One element: from node x0, with E I y, E I y', moment and shear just
    // right of x0, and the upward load q1 + g s at s = x - x0.
    struct Element {
        double x0 = 0;
        long double v = 0, th = 0, m = 0, shear = 0, q1 = 0, g = 0;
    };

    std::vector<double> nodes_;
    std::vector<Element> elements_;
    std::vector<long double> reactions_;
    std::vector<long double> end_moments_;
};

} // namespace reference
