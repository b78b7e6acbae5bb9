#include "model/sigfigs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "model/model.h"
#include "model/numtext.h"
#include "param_names.h"

namespace {

// --- round_decimals -----------------------------------------------------------

struct DecimalsCase {
    double x;
    int places;
    double expected;
};

void PrintTo(const DecimalsCase& c, std::ostream* os)
{
    *os << number_text(c.x, 17) << " to " << c.places << " places";
}

class RoundDecimalsTest : public ::testing::TestWithParam<DecimalsCase> {};

std::string decimals_name(const ::testing::TestParamInfo<DecimalsCase>& i)
{
    return number_name(i.param.x) + "_to_" + count_name(i.param.places) + "_places";
}

TEST_P(RoundDecimalsTest, RoundsTheStoredValue)
{
    const DecimalsCase& c = GetParam();
    EXPECT_EQ(round_decimals(c.x, c.places), c.expected);
}

// Ties go to even only when the stored value is exactly halfway; otherwise the
// side the binary value lies on decides.
INSTANTIATE_TEST_SUITE_P(
    Halves, RoundDecimalsTest,
    ::testing::Values(DecimalsCase{2.675, 2, 2.67},  // stored just below
                      DecimalsCase{1.005, 2, 1.0},   // stored just below
                      DecimalsCase{0.2675, 3, 0.268},  // stored just above
                      DecimalsCase{0.125, 2, 0.12}, DecimalsCase{0.375, 2, 0.38},
                      DecimalsCase{-0.125, 2, -0.12}, DecimalsCase{2.5, 0, 2.0},
                      DecimalsCase{3.5, 0, 4.0}, DecimalsCase{-2.5, 0, -2.0},
                      DecimalsCase{0.5, 0, 0.0},
                      // Largest values that still have a fractional part.
                      DecimalsCase{2251799813685248.5, 0, 2251799813685248.0},
                      DecimalsCase{2251799813685249.5, 0, 2251799813685250.0}), decimals_name);

INSTANTIATE_TEST_SUITE_P(
    Ordinary, RoundDecimalsTest,
    ::testing::Values(DecimalsCase{123.456, 1, 123.5}, DecimalsCase{123.456, 0, 123.0},
                      DecimalsCase{0.0049, 2, 0.0}, DecimalsCase{0.9996, 3, 1.0},
                      DecimalsCase{-9.996, 2, -10.0}, DecimalsCase{0.0012345, 5, 0.00123},
                      DecimalsCase{0.0, 3, 0.0}, DecimalsCase{1.75, -1, 2.0}), decimals_name);

// Far more places than the value has must neither overflow a buffer nor change
// the value, whatever its magnitude.
INSTANTIATE_TEST_SUITE_P(
    Extremes, RoundDecimalsTest,
    ::testing::Values(DecimalsCase{1e300, 3, 1e300}, DecimalsCase{-1e300, 0, -1e300},
                      DecimalsCase{std::numeric_limits<double>::max(), 400,
                                   std::numeric_limits<double>::max()},
                      DecimalsCase{1.23456, 340, 1.23456}, DecimalsCase{0.1, 400, 0.1},
                      DecimalsCase{1e-300, 340, 1e-300}, DecimalsCase{1e-300, 1000, 1e-300},
                      DecimalsCase{1.5e-310, 330, 1.5e-310},
                      DecimalsCase{std::numeric_limits<double>::denorm_min(), 1073,
                                   std::numeric_limits<double>::denorm_min()},
                      DecimalsCase{std::numeric_limits<double>::denorm_min(), 100000,
                                   std::numeric_limits<double>::denorm_min()},
                      DecimalsCase{std::numeric_limits<double>::denorm_min(), 100, 0.0},
                      DecimalsCase{1e-300, 299, 0.0}), decimals_name);

TEST(RoundDecimals, NonFiniteValuesPassThrough)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(round_decimals(inf, 2), inf);
    EXPECT_EQ(round_decimals(-inf, 2), -inf);
    EXPECT_TRUE(std::isnan(round_decimals(std::numeric_limits<double>::quiet_NaN(), 2)));
}

// --- round_sig_figs -------------------------------------------------------------

struct SigFigsCase {
    double value;
    bool single;     // pass the value as a float, which is read at 7 digits
    int count;
    double expected;
    bool exact;      // the result is the double nearest the expected decimal
    const char* text;
};

void PrintTo(const SigFigsCase& c, std::ostream* os)
{
    *os << (c.single ? number_text(static_cast<float>(c.value)) + "f" : number_text(c.value, 17))
        << " to " << c.count << " figures";
}

class RoundSigFigsTest : public ::testing::TestWithParam<SigFigsCase> {};

std::string sig_figs_name(const ::testing::TestParamInfo<SigFigsCase>& i)
{
    return number_name(i.param.value) + (i.param.single ? "_float" : "") + "_to_" + count_name(i.param.count) +
           "_figures";
}

TEST_P(RoundSigFigsTest, RoundsTheWrittenValue)
{
    const SigFigsCase& c = GetParam();
    const double got = c.single ? round_sig_figs(static_cast<float>(c.value), c.count)
                                : round_sig_figs(c.value, c.count);
    if (c.exact)
        EXPECT_EQ(got, c.expected) << number_text(got, 17);
    else
        EXPECT_DOUBLE_EQ(got, c.expected);
    EXPECT_EQ(number_text(got), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Fixed, RoundSigFigsTest,
    ::testing::Values(SigFigsCase{0.0, false, 3, 0.0, true, "0"},
                      SigFigsCase{-0.5, false, 3, -0.5, true, "-0.5"},
                      SigFigsCase{1234.5678, false, 3, 1230.0, true, "1230"},
                      SigFigsCase{-1234.5, false, 3, -1230.0, true, "-1230"},
                      SigFigsCase{99.96, false, 3, 100.0, true, "100"},
                      SigFigsCase{12345.0, false, 3, 12300.0, true, "12300"},
                      SigFigsCase{125.0, false, 2, 120.0, true, "120"},
                      SigFigsCase{2.5, false, 1, 2.0, true, "2"},
                      SigFigsCase{7.5, false, 1, 8.0, true, "8"},
                      SigFigsCase{-9.96, false, 2, -10.0, true, "-10"},
                      SigFigsCase{29000000.0, false, 3, 29000000.0, false, "29000000"},
                      SigFigsCase{123456789012345.0, false, 15, 123456789012345.0, true,
                                  "123456789012345"}), sig_figs_name);

// Below 1 the zeros after the point are not figures.
INSTANTIATE_TEST_SUITE_P(
    BelowOne, RoundSigFigsTest,
    ::testing::Values(SigFigsCase{0.0012345, false, 3, 0.00123, true, "0.00123"},
                      SigFigsCase{0.09996, false, 3, 0.1, true, "0.1"},
                      SigFigsCase{0.125, false, 2, 0.12, true, "0.12"},
                      SigFigsCase{-0.000123456, false, 2, -0.00012, true, "-0.00012"},
                      SigFigsCase{0.9996, false, 3, 1.0, true, "1"}), sig_figs_name);

INSTANTIATE_TEST_SUITE_P(
    Exponent, RoundSigFigsTest,
    ::testing::Values(SigFigsCase{1.2345e-5, false, 3, 1.23e-5, false, "1.23E-05"},
                      SigFigsCase{-1.2345e-5, false, 3, -1.23e-5, false, "-1.23E-05"},
                      SigFigsCase{2.5e20, false, 3, 2.5e20, false, "2.5E+20"},
                      SigFigsCase{9.996e20, false, 3, 1e21, false, "1E+21"},
                      SigFigsCase{1e15, false, 3, 1e15, true, "1E+15"}), sig_figs_name);

// A single is rounded from its 7-digit text, not from its binary value, so
// 0.1f gives the double 0.1.
INSTANTIATE_TEST_SUITE_P(
    Single, RoundSigFigsTest,
    ::testing::Values(SigFigsCase{2.9e7, true, 3, 29000000.0, true, "29000000"},
                      SigFigsCase{0.1, true, 3, 0.1, true, "0.1"},
                      SigFigsCase{1.1, true, 15, 1.1, true, "1.1"},
                      SigFigsCase{1234.5678, true, 3, 1230.0, true, "1230"},
                      SigFigsCase{1.0 / 3.0, true, 20, 0.3333333, true, "0.3333333"}), sig_figs_name);

// Counts below 1 round as for 1; counts above 15 keep what the text holds.
INSTANTIATE_TEST_SUITE_P(
    CountLimits, RoundSigFigsTest,
    ::testing::Values(SigFigsCase{2.5, false, 0, 2.0, true, "2"},
                      SigFigsCase{7.5, false, -5, 8.0, true, "8"},
                      SigFigsCase{1234.5, false, 0, 1000.0, true, "1000"},
                      SigFigsCase{0.0456, false, -32768, 0.05, true, "0.05"},
                      SigFigsCase{4.56e-7, false, 0, 5e-7, false, "5E-07"},
                      SigFigsCase{1.0 / 3.0, false, 20, 0.333333333333333, true,
                                  "0.333333333333333"},
                      SigFigsCase{2.0 / 3.0, false, 16, 0.666666666666667, true,
                                  "0.666666666666667"},
                      SigFigsCase{1234.5678, false, 32767, 1234.5678, true, "1234.5678"},
                      SigFigsCase{1.2345e-5, false, 40, 1.2345e-5, false, "1.2345E-05"}), sig_figs_name);

TEST(RoundSigFigs, NegativeZeroGivesPlainZero)
{
    const double got = round_sig_figs(-0.0, 3);
    EXPECT_EQ(got, 0.0);
    EXPECT_EQ(number_text(got), "0");
}

TEST(RoundSigFigs, NonFiniteValuesPassThrough)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(round_sig_figs(inf, 3), inf);
    EXPECT_EQ(round_sig_figs(-std::numeric_limits<float>::infinity(), 3), -inf);
    EXPECT_TRUE(std::isnan(round_sig_figs(std::numeric_limits<double>::quiet_NaN(), 3)));
}

// --- Model's display precision ----------------------------------------------------

TEST(SigFigs, UsesTheModelsCount)
{
    Model m;
    m.display_sig_figs = 3;
    EXPECT_EQ(sig_figs(m, 1234.5678), 1230.0);
    EXPECT_EQ(sig_figs(m, 2.9e7f), 29000000.0);
    EXPECT_EQ(display_text(m, 1234.5678), "1230");
    EXPECT_EQ(display_text(m, 0.1f), "0.1");
    EXPECT_EQ(display_text(m, 1.2345e-5), "1.23E-05");

    m.display_sig_figs = 5;
    EXPECT_EQ(display_text(m, 1234.5678), "1234.6");
    EXPECT_EQ(display_text(m, 1.0f / 3.0f), "0.33333");

    m.display_sig_figs = 0;
    EXPECT_EQ(display_text(m, 1234.5678), "1000");
}

TEST(SigFigs, DisplayTextNeverShowsNegativeZero)
{
    Model m;
    m.display_sig_figs = 3;
    EXPECT_EQ(display_text(m, -0.0), "0");
    EXPECT_EQ(display_text(m, -0.0f), "0");
    // The smallest subnormal is not lost to an underflowing power of ten:
    // it rounds to itself, and keeps its sign.
    const double tiny = -std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(sig_figs(m, tiny), tiny);
    EXPECT_EQ(display_text(m, tiny), "-5E-324");
}

// --- The ends of the double range -------------------------------------------------

// Below the normal range the result is the double nearest the rounded
// decimal, written as the shortest text that reads back as it; beyond the
// largest double the figures round toward zero. Either way the display
// text is a number the text files read back as the same double.
struct EndCase {
    double value;
    int count;
    const char* decimal;  // the result is the double nearest this
    const char* text;     // what display_text writes
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << number_text(c.value, 17) << " to " << c.count << " figures";
}

class SigFigsAtTheEndsTest : public ::testing::TestWithParam<EndCase> {};

std::string end_case_name(const ::testing::TestParamInfo<EndCase>& i)
{
    return number_name(i.param.value) + "_to_" + count_name(i.param.count) + "_figures";
}

TEST_P(SigFigsAtTheEndsTest, GivesTheNearestFiniteDouble)
{
    const EndCase& c = GetParam();
    double expected = 0;
    ASSERT_TRUE(parse_number(c.decimal, expected)) << c.decimal;
    const double got = round_sig_figs(c.value, c.count);
    EXPECT_EQ(got, expected) << number_text(got, 17);
    EXPECT_TRUE(std::isfinite(got));

    Model m;
    m.display_sig_figs = static_cast<int16_t>(c.count);
    const std::string text = display_text(m, c.value);
    EXPECT_EQ(text, c.text);
    double back = 0;
    ASSERT_TRUE(parse_number(text, back)) << text;
    EXPECT_EQ(back, got);
}

constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Subnormal, SigFigsAtTheEndsTest,
    ::testing::Values(EndCase{-2.57e-313, 1, "-3E-313", "-3E-313"},
                      EndCase{2.57e-313, 2, "2.6E-313", "2.6E-313"},
                      EndCase{-2.57e-313, 3, "-2.57E-313", "-2.57E-313"},
                      EndCase{-2.57e-313, 15, "-2.57E-313", "-2.57E-313"},
                      // The carry makes a figure more: 10 x 10^-315.
                      EndCase{9.96e-315, 1, "1E-314", "1E-314"},
                      EndCase{1e-320, 3, "1E-320", "1E-320"},
                      EndCase{smallest, 1, "5E-324", "5E-324"},
                      EndCase{-smallest, 15, "-5E-324", "-5E-324"},
                      // Normal, but 10^-308 is not.
                      EndCase{1.2345e-308, 3, "1.23E-308", "1.23E-308"}), end_case_name);

INSTANTIATE_TEST_SUITE_P(
    Largest, SigFigsAtTheEndsTest,
    ::testing::Values(EndCase{largest, 1, "1E+308", "1E+308"},
                      EndCase{-largest, 1, "-1E+308", "-1E+308"},
                      EndCase{largest, 2, "1.7E+308", "1.7E+308"},
                      EndCase{largest, 3, "1.79E+308", "1.79E+308"},
                      EndCase{largest, 6, "1.79769E+308", "1.79769E+308"},
                      EndCase{largest, 14, "1.7976931348623E+308", "1.7976931348623E+308"},
                      EndCase{largest, 15, "1.79769313486231E+308", "1.79769313486231E+308"},
                      EndCase{-largest, 40, "-1.79769313486231E+308", "-1.79769313486231E+308"},
                      EndCase{1.75e308, 1, "1E+308", "1E+308"},
                      EndCase{1.75e308, 2, "1.7E+308", "1.7E+308"},
                      // Rounding up that stays finite still rounds up.
                      EndCase{1.66e308, 2, "1.7E+308", "1.7E+308"},
                      EndCase{9.9999e307, 1, "1E+308", "1E+308"}), end_case_name);

// Every count from 1 to 15 gives the largest double a finite value whose
// text reads back as a number (the product with 10^308 may sit an ulp off
// the decimal, as anywhere in the normal range).
TEST(SigFigsAtTheEnds, LargestDoubleAtEveryCount)
{
    Model m;
    for (int count = 1; count <= 15; ++count) {
        m.display_sig_figs = static_cast<int16_t>(count);
        for (double v : {largest, -largest}) {
            const double got = sig_figs(m, v);
            EXPECT_TRUE(std::isfinite(got)) << count;
            const std::string text = display_text(m, v);
            double back = 0;
            ASSERT_TRUE(parse_number(text, back)) << count << ": " << text;
            EXPECT_DOUBLE_EQ(back, got) << count;
            // Toward zero: the figures of 1.7976931348623157E+308, cut.
            const std::string figures = std::string("179769313486231").substr(0, static_cast<size_t>(count));
            std::string expected = v < 0 ? "-" : "";
            expected += figures.substr(0, 1);
            if (count > 1) {
                expected += '.';
                expected += figures.substr(1);
            }
            EXPECT_EQ(text, expected + "E+308");
        }
    }
}

}  // namespace
