#pragma once

#include <string>

struct Model;

// Rounding for display. No calculation uses these values: the model keeps
// full precision, and only what is shown or printed passes through here.
//
// sig_figs works on the text of its argument (15 significant digits for a
// double, 7 for a single) and rounds it to `display_sig_figs` significant
// figures, halves to even on the stored binary value (2.675 gives 2.67,
// 0.125 gives 0.12). A count below 1 rounds as for 1; counts above 15 give
// what a double's text holds.
//
// At the ends of the double range the result is taken from the rounded
// decimal rather than from its product with a power of ten: a subnormal
// result is the double nearest the rounded decimal, and where rounding up
// would pass the largest double the figures are rounded toward zero, so
// every finite value gives a finite result (the largest double to one
// figure is 1E+308).
double sig_figs(const Model& m, const double& value) noexcept;
double sig_figs(const Model& m, const float& value) noexcept;

// The same with the count given; the two above call these.
double round_sig_figs(double value, int count) noexcept;
double round_sig_figs(float value, int count) noexcept;

// x rounded to d decimal places (d may be 0 or more), halves to the even
// neighbour, judged on the exact binary value.
double round_decimals(double x, int d) noexcept;

// The display text of a number: rounded by sig_figs, then written in the
// text form of the text files. A subnormal result, whose double holds fewer
// digits than the text form writes, gets the shortest text that reads back
// as it (-3E-313, not the binary tail -2.99999999999046E-313).
std::string display_text(const Model& m, double value);
std::string display_text(const Model& m, float value);
