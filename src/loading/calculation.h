#pragma once

#include <cstdint>
#include <optional>

struct AppContext;
class beam;

// The two Calculate commands, and what the Calculations Screen repeats.
//
// Full run: the section check (I, E and c entered), the support check,
// then the solver and the response (model/analysis.h), the reactions
// beside the supports, the Calculations Screen with its three diagrams,
// and calc_done. Nothing is drawn from results that were not computed: a
// refusal, a singular matrix or a stopped iteration ends the run with its
// message.

// "Enter beam properties before calculating deflection." when I, E or c
// is 0.
bool section_check(AppContext& ctx);
// "Beam is unstable.  Add more support." / "Add support to beam before
// calculating reactions." when the live supports do not hold the beam.
bool support_check(AppContext& ctx);

// Calculate Stress and Deflection.
void calculate_full(AppContext& ctx);
// Calculate Support Reactions Only.
void calculate_reactions(AppContext& ctx);

// The reaction labels: each listed support's fourth label gets its force
// (and, for a fixed end, its end moment) in dark red, bold.
void show_reactions_simple(beam& w);
void show_reactions_one_cantilever(beam& w);
void show_reactions_two_cantilevers(beam& w);
// The one of the three that matches cantilever_count.
void show_reactions(beam& w);

// The significant-figures question of both screens: a whole count from 1
// to 15, or nothing (an empty reply, or a refusal already shown).
std::optional<int16_t> ask_sig_figs(AppContext& ctx);
