#pragma once

#include <string>

#include "model/messages.h"

struct Model;

// The calculation pipeline: the support list, the equations, their
// solution and, for a full run, the moment, stress, slope and deflection
// arrays with their maxima. The windows call this rather than the single
// steps, so every caller gets the same order and the same guards.
//
// The equations take a fixed end at x = 0. A model whose only live fixed
// end stands at x = L (left after removing the one at x = 0) is solved as
// its mirror image and the results are mapped back: positions reflected,
// slopes and end moments change sign, moments, stresses and deflections
// keep theirs.

enum class AnalysisScope { reactions, full };

enum class AnalysisStatus {
    ok,
    not_converged,   // full run; the user stopped the iteration; every array is filled
    singular,        // message shown; nothing computed after the solver
    unstable,        // too few supports to solve; nothing computed
    fixed_end_inside,// message shown; nothing computed
    bad_grid,        // message shown; nothing computed
    not_finite,      // message shown; a result (or the grid step) is beyond a double
};

inline constexpr const char* fixed_end_place_text =
    "Fixed supports must stand at the ends of the beam, at most one at each end.";
inline constexpr const char* bad_grid_text =
    "The beam length must be above 0 and the resolution from 1 to 200000.";
inline constexpr const char* not_finite_text =
    "The loads or lengths are too large to analyse: a result exceeds the largest number the program can hold.";

// A full run that completes records what the results were computed with
// (results_valid, results_key and the result_* values of the model); one
// stopped by the user leaves results_valid false.
//
// Every result must be a finite number: each solved force and end moment,
// and for a full run every moment, stress, slope and deflection of the
// grid, the last two also as they are shown (divided by E I, in degrees
// and in mm or in). Each stage is looked at before the next builds on it.
// A run that cannot give that, or whose grid step L / N is below the
// smallest normal double (so the points are no longer apart by one step),
// stops with not_finite_text and keeps no result: neither these reactions
// nor any earlier full results count as current.
AnalysisStatus run_analysis(Model& m, MessageSink& messages, AnalysisScope scope);

// A text that changes whenever anything the reactions depend on changes:
// the beam length, the unit system, the feature list and every load and
// support. run_analysis records it in reactions_key when it solves.
std::string reaction_inputs_key(const Model& m);

// The same for everything a full run depends on: the reactions' inputs
// and the section properties and resolution. Display settings (units of
// display, significant figures) are not part of it.
std::string result_inputs_key(const Model& m);

// Whether the reactions, or the full results, in the model belong to the
// model as it stands now: a run completed for exactly these inputs and
// nothing the results depend on has changed since.
bool reactions_current(const Model& m);
bool results_current(const Model& m);

// True when run_analysis left complete results (ok or not_converged).
inline bool results_complete(AnalysisStatus s) noexcept
{
    return s == AnalysisStatus::ok || s == AnalysisStatus::not_converged;
}
