#pragma once

class beam;

// The Loading Screen's picture: the beam rectangle, the length text and
// every load, moment and support, each scaled to the largest of its kind.
//
// Mode 15 is the erase pass: everything but the beam rectangle in the
// background colour. Any other mode (13) is the normal pass: black, the
// supports red. A routine that changes what the picture shows runs the
// erase pass with the model as it was, makes its change, then the normal
// pass. Each pass clears the surface first, so a moved moment leaves no
// dot behind. After each kind the label routine of that kind runs, which
// creates the labels of a newly added feature.
void draw_beam(beam& window, int mode);

// pi as the drawing takes it.
inline constexpr double drawing_pi = 3.14159265;

// Colours held as 0x00BBGGRR, as the model keeps support_color.
inline constexpr unsigned red_value = 0x0000FF;
