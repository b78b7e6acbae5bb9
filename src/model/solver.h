#pragma once

#include "model/messages.h"

struct Model;

// The reaction solver: the vertical force of every live support and the end
// moment of every fixed (cantilever) support, from equilibrium plus
// compatibility (zero deflection at the extra supports, zero slope at a
// second fixed end), with Macaulay load terms of the Euler-Bernoulli beam.
//
// Called in this order: build_support_list, assemble_equations, LU_decomp,
// LU_backsub. They talk through the solver arrays of the model. After
// LU_backsub, eq_rhs holds the solution, laid out by cantilever_count:
//   0: R_1, R_2, ...            force of listed support k is eq_rhs(k)
//   1: M_0, R_1, R_2, ...       eq_rhs(k + 1)
//   2: M_0, M_L, R_1, ...       eq_rhs(k + 2)
// End moments are counterclockwise positive, forces upward positive.
//
// The equations assume the first listed fixed end stands at x = 0 and a
// second one at x = L; run_analysis (analysis.h) handles a lone fixed end
// at x = L.

enum class SolveStatus { ok, singular };

// Iterative refinement of the solution (LU_backsub): the most rounds; how
// much each correction must shrink against the one before for the next
// round to be taken; and the size, relative to the largest unknown of its
// kind (force or end moment), at which a correction only touches the last
// digit and the solution has settled. A well-conditioned system settles in
// one or two rounds; one that has not settled then is solved outright in
// double-double.
inline constexpr int max_refinement_rounds = 2;
inline constexpr double refinement_progress = 0.5;
inline constexpr double refinement_settled = 0x1p-52;

inline constexpr const char* singular_matrix_text = "Singular matrix in routine LU_decomp.";

// Lists the live supports (position >= 0) in order of entry, the first
// fixed end moved to the front and a second one kept last. Counts the
// fixed ends. When two fixed ends were entered right end first, the one at
// x = 0 is put first so the equations' assumption holds.
void build_support_list(Model& m) noexcept;

// Fills support_defl_term, eq_matrix and eq_rhs (1 to n, n = listed
// supports + fixed ends) for the mode. Every term is formed in
// double-double (ddouble.h) and rounded once, and the full-precision
// system is kept beside (eq_matrix_hi and _lo, eq_rhs_hi and _lo) for
// LU_backsub.
void assemble_equations(Model& m) noexcept;

// Crout LU decomposition with implicit partial pivoting, in place. A row of
// zeros or an exact zero pivot shows the singular-matrix message through
// `messages` and returns SolveStatus::singular; the factors are then
// incomplete and must not be used, and LU_backsub does not refine.
SolveStatus LU_decomp(Model& m, MessageSink& messages) noexcept;

// Forward and back substitution with the factors; the solution replaces
// eq_rhs. When the factors are those of the kept equations and eq_rhs is
// their right-hand side, the solution is then refined: the residual
// b - A x of the kept equations, formed exactly to double-double, is
// solved with the same factors and added, round by round (at most
// max_refinement_rounds). Should it not settle, the factors are too poor
// for the system (a simple support a few millionths of the length from a
// fixed end at x = L, or a pair that close elsewhere), and the kept
// equations are solved outright in double-double instead. Either way the
// reactions and end moments come out as good as the equations' own digits
// allow, where substitution alone can lose most of them.
void LU_backsub(Model& m) noexcept;

// Number of solved quantities of the current support list.
int unknown_count(const Model& m) noexcept;
