#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/optdouble.h"

// The beam model: every variable the windows and the engine share.
//
// Tables are 1-based, as every formula that reads them is written: a table
// of 50 slots is an array of 51 whose element 0 is never used. Capacities
// are the constants below; the accessors that append (next_slot) refuse
// rather than write past them.
//
// Internal units: inch, lb, lb/in, lb-in, psi, in^4 when `metric` is false;
// metre, N, N/m, N-m, Pa, m^4 when it is true. Loads and intensities are
// positive downward, applied and end moments counterclockwise, reactions
// upward, bending moment positive when sagging.

inline constexpr int max_point_loads = 50;
inline constexpr int max_dist_loads = 50;
inline constexpr int max_moments = 50;
inline constexpr int max_supports = 20;
inline constexpr int max_features = 170;
inline constexpr int max_resolution = 200000;
inline constexpr int max_grid_points = max_resolution + 1;

// 20 supports with two fixed ends give 22 unknowns: the solver is sized so
// that every model the tables can hold has room.
inline constexpr int max_unknowns = max_supports + 2;

inline constexpr const char* app_title = "Spanlox";

struct Model {
    Model();

    // --- Feature list -----------------------------------------------------
    int16_t feature_count = 0;
    std::array<std::string, max_features + 1> feature_id{};
    std::array<std::string, max_features + 1> feature_loc_unit{};
    std::array<std::string, max_features + 1> feature_mag_unit{};

    // --- Kind tables ------------------------------------------------------
    int16_t point_count = 0;
    int16_t point_labelled = 0;
    std::array<OptDouble, max_point_loads + 1> point_mag{};
    std::array<OptDouble, max_point_loads + 1> point_loc{};

    int16_t dist_count = 0;
    int16_t dist_labelled = 0;
    std::array<OptDouble, max_dist_loads + 1> dist_start_loc{};
    std::array<OptDouble, max_dist_loads + 1> dist_end_loc{};
    std::array<double, max_dist_loads + 1> dist_start_mag{};
    std::array<double, max_dist_loads + 1> dist_end_mag{};

    int16_t moment_count = 0;
    int16_t moment_labelled = 0;
    std::array<OptDouble, max_moments + 1> moment_mag{};
    std::array<OptDouble, max_moments + 1> moment_loc{};

    int16_t support_count = 0;
    int16_t support_labelled = 0;
    std::array<OptDouble, max_supports + 1> support_loc{};
    std::array<std::string, max_supports + 1> support_type{};

    // --- Beam and drawing scales -----------------------------------------
    OptDouble beam_length;
    bool inch_display = false;
    OptDouble point_mag_max, dist_mag_max, moment_mag_max;
    OptDouble point_mag_max_prev, dist_mag_max_prev, moment_mag_max_prev;

    // --- Loading-screen geometry (twips) and flags -------------------------
    int32_t work_area_height = 0;
    int32_t work_area_width = 0;
    int32_t beam_top = 0;
    int32_t beam_bottom = 0;
    int32_t beam_left = 0;
    int32_t beam_right = 0;
    int32_t arrow_length = 0;
    int32_t arc_radius = 0;
    int16_t label_base = 0;
    bool editing = false;
    uint32_t support_color = 0;
    bool metric = false;
    bool calc_done = false;
    std::string print_mode;

    // --- Paths and preferences -------------------------------------------
    std::string file_dialog_dir;
    std::string load_file_name;
    std::string load_file_dir;
    std::string pref_beam_def_file;
    std::string pref_work_path;
    std::string pref_units;
    bool pref_outline = false;

    // --- Section properties, resolution, display precision ----------------
    float moment_of_inertia = 0.0f;
    float modulus_of_elasticity = 0.0f;
    float fiber_distance = 0.0f;
    float resolution = 0.0f;
    int16_t display_sig_figs = 0;

    // --- Results: grid points 1 to N + 1, preallocated for the largest N --
    std::vector<double> bending_moment;
    std::vector<double> bending_stress;
    std::vector<double> slope_ei;
    std::vector<double> deflection_ei;
    double max_bending_moment = 0.0, max_bending_moment_x = 0.0;
    double max_bending_stress = 0.0, max_bending_stress_x = 0.0;
    double max_slope_ei = 0.0, max_slope_x = 0.0;
    double max_deflection_ei = 0.0, max_deflection_x = 0.0;

    // What the result arrays were computed with. The diagrams, the value
    // dialogs and the report read these rather than the model's current
    // values, so a later change of resolution, length, section or units
    // never reads past the computed points or mixes units. results_valid is
    // false until a full calculation completes, and after one that did not.
    bool results_valid = false;
    float result_resolution = 0.0f;
    double result_beam_length = 0.0;
    float result_moment_of_inertia = 0.0f;
    float result_modulus_of_elasticity = 0.0f;
    bool result_metric = false;

    // The loads, supports, length and units the solver's reactions belong
    // to (reaction_inputs_key at the last solve); empty when there are none.
    std::string reactions_key;
    // The same for the full results (result_inputs_key); empty when there
    // are none.
    std::string results_key;

    // --- Reaction solver ---------------------------------------------------
    int16_t solver_support_count = 0;
    int16_t cantilever_count = 0;
    std::array<double, max_unknowns + 1> solver_support_x{};
    std::array<int16_t, max_unknowns + 1> solver_support_feature{};
    std::array<std::array<double, max_unknowns + 1>, max_unknowns + 1> eq_matrix{};
    std::array<double, max_unknowns + 1> eq_rhs{};
    std::array<double, max_unknowns + 1> support_defl_term{};
    std::array<double, max_unknowns + 1> pivot_index{};

    // The rest of each entry of eq_matrix and eq_rhs to double-double
    // (ddouble.h), whose nearest double the entry is: the equations are
    // assembled, factored and solved at that precision (solver.h). A caller
    // that writes eq_matrix or eq_rhs itself writes these too, 0 for an
    // entry that is a double.
    std::array<std::array<double, max_unknowns + 1>, max_unknowns + 1> eq_matrix_lo{};
    std::array<double, max_unknowns + 1> eq_rhs_lo{};
};

// The kind code of a feature ("pt", "di", "mo", "su") and its slot in that
// kind's table, read from `feature_id` as the readers do: the first two
// characters and the decimal number after them. slot is 0 when the id holds
// no number in range.
struct FeatureRef {
    std::string kind;
    int slot = 0;
};
FeatureRef feature_ref(const Model& m, int feature) noexcept;

// Whether another feature of the kind fits: its table and the feature list
// both have room. Callers check this before appending.
bool has_room(const Model& m, const std::string& kind) noexcept;

// Append a feature of the given kind: the next slot of its table and the
// next feature number, with its id written. Returns the slot, or 0 (and
// nothing changed) when the table or the feature list is full.
int append_feature(Model& m, const std::string& kind) noexcept;
