#pragma once

struct AppContext;
class momdisplay;

// The three diagrams of the Calculations Screen, one band each: an axis,
// seven value and seven position lines with their labels (blue), a title,
// and the curve of one result array scaled so that its largest magnitude
// touches the top or bottom line. Hatching draws one line per grid point
// from the zero line; outline mode (pref_outline) a polyline two pixels
// wide. A maximum of exactly 0 draws no curve. They read the results with
// the length, resolution, section and units those were computed with.
//
// plot_moment first shows the Calculations Screen, making it when needed.
void plot_moment(AppContext& ctx);
void plot_stress(AppContext& ctx);
void plot_deflection(AppContext& ctx);

// The Calculations Screen, made and shown when it is not open; an open one
// is left where it stands.
momdisplay& show_calculations_screen(AppContext& ctx);
