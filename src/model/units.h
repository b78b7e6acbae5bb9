#pragma once

#include <string_view>

struct Model;

// Conversion of the whole model between English and metric units, in
// place. Lengths scale by l and forces by f: 0.0254 and 4.448222 to
// metric, 39.3700787401575 and 0.224808923655339 back (reciprocals to 15
// digits, so there and back is not exactly 1). I, E and c stay single
// precision. Every feature's unit tags become the new system's base units.
// Not converted: inch_display, resolution, display_sig_figs, results and
// solver arrays (they hold the last calculation until the next one).

inline constexpr double inch_to_metre = 0.0254;
inline constexpr double pound_to_newton = 4.448222;
inline constexpr double metre_to_inch = 39.3700787401575;
inline constexpr double newton_to_pound = 0.224808923655339;

// The Loading Screen's drawing, which a conversion erases before the change
// and draws again after it (modes 15 and 13).
class BeamRedraw {
public:
    virtual ~BeamRedraw() = default;
    virtual void draw_beam(int mode) = 0;
};

inline constexpr int draw_erase = 15;
inline constexpr int draw_normal = 13;

// direction: "eng_to_met" or "met_to_eng". Any other text, or the model
// already in the requested system, changes nothing but still redraws.
// False, with nothing changed, when a converted value would not be a finite
// number (a length or load near the largest double, a section property
// near the largest single).
bool convert_units(Model& m, std::string_view direction, BeamRedraw* redraw = nullptr);

inline constexpr const char* unconvertible_text =
    "The loads or lengths are too large to convert: a value would exceed the largest number the program can hold.";
