#pragma once

#include "model/messages.h"

struct Model;

// The beam response on the grid x_i = (i - 1) L / N, i = 1 to N + 1
// (N = resolution, L = beam_length), from the loads and the solved
// reactions (solver.h):
//   calc_moment              bending moment, signed maximum;
//   calc_stress              c M / I, largest magnitude (stored unsigned);
//   calc_deflection_fixed    slope and deflection (times E I) integrated
//                            outward from a fixed end;
//   calc_deflection_simple   the same between two simple supports, by
//                            shooting on the starting slope, then outward.
// slope_ei is E I dy/dx, deflection_ei is -E I y (positive when sagging).
// Both integrate exactly, to rounding, for the moment calc_moment sums: a
// cubic between the places where loads, moments and supports act, with its
// shear in closed form from the loads and the solved reactions. A grid
// interval that holds such a place is integrated piece by piece across it,
// and the support (or fixed end) the integration starts from, like the
// second support of the shooting, holds its zero deflection where it
// stands, between grid points or on one. The trapezoid rule would be off by
// a term of order dx^2 times the change of shear in every interval, and by
// first order across a kink or jump inside one, and the outward
// integration would carry that over the beam.
// Every maximum is replaced only by a strictly larger magnitude, so the
// first point met in scanning order wins a tie. Maximum positions are not
// reset, so a zero response keeps the previous positions.

inline constexpr int sweeps_per_question = 100;

// The shooting loop has converged when the deflection at the second
// support is negligible beside the largest deflection of the sweep (or a
// grid step's worth of its end slopes, when that is more: the rounding of
// the last part step to the support). A bound relative to the sweep keeps
// light and short beams from stopping with an uncorrected slope, and heavy
// ones from chasing rounding noise.
inline constexpr double shooting_relative_tolerance = 1e-10;

inline constexpr const char* iteration_question_text =
    "Solution does not appear to be converging."
    " 100 iterations complete.  Continue for another"
    " 100 iterations?";
inline constexpr const char* iteration_question_title = "Warning";

enum class DeflectionStatus { converged, stopped_by_user };

// Number of grid intervals actually stored: the whole part of resolution,
// kept within the arrays; 0 when resolution is below 1.
int grid_intervals(const Model& m) noexcept;

// How calc_moment evaluates the points: by default in blocks of several
// points with the widest instruction set the CPU offers (automatic), on
// every thread of the pool when the model is large enough. Each point's
// sum keeps one fixed order, so every path, thread count and chunk size
// gives the bits of the scalar path on one thread; the choice exists so
// that this can be checked for each.
enum class MomentPath { automatic, scalar, portable, avx2, avx512 };
struct MomentSplit {
    MomentPath path = MomentPath::automatic;
    unsigned threads = 0;  // 0: the whole pool, or 1 for a small model
    int chunk_points = 0;  // 0: chosen from the size; rounded up to whole blocks
};
bool moment_path_available(MomentPath path) noexcept; // the CPU can run it
MomentPath moment_path_chosen() noexcept;             // what automatic takes
void calc_moment(Model& m, const MomentSplit& split = {}) noexcept;

// Below this many point-terms a calculation stays on one thread.
inline constexpr long moment_parallel_work = 40000;
// The smallest share of points a thread takes at a time.
inline constexpr int moment_min_chunk = 256;

// Spread over the pool like calc_moment for a large grid (threads = 0), or
// on exactly that many threads; the same bits and maximum as on one.
void calc_stress(Model& m, unsigned threads = 0) noexcept;

// Long grids are integrated in pieces on the pool; the pieces depend only
// on the grid, so the bits do not depend on the threads. `threads` caps
// how many take part (0: the whole pool), so that this can be checked.

// x0 is the fixed end's position (x = 0 in every model the solver builds).
void calc_deflection_fixed(Model& m, const double& x0, unsigned threads = 0) noexcept;

// x1, x2: the first two listed simple supports, in either order. Every
// 100 sweeps without convergence it asks whether to go on; after No the
// whole beam is still integrated from the last corrected slope, so every
// entry comes from this run, and the status says so.
DeflectionStatus calc_deflection_simple(Model& m, const double& x1, const double& x2, MessageSink& messages,
                                        unsigned threads = 0) noexcept;
