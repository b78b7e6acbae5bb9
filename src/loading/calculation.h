#pragma once

#include <cstdint>
#include <optional>

struct AppContext;
struct Model;
class beam;

// The two Calculate commands, and what the Calculations Screen repeats.
//
// Full run: the section check (I, E and c entered), the support check,
// then the solver and the response (model/analysis.h), the reactions
// beside the supports, the Calculations Screen with its three diagrams,
// and calc_done. Nothing is drawn from results that were not computed: a
// refusal, a singular matrix, a stopped iteration or a result beyond a
// double ends the run with its message.

// "Enter beam properties before calculating deflection." when I, E or c
// is 0.
bool section_check(AppContext& ctx);
// "Beam is unstable.  Add more support." / "Add support to beam before
// calculating reactions." when the live supports do not hold the beam.
bool support_check(AppContext& ctx);
// The same two checks without their messages: whether I, E and c are
// entered, and the refusal text (nullptr when the supports hold the beam).
bool section_entered(const Model& m);
const char* support_refusal(const Model& m);

// Calculate Stress and Deflection.
void calculate_full(AppContext& ctx);
// Calculate Support Reactions Only.
void calculate_reactions(AppContext& ctx);
// The full run after the checks: solve, write the reactions, draw the
// diagrams (showing the Calculations Screen when it is not open) and set
// calc_done. A run that does not complete for this beam (a singular
// matrix, a stopped iteration, a result beyond a double) has shown its
// message; then no reaction caption stays, no result counts as current and
// the Calculations Screen closes. False then.
bool calculate_and_plot(AppContext& ctx);

// Results belong to the beam on screen. Every command that changes what
// they depend on (a feature added, edited or removed, the section, the
// resolution, the length, the units, a file read, Reinitialize) calls this
// once its change is made. When the reactions or the full results were
// computed for other inputs, an open Calculations Screen calculates again
// and redraws if the beam passes the checks, and closes if not; otherwise
// the reaction captions empty and the report offers no result until the
// next run. A change that leaves every input as it was (an edit submitted
// unchanged) changes nothing.
void after_model_change(AppContext& ctx);

// The reaction labels: each listed support's fourth label gets its force
// (and, for a fixed end, its end moment) in dark red, bold.
void show_reactions_simple(beam& w);
void show_reactions_one_cantilever(beam& w);
void show_reactions_two_cantilevers(beam& w);
// The one of the three that matches cantilever_count.
void show_reactions(beam& w);

// The units commands of both screens: the whole model converted with the
// Loading Screen's redraw around it, or, when a value would pass the
// largest number, nothing changed and a message. True when converted.
bool convert_model_units(AppContext& ctx, const char* direction);

// The significant-figures question of both screens: a whole count from 1
// to 15, or nothing (an empty reply, or a refusal already shown).
std::optional<int16_t> ask_sig_figs(AppContext& ctx);
