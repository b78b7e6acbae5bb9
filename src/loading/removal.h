#pragma once

#include <cstdint>

#include <array>

#include "model/model.h"

class beam;

// A kind's scale found again from its magnitudes (removed ones are 0):
// the largest |magnitude| of slots 1 to count; the previous scale is 0.
void rescale_magnitudes(const std::array<OptDouble, max_point_loads + 1>& mags, int count, OptDouble& max,
                        OptDouble& prev);

// Removes feature n (1 to feature_count; anything else changes nothing):
// its slot is marked (a magnitude or both intensities 0, a support at -1),
// its labels go blank and stay, every number stays. When it held its
// kind's largest magnitude the scale is found again from the rest. Runs
// the erase and normal passes around the change.
void remove_feature(beam& w, int16_t n);

// Empties the model's features and their labels, the scales and the
// section properties, and sets the resolution back to 10,000. Leaves the
// beam length, units, significant figures and results. Does not draw.
void reset_beam(beam& w);
