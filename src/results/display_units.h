#pragma once

#include <QString>

struct Model;

// Results as text with their units. The number is converted as its unit
// asks, rounded to the display significant figures and written in the
// display text; the unit text follows with a blank before it. The unit is
// chosen from `unit_basis` (the value itself in the value dialogs, the
// diagram's maximum on its labels); a value exactly at a threshold takes
// the larger unit.

// Bending moment (lb-in or N-m): N-m; lb.-in. below 1000, else lb.-ft.
QString moment_text(const Model& m, bool metric, double moment, double unit_basis);
inline QString moment_text(const Model& m, bool metric, double moment)
{
    return moment_text(m, metric, moment, moment);
}

// Bending stress (psi or Pa): Pa, kPa from 1000, MPa from 1,000,000;
// psi, ksi from 10000.
QString stress_text(const Model& m, bool metric, double stress, double unit_basis);
inline QString stress_text(const Model& m, bool metric, double stress)
{
    return stress_text(m, metric, stress, stress);
}

// A deflection in length units (positive upward): mm or in.
QString deflection_text(const Model& m, bool metric, double deflection);

// A slope in degrees from slope_ei, with the pi its caller uses.
QString slope_text(const Model& m, double slope_ei, double ei, double pi);

// A position along the beam: m; in. with inch_display, else ft.
QString location_text(const Model& m, bool metric, double x);

// The two values of pi: the maximum values (and their report section) use
// the first, the values at a point (and theirs) the second.
inline constexpr double pi_for_maxima = 3.1415927;
inline constexpr double pi_for_points = 3.14159265;
