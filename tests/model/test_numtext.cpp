/*
 * Pins down the text form of numbers in both directions, and then that the two directions fit
 * together. Tables of cases drive number_text at a chosen count of significant digits, where the
 * decimal exponent decides between plain and exponent form, and parse_number, which must take the
 * whole text or fail without touching its output. The last tests chain the two: a double written
 * with the default digits and read again must equal that double rounded to 15 significant digits.
 * That rounding is worked out by a separate route through the standard library, so an error in the
 * writer can't hide in the expected value.
 */
#include "model/numtext.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "param_names.h"

namespace {

// --- Writing ----------------------------------------------------------------

struct TextCase {
    double value;
    // Significant digits, not decimals: 99.96 at 3 is "100".
    int digits;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << number_text(c.value, 17) << " at " << c.digits << " digits";
}

class NumberTextTest : public ::testing::TestWithParam<TextCase> {};

// Test names must differ within a suite, and the same value can appear at two precisions, as 0.1 +
// 0.2 does at 15 and 17, so the digits are part of the name.
std::string text_case_name(const ::testing::TestParamInfo<TextCase>& i)
{
    return number_name(i.param.value) + "_at_" + count_name(i.param.digits);
}

TEST_P(NumberTextTest, WritesShortestFormAtPrecision)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(number_text(c.value, c.digits), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Fixed, NumberTextTest,
    ::testing::Values(TextCase{1.5, 15, "1.5"}, TextCase{-2.0, 15, "-2"}, TextCase{0.5, 15, "0.5"},
                      TextCase{-0.25, 15, "-0.25"}, TextCase{100.0, 15, "100"},
                      TextCase{123.456, 15, "123.456"}, TextCase{29000000.0, 15, "29000000"},
                      TextCase{123456789012345.0, 15, "123456789012345"},
                      TextCase{1.5e14, 15, "150000000000000"}, TextCase{0.0001, 15, "0.0001"},
                      TextCase{-0.00012345, 15, "-0.00012345"},
                      TextCase{1.0 / 3.0, 15, "0.333333333333333"},
                      TextCase{2.0 / 3.0, 15, "0.666666666666667"},
                      // The binary tail beyond the precision is not written...
                      TextCase{0.1 + 0.2, 15, "0.3"},
                      // ...but is with enough digits.
                      TextCase{0.1 + 0.2, 17, "0.30000000000000004"},
                      TextCase{1234567.0, 7, "1234567"}), text_case_name);

// Just outside those limits: 3e7 has exponent 7 at 7 digits and 0.00001 has exponent -5. The
// exponent carries a sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Exponent, NumberTextTest,
    ::testing::Values(TextCase{3e7, 7, "3E+07"}, TextCase{2.9e7, 7, "2.9E+07"},
                      TextCase{12345678.0, 7, "1.234568E+07"}, TextCase{1e15, 15, "1E+15"},
                      TextCase{0.00001, 15, "1E-05"}, TextCase{1.23e-5, 15, "1.23E-05"},
                      TextCase{-1.5e-7, 15, "-1.5E-07"}, TextCase{1e100, 15, "1E+100"},
                      TextCase{1e-300, 15, "1E-300"},
                      TextCase{9.9999999999999e-5, 15, "9.9999999999999E-05"},
                      TextCase{std::numeric_limits<double>::max(), 17, "1.7976931348623157E+308"},
                      TextCase{std::numeric_limits<double>::denorm_min(), 15, "4.94065645841247E-324"}), text_case_name);

// The form is chosen on the exponent after rounding to the digits, so a carry
// can move a value across either boundary.
INSTANTIATE_TEST_SUITE_P(
    RoundingCarry, NumberTextTest,
    ::testing::Values(TextCase{999999999999999.0, 15, "999999999999999"},
                      TextCase{999999999999999.5, 15, "1E+15"},
                      TextCase{9999999.0, 7, "9999999"}, TextCase{9999999.5, 7, "1E+07"},
                      TextCase{0.00009999999999999999, 15, "0.0001"},
                      TextCase{99.96, 3, "100"}, TextCase{0.25, 1, "0.2"}, TextCase{0.35, 1, "0.3"},
                      TextCase{0.75, 1, "0.8"}), text_case_name);

// Digit counts are held to 1 through 17. With 0 or -3 digits, 123 is written with one, and its
// exponent 2 is then past the plain form, giving "1E+02"; asking for 40 gives the 17-digit text.
INSTANTIATE_TEST_SUITE_P(
    ZeroAndDigitLimits, NumberTextTest,
    ::testing::Values(TextCase{0.0, 15, "0"}, TextCase{-0.0, 15, "0"}, TextCase{0.0, 7, "0"},
                      TextCase{123.0, 0, "1E+02"}, TextCase{123.0, -3, "1E+02"},
                      TextCase{0.1, 40, "0.10000000000000001"}), text_case_name);

// A float gets 7 digits and a double 15, so the same number can take two forms: 2.9e7 has exponent
// 7, too large for the float's plain form but not for the double's. A float widened to double
// first shows its binary error.
TEST(NumberText, PrecisionFollowsTheArgumentType)
{
    EXPECT_EQ(number_text(0.1f), "0.1");
    EXPECT_EQ(number_text(2.9e7f), "2.9E+07");
    EXPECT_EQ(number_text(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(number_text(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(number_text(static_cast<double>(0.1f)), "0.100000001490116");
    EXPECT_EQ(number_text(29000000.0), "29000000");
}

// Non-finite values are written as words that the reader refuses, so they can't come back as
// numbers.
TEST(NumberText, NonFiniteValuesGiveHarmlessText)
{
    EXPECT_EQ(number_text(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(number_text(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(number_text(std::numeric_limits<double>::quiet_NaN()), "nan");
    double out = 1.0;
    EXPECT_FALSE(parse_number(number_text(std::numeric_limits<double>::infinity()), out));
    EXPECT_FALSE(parse_number(number_text(std::numeric_limits<double>::quiet_NaN()), out));
}

// --- Reading ----------------------------------------------------------------

struct ParseCase {
    const char* text;
    double value;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseAcceptTest : public ::testing::TestWithParam<ParseCase> {};

std::string parse_case_name(const ::testing::TestParamInfo<ParseCase>& i) { return text_name(i.param.text); }

TEST_P(ParseAcceptTest, ReadsTheValue)
{
    const ParseCase& c = GetParam();
    // No case expects 42, so a success that forgot to store the value would show.
    double out = 42.0;
    ASSERT_TRUE(parse_number(c.text, out)) << '"' << c.text << '"';
    EXPECT_EQ(out, c.value) << '"' << c.text << '"';
}

// Either side of the point may lack digits, but not both, and a leading plus is taken: "+.5e+1" is
// 0.5 times 10. The largest and smallest doubles are still in range.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseAcceptTest,
    ::testing::Values(ParseCase{"1.5", 1.5}, ParseCase{"-2", -2.0}, ParseCase{".5", 0.5},
                      ParseCase{"5.", 5.0}, ParseCase{"-.25", -0.25}, ParseCase{"+4", 4.0},
                      ParseCase{"3E+07", 3e7}, ParseCase{"2.9e-5", 2.9e-5}, ParseCase{"1e3", 1000.0},
                      ParseCase{"-1.23E-05", -1.23e-5}, ParseCase{"+.5e+1", 5.0},
                      ParseCase{"007", 7.0}, ParseCase{"0", 0.0},
                      ParseCase{"0.1", 0.1}, ParseCase{"0.333333333333333", 0.333333333333333},
                      ParseCase{"1.7976931348623157E+308", 1.7976931348623157e308},
                      ParseCase{"4.94065645841247E-324", 4.94065645841247e-324}), parse_case_name);

// Spaces and tabs are skipped at both ends; a newline is not, as the malformed cases show.
INSTANTIATE_TEST_SUITE_P(
    Blanks, ParseAcceptTest,
    ::testing::Values(ParseCase{"  1.5", 1.5}, ParseCase{"1.5  ", 1.5}, ParseCase{"\t-2\t", -2.0},
                      ParseCase{" \t 3E+07 \t ", 3e7}), parse_case_name);

// The writer turns -0.0 into "0", but the reader keeps a sign that is in the text. Since -0.0 ==
// 0.0, only signbit can tell.
TEST(ParseNumber, NegativeZeroKeepsItsSign)
{
    double out = 1.0;
    ASSERT_TRUE(parse_number("-0", out));
    EXPECT_EQ(out, 0.0);
    EXPECT_TRUE(std::signbit(out));
}

class ParseRejectTest : public ::testing::TestWithParam<const char*> {};

std::string rejected_name(const ::testing::TestParamInfo<const char*>& i) { return text_name(i.param); }

// Callers may keep a previous value in out and rely on it surviving a failed read.
TEST_P(ParseRejectTest, FailsAndLeavesOutAlone)
{
    double out = 42.0;
    EXPECT_FALSE(parse_number(GetParam(), out)) << '"' << GetParam() << '"';
    EXPECT_EQ(out, 42.0);
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, ParseRejectTest,
    ::testing::Values("", "   ", "\t", "-", "+", ".", "-.", "1.2.3", "1e", "1e+", "E5", ".e5", "1e5.0",
                      "--1", "+-1", "1-", "inf", "-inf", "nan", "infinity", "0x10", "1,5", "12abc",
                      "1 2", "1.5x", "1.5\n", "\n1.5", "1d5"), rejected_name);

// Too large and too small both fail, instead of turning into infinity or 0.
INSTANTIATE_TEST_SUITE_P(OutOfRange, ParseRejectTest, ::testing::Values("1e400", "-1e400", "1e-400"), rejected_name);

TEST(ParseNumber, StopsAtTheGivenLength)
{
    // The view ends before the junk; nothing past it may be read.
    const char text[] = "12.5abc";
    // A string_view has no terminator: the four characters are "12.5", and the 'a' after them
    // would make the read fail.
    double out = 0.0;
    ASSERT_TRUE(parse_number(std::string_view(text, 4), out));
    EXPECT_EQ(out, 12.5);
}

// --- Round trip ---------------------------------------------------------------

// Reading the written text gives back the value at 15 digits, and exactly the
// value when it has no more than 15 significant digits.
TEST(RoundTrip, ShortDecimalsComeBackExactly)
{
    const double values[] = {0.1,   -0.1,     1.5,      29000000.0, 123456789012345.0, 0.0001,
                             1e-5,  1.23e-5,  2.5e20,   1e15,       999999999999999.0, 0.000123,
                             1e-300, 1e300,   -7.25e-9, 3.14159265358979, 100.0,       12345.6789};
    for (const double v : values) {
        double back = 0.0;
        ASSERT_TRUE(parse_number(number_text(v), back)) << number_text(v);
        EXPECT_EQ(back, v) << number_text(v);
    }
}

// The expected value: one digit before the point and 14 after make 15 significant digits, read
// back to the nearest double. to_chars writes no terminator, so w.ptr marks the end for
// from_chars.
double rounded_to_15(double v)
{
    char buf[40];
    const auto w = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    double out = 0.0;
    std::from_chars(buf, w.ptr, out);
    return out;
}

TEST(RoundTrip, AnyValueComesBackRoundedTo15Digits)
{
    // Bit patterns spread over the whole exponent range, so that every layout
    // (exponent form both ways, fixed above and below 1) is exercised.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        // A xorshift step: a nonzero state never becomes 0, and the fixed start gives the same
        // values on each run.
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        double v = 0.0;
        std::memcpy(&v, &state, sizeof v);
        // Patterns with all exponent bits set are infinities or NaNs, which have no readable text.
        if (!std::isfinite(v)) continue;
        // Half the cases near 1, where the fixed form is used.
        if (i % 2 == 0) {
            int ex = 0;
            // frexp leaves a magnitude in [0.5, 1) and i is even here, so the new exponent runs
            // from -60 to 58. That reaches past both ends of the plain form, which covers about
            // 2^-13 to 2^50.
            v = std::ldexp(std::frexp(v, &ex), (i % 120) - 60);
        }
        const std::string text = number_text(v);
        double back = 0.0;
        ASSERT_TRUE(parse_number(text, back)) << text;
        ASSERT_EQ(back, rounded_to_15(v)) << text;
    }
}

}  // namespace
