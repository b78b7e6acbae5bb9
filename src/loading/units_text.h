#pragma once

#include <string>

#include "loading/box_number.h"

// Factors between typed and stored units, and the location tags.
inline constexpr double newtons_per_kg = 9.80665;
inline constexpr double kg_per_newton = 0.101971621297793;

// "m" in metric; in English "ft" with feet selected, else "in".
inline std::string location_tag(bool metric, bool feet)
{
    if (metric) return "m";
    return feet ? "ft" : "in";
}

// A typed length to the stored one: feet to inches in English with feet
// selected; inches and metres are stored as typed.
inline Conversion typed_length(bool metric, bool feet)
{
    return !metric && feet ? Conversion::times(12.0) : Conversion();
}
