#pragma once

#include <QString>
#include <QStringList>

struct Model;

// The lines of the printed report. Each line is printed as it stands, from
// the left margin; blanks and dashes count.

// 4 blanks and 114 dashes.
QString report_rule();
// Nine lines: two empty, rule, "SPANLOX V2.2 REPORT" centred by 43 blanks,
// rule, empty, the title after 4 blanks, empty, rule.
QStringList report_header(const QString& title);
// Two empty lines and the date.
QStringList report_footer(const QString& date);

// BEAM PROPERTIES: length (metric unrounded, English in feet), I, E in
// MPa or psi, c.
QStringList beam_properties_lines(const Model& m);
// LOAD CONFIGURATION: every present feature in the units it was typed in;
// with reactions, each support's from the last solution.
QStringList load_configuration_lines(const Model& m, bool reactions);
// MAXIMUM VALUES of the last calculation, pi = 3.1415927.
QStringList maximum_values_lines(const Model& m);
// VALUES AT A POINT: `typed` as the user typed it, in feet when `feet` (in
// English), at the nearest grid point; pi = 3.14159265.
QStringList point_values_lines(const Model& m, const QString& typed, bool feet);

// The location typed for the point values, in the results' length unit,
// or false when it is no number or not on the beam.
bool report_location(const Model& m, const QString& typed, bool feet, double& x);
