/*
 * Checks that convert_units turns a whole Model from inch-pound to metric values and back, or
 * leaves it untouched. The tests start from the beam that english_model builds, may alter a few
 * fields, convert in place and read the fields back. A RecordingRedraw handed to the conversion
 * notes which redraws it asks for. Expected values repeat the arithmetic with the same factors in
 * the same order, because EXPECT_EQ on a double allows no rounding difference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/units.h"
#include "support.h"

namespace {

// Keeps the mode of each call in order, so a test notices a missing, repeated or swapped redraw.
struct RecordingRedraw : BeamRedraw {
    std::vector<int> modes;
    void draw_beam(int mode) override { modes.push_back(mode); }
};

std::unique_ptr<Model> english_model()
{
    auto m = std::make_unique<Model>();
    set_beam(*m, 240.0);
    set_section(*m, 100.0f, 29000000.0f, 5.0f);
    add_point(*m, 1000, 60);
    m->feature_loc_unit[1] = "ft";
    m->feature_mag_unit[1] = "lb";
    add_dist(*m, 12, 120, 100.0 / 12, 50.0 / 12);
    m->feature_loc_unit[2] = "ft";
    m->feature_mag_unit[2] = "pf";
    add_moment(*m, 6000, 100);
    m->feature_loc_unit[3] = "in";
    m->feature_mag_unit[3] = "pf";
    add_support(*m, 0, "cant");
    add_support(*m, 240);
    m->support_loc[2] = -1.0; // removed
    // The maxima are set by hand. The previous one is 500 against 1000, so a conversion that
    // copied the current maximum into it would be noticed.
    m->point_mag_max = 1000;
    m->point_mag_max_prev = 500;
    m->dist_mag_max = 100.0 / 12;
    m->moment_mag_max = 6000;
    return m;
}

TEST(Units, ToMetricScalesEveryQuantityInOrder)
{
    auto m = english_model();
    RecordingRedraw redraw;
    convert_units(*m, "eng_to_met", &redraw);
    // Metres to the inch and newtons to the pound. A force scales by f, a length by l, a moment by
    // f * l and a force per length by f / l.
    const double l = 0.0254, f = 4.448222;
    EXPECT_TRUE(m->metric);
    EXPECT_EQ(redraw.modes, (std::vector<int>{15, 13}));
    EXPECT_EQ(m->beam_length, 240.0 * l);
    EXPECT_EQ(m->point_mag[1], 1000 * f);
    EXPECT_EQ(m->point_loc[1], 60 * l);
    EXPECT_EQ(m->dist_start_mag[1], 100.0 / 12 * f / l);
    EXPECT_EQ(m->dist_end_mag[1], 50.0 / 12 * f / l);
    EXPECT_EQ(m->dist_start_loc[1], 12 * l);
    EXPECT_EQ(m->moment_mag[1], 6000 * f * l);
    EXPECT_EQ(m->moment_mag_max, 6000 * f * l);
    EXPECT_EQ(m->dist_mag_max, 100.0 / 12 * f / l);
    EXPECT_EQ(m->point_mag_max_prev, 500 * f);
    EXPECT_EQ(m->support_loc[1], 0.0);
    // The mark of a removed support must stay exactly -1; scaled like a place it would read
    // -0.0254 and no longer match.
    EXPECT_EQ(m->support_loc[2], -1.0);
    // The section properties are floats: the product is formed in double and narrowed once, so the
    // expected value has to be built the same way.
    EXPECT_EQ(m->modulus_of_elasticity, static_cast<float>(29000000.0f * f / (l * l)));
    EXPECT_EQ(m->moment_of_inertia, static_cast<float>(100.0f * (l * l * l * l)));
    EXPECT_EQ(m->fiber_distance, static_cast<float>(5.0f * l));
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(m->feature_loc_unit[k], "m");
        EXPECT_EQ(m->feature_mag_unit[k], "N");
    }
}

TEST(Units, ThereAndBackIsCloseButNotExact)
{
    auto m = english_model();
    convert_units(*m, "eng_to_met");
    convert_units(*m, "met_to_eng");
    EXPECT_FALSE(m->metric);
    // The way back multiplies by a rounded inverse of 0.0254, which leaves a relative error of
    // about 4e-16.
    EXPECT_EQ(m->beam_length, 240.0 * 0.0254 * 39.3700787401575);
    EXPECT_NE(m->beam_length, 240.0);
    EXPECT_NEAR(m->beam_length / 240.0, 1.0000000000000004, 1e-15);
    EXPECT_NE(m->point_mag[1], 1000.0);
    EXPECT_NEAR(m->point_mag[1] / 1000.0, 0.9999999999999994, 1e-15);
    EXPECT_EQ(m->support_loc[2], -1.0);
    // Foot tags are not brought back: feature 1 went in as ft and returns as in, and feature 2
    // went in as pf and returns as pi.
    const std::vector<std::pair<std::string, std::string>> tags = {
        {"in", "lb"}, {"in", "pi"}, {"in", "pi"}, {"in", "lb"}, {"in", "lb"}};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(m->feature_loc_unit[k], tags[k - 1].first) << k;
        EXPECT_EQ(m->feature_mag_unit[k], tags[k - 1].second) << k;
    }
}

TEST(Units, SameSystemOrUnknownDirectionOnlyRedraws)
{
    for (const char* direction : {"met_to_eng", "sideways", ""}) {
        auto m = english_model();
        RecordingRedraw redraw;
        convert_units(*m, direction, &redraw);
        EXPECT_EQ(redraw.modes, (std::vector<int>{15, 13})) << direction;
        EXPECT_FALSE(m->metric);
        EXPECT_EQ(m->beam_length, 240.0);
        EXPECT_EQ(m->feature_loc_unit[1], "ft");
        EXPECT_EQ(m->feature_mag_unit[2], "pf");
    }
}

TEST(Units, InchDisplayAndResultsUntouched)
{
    auto m = english_model();
    m->inch_display = true;
    m->resolution = 5000;
    // Marks in arrays the conversion must leave alone. They are nonzero because scaling a zero
    // would go unnoticed.
    m->bending_moment[7] = 42;
    m->eq_rhs[1] = 17;
    convert_units(*m, "eng_to_met");
    EXPECT_TRUE(m->inch_display);
    EXPECT_EQ(m->resolution, 5000.0f);
    EXPECT_EQ(m->bending_moment[7], 42.0);
    EXPECT_EQ(m->eq_rhs[1], 17.0);
    EXPECT_EQ(m->display_sig_figs, 3);
}

} // namespace

// A value that its conversion would carry past the largest double (or a
// section property past the largest single): nothing converts, not even
// the values that would fit, and both passes still redraw.
struct Unconvertible {
    const char* name;
    bool metric;
    void (*spoil)(Model&);
};

class UnitsOverflow : public ::testing::TestWithParam<Unconvertible> {};

TEST_P(UnitsOverflow, LeavesTheModelAsItWas)
{
    auto m = english_model();
    const Unconvertible& c = GetParam();
    // The metric cases convert while the values still fit; spoiling first would scale the
    // oversized value on the way to metric.
    if (c.metric) convert_units(*m, "eng_to_met");
    c.spoil(*m);
    const Model before = *m;
    RecordingRedraw redraw;
    EXPECT_FALSE(convert_units(*m, c.metric ? "met_to_eng" : "eng_to_met", &redraw));
    EXPECT_EQ(redraw.modes, (std::vector<int>{15, 13}));
    EXPECT_EQ(m->metric, c.metric);
    EXPECT_EQ(static_cast<double>(m->beam_length), static_cast<double>(before.beam_length));
    EXPECT_EQ(static_cast<double>(m->point_mag[1]), static_cast<double>(before.point_mag[1]));
    EXPECT_EQ(m->dist_start_mag[1], before.dist_start_mag[1]);
    EXPECT_EQ(static_cast<double>(m->moment_mag[1]), static_cast<double>(before.moment_mag[1]));
    EXPECT_EQ(m->moment_of_inertia, before.moment_of_inertia);
    EXPECT_EQ(m->modulus_of_elasticity, before.modulus_of_elasticity);
    EXPECT_EQ(m->feature_mag_unit, before.feature_mag_unit);
    EXPECT_EQ(m->feature_loc_unit, before.feature_loc_unit);
}

INSTANTIATE_TEST_SUITE_P(
    Values, UnitsOverflow,
    ::testing::Values(
        Unconvertible{"point_load", false, [](Model& m) { m.point_mag[1] = 1e308; m.point_mag_max = 1e308; }},
        Unconvertible{"moment_back", true, [](Model& m) { m.moment_mag[1] = 1e308; m.moment_mag_max = 1e308; }},
        Unconvertible{"intensity", false, [](Model& m) { m.dist_start_mag[1] = 1e307; m.dist_mag_max = 1e307; }},
        Unconvertible{"length_back", true, [](Model& m) { m.beam_length = 1e307; }},
        Unconvertible{"inertia_back", true, [](Model& m) { m.moment_of_inertia = 3e38f; }},
        Unconvertible{"modulus", false, [](Model& m) { m.modulus_of_elasticity = 3e38f; }}),
    [](const ::testing::TestParamInfo<Unconvertible>& info) { return std::string(info.param.name); });

TEST(Units, LargestValuesThatFitConvert)
{
    auto m = english_model();
    // Converts to about 4.45e307, still below the limit of about 1.8e308, where the refused point
    // load of 1e308 is not.
    m->point_mag[1] = 1e307;
    m->point_mag_max = 1e307;
    EXPECT_TRUE(convert_units(*m, "eng_to_met"));
    EXPECT_TRUE(m->metric);
    EXPECT_EQ(static_cast<double>(m->point_mag[1]), 1e307 * pound_to_newton);
}
