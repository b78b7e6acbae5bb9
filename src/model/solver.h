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

inline constexpr const char* singular_matrix_text = "Singular matrix in routine LU_decomp.";

// Lists the live supports (position >= 0) in order of entry, the first
// fixed end moved to the front and a second one kept last. Counts the
// fixed ends. When two fixed ends were entered right end first, the one at
// x = 0 is put first so the equations' assumption holds.
void build_support_list(Model& m) noexcept;

// Fills support_defl_term, eq_matrix and eq_rhs (1 to n, n = listed
// supports + fixed ends) for the mode, with the rest of every entry to
// double-double in eq_matrix_lo and eq_rhs_lo. Every term is formed in
// double-double (ddouble.h): two supports a few millionths of the length
// apart make the equations so ill-conditioned that rounding them to
// double alone moves the reactions far more than the answer can bear.
void assemble_equations(Model& m) noexcept;

// Crout LU decomposition with implicit partial pivoting, in place, carried
// out in double-double on eq_matrix and eq_matrix_lo. The same
// elimination of the equations rounded to double runs beside it, in
// double, and chooses the pivots: pivot_index, and whether the matrix is
// singular, are those of a plain double-precision solve. A row of
// zeros or an exact zero pivot (of either) shows the singular-matrix
// message through `messages` and returns SolveStatus::singular; the
// factors are then incomplete and must not be used.
SolveStatus LU_decomp(Model& m, MessageSink& messages) noexcept;

// Forward and back substitution with the factors, in double-double on
// eq_rhs and eq_rhs_lo; the solution replaces them. With at most 22
// unknowns the whole solve costs little beside the response, and the
// reactions and end moments come out as good as the equations' own
// digits allow.
void LU_backsub(Model& m) noexcept;

// Number of solved quantities of the current support list.
int unknown_count(const Model& m) noexcept;
