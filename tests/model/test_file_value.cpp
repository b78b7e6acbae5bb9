// The value a double has once it has been through a file: what its
// written text reads back as, stable, and in the same order as the values.
#include "model/numtext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "param_names.h"

namespace {

double read_back(double v)
{
    double back = 0;
    EXPECT_TRUE(parse_number(number_text(v), back)) << number_text(v, 17);
    return back;
}

bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

struct FileValueCase {
    double value;
    double file;
};

class FileValueTest : public ::testing::TestWithParam<FileValueCase> {};

std::string file_value_name(const ::testing::TestParamInfo<FileValueCase>& i) { return number_name(i.param.value); }

TEST_P(FileValueTest, IsWhatTheTextReadsBackAs)
{
    const FileValueCase& c = GetParam();
    EXPECT_TRUE(same_bits(file_value(c.value), c.file)) << number_text(file_value(c.value), 17);
    EXPECT_TRUE(same_bits(file_value(c.value), read_back(c.value)));
    EXPECT_TRUE(same_bits(file_value(c.file), c.file));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FileValueTest,
    ::testing::Values(FileValueCase{10.000000000000002, 10.0}, FileValueCase{19.999999999999996, 20.0},
                      FileValueCase{1199.9999999999998, 1200.0}, FileValueCase{-0.30000000000000004, -0.3},
                      FileValueCase{400.0 / 3, 133.333333333333}, FileValueCase{10.0000000000001, 10.0000000000001},
                      FileValueCase{1e-7, 1e-7}, FileValueCase{2.9e7, 2.9e7}, FileValueCase{0.0, 0.0},
                      // Negative zero is written "0".
                      FileValueCase{-0.0, 0.0},
                      // The smallest double keeps its place apart from 0.
                      FileValueCase{std::numeric_limits<double>::denorm_min(),
                                    std::numeric_limits<double>::denorm_min()},
                      FileValueCase{1.79769313486231e308, 1.79769313486231e308}), file_value_name);

// Values whose text reads back as no number come back as they are.
TEST(FileValue, ValuesWithoutAReadableTextStayAsTheyAre)
{
    EXPECT_EQ(file_value(DBL_MAX), DBL_MAX);
    EXPECT_EQ(file_value(-DBL_MAX), -DBL_MAX);
    EXPECT_EQ(file_value(HUGE_VAL), HUGE_VAL);
    EXPECT_TRUE(std::isnan(file_value(std::nan(""))));
}

// What the checks rely on: a <= b stays a <= b, a value once through a file
// stays as it is, and two values apart past the 15th digit meet.
TEST(FileValue, KeepsTheOrderAndIsStable)
{
    std::mt19937_64 rng(7u);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_int_distribution<int> steps(0, 64);
    for (int i = 0; i < 20000; ++i) {
        const double a = std::ldexp(mantissa(rng), exponent(rng));
        double b = a;
        for (int k = steps(rng); k > 0; --k) b = std::nextafter(b, HUGE_VAL);
        ASSERT_LE(file_value(a), file_value(b)) << number_text(a, 17) << " " << number_text(b, 17);
        ASSERT_TRUE(same_bits(file_value(file_value(a)), file_value(a))) << number_text(a, 17);
        ASSERT_TRUE(same_bits(file_value(a), read_back(a))) << number_text(a, 17);
    }
}

} // namespace
