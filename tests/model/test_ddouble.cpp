// Double-double arithmetic against exact arithmetic. Every double is a
// dyadic rational, and so are sums and products of them: an exact
// big-integer mantissa with a binary exponent holds each one, and with it
// the error of a result can be measured without rounding.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "model/ddouble.h"

namespace {

// An exact dyadic rational: (-1)^negative * magnitude * 2^exponent, the
// magnitude a little-endian big integer in 32-bit words.
class Exact {
public:
    Exact() = default;

    // The value must be finite, since infinity and NaN have no mantissa to take apart.
    explicit Exact(double v)
    {
        // Both zeros become the same empty value, so comparisons through Exact do not see the sign
        // of a zero.
        if (v == 0.0) return;
        negative_ = std::signbit(v);
        int e = 0;
        const double f = std::frexp(std::fabs(v), &e); // v = f * 2^e, 0.5 <= f < 1
        // A double has at most 53 significant bits, so f * 2^53 is a whole number and the cast
        // drops nothing. For 1.0, f is 0.5 and e is 1: bits is 2^52 and the exponent -52, and trim
        // then leaves the single word 2^20 with exponent -20.
        const auto bits = static_cast<uint64_t>(std::ldexp(f, 53));
        words_ = {static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
        exponent_ = e - 53;
        trim();
    }

    // The sum is exact, so this gives the pair's true value even when the pair is not normalized.
    explicit Exact(const DDouble& d) : Exact(Exact(d.hi) + Exact(d.lo)) {}

    bool is_zero() const { return words_.empty(); }
    int sign() const { return is_zero() ? 0 : negative_ ? -1 : 1; }

    friend Exact operator-(Exact a)
    {
        // Zero is kept non-negative, the one form that trim produces.
        if (!a.is_zero()) a.negative_ = !a.negative_;
        return a;
    }

    friend Exact operator+(const Exact& a, const Exact& b)
    {
        if (a.is_zero()) return b;
        if (b.is_zero()) return a;
        // Both operands are brought to the lower exponent, which needs left shifts only, so no
        // bits are lost. The price is length: 1e300 + 1e-300 takes some 2000 bits.
        const int e = std::min(a.exponent_, b.exponent_);
        const std::vector<uint32_t> x = shifted(a.words_, a.exponent_ - e);
        const std::vector<uint32_t> y = shifted(b.words_, b.exponent_ - e);
        Exact r;
        r.exponent_ = e;
        if (a.negative_ == b.negative_) {
            r.words_ = add(x, y);
            r.negative_ = a.negative_;
        } else if (compare(x, y) >= 0) {
            // Signs differ, so the smaller magnitude is taken from the larger, whose sign the
            // result keeps. Equal magnitudes also come here and leave only zero words, which trim
            // turns into a plain zero.
            r.words_ = subtract(x, y);
            r.negative_ = a.negative_;
        } else {
            r.words_ = subtract(y, x);
            r.negative_ = b.negative_;
        }
        r.trim();
        return r;
    }

    friend Exact operator-(const Exact& a, const Exact& b) { return a + (-b); }

    friend Exact operator*(const Exact& a, const Exact& b)
    {
        Exact r;
        if (a.is_zero() || b.is_zero()) return r;
        // A product never needs more words than its two factors have together.
        r.words_.assign(a.words_.size() + b.words_.size(), 0);
        for (size_t i = 0; i < a.words_.size(); ++i) {
            uint64_t carry = 0;
            for (size_t j = 0; j < b.words_.size(); ++j) {
                // This cannot overflow: with each 32-bit term at its largest, (2^32 - 1)^2 + 2
                // (2^32 - 1) is exactly 2^64 - 1.
                const uint64_t t = uint64_t{a.words_[i]} * b.words_[j] + r.words_[i + j] + carry;
                r.words_[i + j] = static_cast<uint32_t>(t);
                carry = t >> 32;
            }
            // Plain assignment is enough, because earlier rows ended one word lower and have not
            // touched this one.
            r.words_[i + b.words_.size()] = static_cast<uint32_t>(carry);
        }
        r.exponent_ = a.exponent_ + b.exponent_;
        r.negative_ = a.negative_ != b.negative_;
        r.trim();
        return r;
    }

    // this * 2^k
    Exact scaled(int k) const
    {
        Exact r = *this;
        // Zero must keep exponent 0, or it would drag the common exponent of later results away
        // from the usual form.
        if (!r.is_zero()) r.exponent_ += k;
        return r;
    }

    // Compares by difference because trim drops whole words only, so equal values can be stored
    // differently: 0.5 + 0.5 gives the word 2^21 with exponent -21, while 1.0 gives 2^20 with
    // exponent -20.
    friend bool operator==(const Exact& a, const Exact& b) { return (a - b).is_zero(); }

    // |a| <= |b|
    friend bool magnitude_at_most(const Exact& a, const Exact& b)
    {
        Exact pa = a, pb = b;
        // Works on copies with the signs cleared, so the sign of the difference orders the
        // magnitudes.
        pa.negative_ = pb.negative_ = false;
        return (pb - pa).sign() >= 0;
    }

private:
    static std::vector<uint32_t> shifted(const std::vector<uint32_t>& w, int bits)
    {
        // Whole words of the shift become zero words at the low end, and the loop shifts by what
        // remains. A shift of 40 gives one zero word and then 8 bits. The count must not be
        // negative, which aligning to the lower exponent ensures.
        std::vector<uint32_t> r(static_cast<size_t>(bits / 32), 0);
        const int s = bits % 32;
        uint32_t carry = 0;
        for (uint32_t x : w) {
            // A shift by 0 is handled apart, because x >> 32 on a 32-bit word is undefined.
            r.push_back(s == 0 ? x : (x << s) | carry);
            carry = s == 0 ? 0 : x >> (32 - s);
        }
        r.push_back(carry);
        return r;
    }

    static int compare(const std::vector<uint32_t>& x, const std::vector<uint32_t>& y)
    {
        // The lengths may differ, since shifted can leave zero words at the high end; words past
        // the end of the shorter number count as zero.
        const size_t n = std::max(x.size(), y.size());
        for (size_t i = n; i-- > 0;) {
            const uint32_t a = i < x.size() ? x[i] : 0;
            const uint32_t b = i < y.size() ? y[i] : 0;
            if (a != b) return a < b ? -1 : 1;
        }
        return 0;
    }

    static std::vector<uint32_t> add(const std::vector<uint32_t>& x, const std::vector<uint32_t>& y)
    {
        // One word more than the longer operand takes the last carry; if it stays zero, trim
        // removes it.
        std::vector<uint32_t> r(std::max(x.size(), y.size()) + 1, 0);
        uint64_t carry = 0;
        for (size_t i = 0; i < r.size(); ++i) {
            const uint64_t t = uint64_t{i < x.size() ? x[i] : 0u} + (i < y.size() ? y[i] : 0u) + carry;
            r[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        return r;
    }

    // x - y, given x >= y
    static std::vector<uint32_t> subtract(const std::vector<uint32_t>& x, const std::vector<uint32_t>& y)
    {
        // As x is not smaller than y, any words y has beyond the length of x are zero and can be
        // left out.
        std::vector<uint32_t> r(x.size(), 0);
        int64_t borrow = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            int64_t t = int64_t{x[i]} - (i < y.size() ? y[i] : 0u) - borrow;
            borrow = t < 0 ? 1 : 0;
            // Borrows 2^32 from the next word, which pays it back as borrow = 1 on the next pass.
            if (t < 0) t += int64_t{1} << 32;
            r[i] = static_cast<uint32_t>(t);
        }
        return r;
    }

    // No zero words at either end: the high ones say nothing, and dropping
    // the low ones keeps the exponent near the value's own.
    void trim()
    {
        while (!words_.empty() && words_.back() == 0) words_.pop_back();
        size_t zeros = 0;
        while (zeros < words_.size() && words_[zeros] == 0) ++zeros;
        words_.erase(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(zeros));
        // Each low word dropped was worth a factor of 2^32, so the exponent rises by 32 for each
        // and the value is unchanged.
        exponent_ += 32 * static_cast<int>(zeros);
        // Zero has a single form: no words, non-negative, exponent 0. is_zero and sign depend on
        // it.
        if (words_.empty()) {
            negative_ = false;
            exponent_ = 0;
        }
    }

    bool negative_ = false;
    std::vector<uint32_t> words_;
    int exponent_ = 0;
};


// The gap to the next double above |x|. For zero it is the smallest subnormal, and half of that
// rounds to zero, so a pair with hi = 0 must have lo = 0.
double ulp(double x) { return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x); }

// The pair is normalized: lo is at most half a unit in the last place of
// hi, so hi is the double nearest the pair's value.
::testing::AssertionResult normalized(const DDouble& d)
{
    // Both conditions are needed. Below a power of two the doubles lie twice as close: hi = 1 with
    // lo = -2^-53 passes the first test, yet the sum is itself a double below 1, so the second
    // rejects it.
    if (std::fabs(d.lo) <= ulp(d.hi) / 2 && d.hi + d.lo == d.hi) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << "hi " << d.hi << " lo " << d.lo;
}

// |got - exact| <= k u^2 |exact|
::testing::AssertionResult within(const DDouble& got, const Exact& exact, int k)
{
    const Exact error = Exact(got) - exact;
    // With u = 2^-53, scaling the error by 2^106 divides it by u^2, so both sides stay exact and
    // no tolerance gets rounded. If the exact value is zero, only an error of zero passes.
    if (magnitude_at_most(error.scaled(106), exact * Exact(static_cast<double>(k))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << "hi " << got.hi << " lo " << got.lo
                                         << ": error above " << k << " u^2 of the exact value";
}

// Sets the two parts as given, with no renormalization, so the caller must choose a lo that fits
// hi.
DDouble pair(double hi, double lo)
{
    DDouble d(hi);
    d.lo = lo;
    return d;
}

// --- Error-free transformations --------------------------------------------

struct PairCase {
    const char* name;
    double a, b;
};

// GoogleTest calls this to print a parameter, so failures show the case name.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

// The cases sit where rounding is decided. 1 + 2^-53 is a tie that goes to the even 1 and leaves
// lo = 2^-53; a slightly larger addend rounds up to 1 + 2^-52 and makes lo negative.
const PairCase sum_cases[] = {
    {"ordinary", 0.1, 0.2},
    {"half_ulp_lost", 1.0, 0x1p-53},
    {"just_over_half_ulp", 1.0, 0x1.0000000000001p-53},
    {"far_apart", 1e300, 1e-300},
    {"cancellation", 1.0 + 0x1p-52, -1.0},
    {"exact_cancellation", 0.3, -0.3},
    {"opposite_signs_far_apart", -0x1p60, 3.0},
    {"signed_zeros", -0.0, 0.0},
    {"both_negative_zero", -0.0, -0.0},
    {"zero_and_value", 0.0, -7.25},
    {"subnormals", 0x1p-1074, 0x1.8p-1060},
    {"subnormal_and_normal", DBL_MIN, -0x1p-1074},
    {"largest_without_overflow", DBL_MAX, -0x1p970},
    {"near_the_top", 0x1.fffffffffffffp1022, 0x1.fffffffffffffp969},
};

class TwoSum : public ::testing::TestWithParam<PairCase> {};

TEST_P(TwoSum, IsExactAndRoundsTheSum)
{
    const PairCase& c = GetParam();
    // Runs both orders, because two_sum must not depend on which operand is larger.
    for (const auto& [a, b] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
        const DDouble s = ddouble_detail::two_sum(a, b);
        EXPECT_EQ(s.hi, a + b);
        EXPECT_TRUE(Exact(s.hi) + Exact(s.lo) == Exact(a) + Exact(b));
        EXPECT_TRUE(normalized(s));
        // fast_two_sum needs the larger magnitude first, or a zero there, so it is compared with
        // two_sum only in that order.
        if (std::fabs(a) >= std::fabs(b) || a == 0.0) {
            const DDouble f = ddouble_detail::fast_two_sum(a, b);
            EXPECT_EQ(f.hi, s.hi);
            EXPECT_EQ(f.lo, s.lo);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoSum, ::testing::ValuesIn(sum_cases),
                         [](const ::testing::TestParamInfo<PairCase>& i) { return i.param.name; });

// In full_width_error the product is 1 + 2^-53 - 2^-105, so hi is 1 and lo has to hold 2^-53 -
// 2^-105. The smallest case has a product near 2^-800, whose error is still far above the
// subnormal range, where it could not be held exactly.
const PairCase product_cases[] = {
    {"ordinary", 0.1, 0.3},
    {"exact_product", 3.0, 0.125},
    {"full_width_error", 1.0 + 0x1p-52, 1.0 - 0x1p-53},
    {"odd_mantissas", 0x1.fffffffffffffp0, 0x1.fffffffffffffp0},
    {"negative", -1.0 / 3.0, 3.0},
    {"large", 0x1.23456789abcdefp500, 0x1.fedcba98765432p400},
    {"small_still_normal_error", 0x1.5555555555555p-400, 0x1.3333333333333p-400},
    {"negative_zero", -0.0, 5.0},
};

class TwoProduct : public ::testing::TestWithParam<PairCase> {};

TEST_P(TwoProduct, IsExactAndRoundsTheProduct)
{
    const PairCase& c = GetParam();
    const DDouble p = ddouble_detail::two_product(c.a, c.b);
    EXPECT_EQ(p.hi, c.a * c.b);
    // hi alone is the rounded product; with lo added, nothing of the true product may be missing.
    EXPECT_TRUE(Exact(p.hi) + Exact(p.lo) == Exact(c.a) * Exact(c.b));
    EXPECT_TRUE(normalized(p));
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoProduct, ::testing::ValuesIn(product_cases),
                         [](const ::testing::TestParamInfo<PairCase>& i) { return i.param.name; });

// --- Double-double operations --------------------------------------------

// Operands with low parts of every kind: none, one sign or the other, at
// the very edge of normalization, and with the low part far below.
const DDouble operands[] = {
    pair(1.0, 0.0),
    pair(1.0, 0x1p-54),
    pair(1.0, -0x1p-54),
    pair(0x1.fffffffffffffp-1, 0x1.fffffffffffffp-55),
    pair(-3.0, 0x1p-60),
    pair(0.1, 0.1 * 0x1p-56),
    pair(-1.0 / 3.0, -1.0 / 3.0 * 0x1p-55),
    pair(1e10, 1e-9),
    pair(1e-10, -1e-28),
    pair(7.0, -0x1p-80),
    pair(-7.0, 0x1p-80),
    pair(0x1.8p200, 0x1p140),
    pair(0x1.8p-200, -0x1p-260),
};

using BinaryDD = DDouble (*)(const DDouble&, const DDouble&);

struct OperationCase {
    const char* name;
    BinaryDD op;
    // Computes the same operation without rounding, from the same operands that op uses.
    Exact (*exact)(const DDouble&, const DDouble&);
    int bound; // in u^2 of the exact result
};

void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

class Operation : public ::testing::TestWithParam<OperationCase> {};

TEST_P(Operation, AccurateToTheBoundOnEveryPairOfOperands)
{
    const OperationCase& c = GetParam();
    // Pairing the list with itself includes full cancellation, such as 7 - 2^-80 plus its
    // negative. The exact result is then zero and so is the allowed error, so r must be exactly
    // zero.
    for (const DDouble& a : operands) {
        for (const DDouble& b : operands) {
            const DDouble r = c.op(a, b);
            EXPECT_TRUE(normalized(r));
            EXPECT_TRUE(within(r, c.exact(a, b), c.bound))
                << std::hexfloat << "a = " << a.hi << " + " << a.lo << ", b = " << b.hi << " + " << b.lo;
        }
    }
}

// Where an operation takes a plain double, both lambdas use b.hi, so the low part of b enters
// neither the result nor the reference.
INSTANTIATE_TEST_SUITE_P(
    Cases, Operation,
    ::testing::Values(
        OperationCase{"dd_plus_dd", [](const DDouble& a, const DDouble& b) { return a + b; },
                      [](const DDouble& a, const DDouble& b) { return Exact(a) + Exact(b); }, 3},
        OperationCase{"dd_minus_dd", [](const DDouble& a, const DDouble& b) { return a - b; },
                      [](const DDouble& a, const DDouble& b) { return Exact(a) - Exact(b); }, 3},
        OperationCase{"dd_plus_double", [](const DDouble& a, const DDouble& b) { return a + b.hi; },
                      [](const DDouble& a, const DDouble& b) { return Exact(a) + Exact(b.hi); }, 2},
        OperationCase{"dd_times_dd", [](const DDouble& a, const DDouble& b) { return a * b; },
                      [](const DDouble& a, const DDouble& b) { return Exact(a) * Exact(b); }, 7},
        OperationCase{"dd_times_double", [](const DDouble& a, const DDouble& b) { return a * b.hi; },
                      [](const DDouble& a, const DDouble& b) { return Exact(a) * Exact(b.hi); }, 2}),
    [](const ::testing::TestParamInfo<OperationCase>& i) { return i.param.name; });

// Quotients are not dyadic, but q b is: q is within k u^2 of a / b when
// |q b - a| <= k u^2 |a|, up to a term of order u^4.
::testing::AssertionResult quotient_within(const DDouble& q, const Exact& b, const DDouble& a, int k)
{
    // Multiplying back by b avoids a division that Exact could not represent, and moves the bound
    // from the quotient to a.
    const Exact error = Exact(q) * b - Exact(a);
    if (magnitude_at_most(error.scaled(106), Exact(a) * Exact(static_cast<double>(k))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << "hi " << q.hi << " lo " << q.lo
                                         << ": error above " << k << " u^2 of the exact quotient";
}

// None of the operands is zero, so each can serve as a divisor.
TEST(Division, QuotientsAccurateOnEveryPairOfOperands)
{
    for (const DDouble& a : operands) {
        for (const DDouble& b : operands) {
            const DDouble q = a / b;
            EXPECT_TRUE(normalized(q));
            EXPECT_TRUE(quotient_within(q, Exact(b), a, 4)) << std::hexfloat << a.hi << " / " << b.hi;
            // Division by a plain double is held to the same bound, measured against b.hi alone.
            const DDouble qd = a / b.hi;
            EXPECT_TRUE(normalized(qd));
            EXPECT_TRUE(quotient_within(qd, Exact(b.hi), a, 4)) << std::hexfloat << a.hi << " / " << b.hi;
        }
    }
}

TEST(Division, ExactQuotientsComeOutExact)
{
    const DDouble third = DDouble(1.0) / 3.0;
    const DDouble a = third * 3.0;
    // Only hi is compared: a third is not exact in a pair either, so a trace of rounding may
    // remain in lo.
    EXPECT_EQ(a.hi, 1.0);
    // Dividing by 0.5 just doubles the value, so 1 + 2^-80 must give exactly 2 and 2^-79.
    const DDouble q = (DDouble(1.0) + 0x1p-80) / DDouble(0.5);
    EXPECT_EQ(q.hi, 2.0);
    EXPECT_EQ(q.lo, 0x1p-79);
}

// --- Cancellation -------------------------------------------------------------

// The low parts survive a difference of nearly equal values, where double
// arithmetic returns nothing or noise.
TEST(Cancellation, LowPartsSurviveAndExactDifferencesComeOutExact)
{
    // Next to 1, 2^-80 fits only in lo. Subtracting 1 must move it up into hi and leave lo empty.
    const DDouble a = DDouble(1.0) + 0x1p-80;
    const DDouble d = a - 1.0;
    EXPECT_EQ(d.hi, 0x1p-80);
    EXPECT_EQ(d.lo, 0.0);

    const DDouble b = pair(1e10, 1e-9);
    const DDouble c = pair(1e10, -3e-9);
    // The high parts cancel and leave 1e-9 + 3e-9. This is compared through Exact, because adding
    // the two in double could round.
    EXPECT_TRUE(Exact(b - c) == Exact(1e-9) - Exact(-3e-9));

    // (x + y) - x gives y back whatever their sizes.
    for (double x : {1.0, 1e16, -1e300, 0x1p-900}) {
        for (double y : {1e-20, -3.5, 0x1p-1000}) {
            // With x = -1e300 and y = 2^-1000 the two lie some 2000 bits apart, yet y survives in
            // lo until x is taken away again.
            const DDouble s = (DDouble(x) + y) - x;
            EXPECT_TRUE(within(s, Exact(y), 2)) << x << " " << y;
        }
    }

    EXPECT_EQ((DDouble(0.3) - DDouble(0.3)).value(), 0.0);
    EXPECT_EQ((pair(1.0, 0x1p-60) - pair(1.0, 0x1p-60)).value(), 0.0);
    // Negation must flip lo together with hi, or the value would shift by twice lo.
    EXPECT_EQ((-pair(2.0, 0x1p-60)).lo, -0x1p-60);
}

// --- Overflow --------------------------------------------------------------------

struct OverflowCase {
    const char* name;
    DDouble (*op)();
    double plain; // what double arithmetic gives
};

void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }

class Overflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(Overflow, CarriesThePlainResult)
{
    const OverflowCase& c = GetParam();
    const DDouble r = c.op();
    EXPECT_EQ(r.hi, c.plain);
    // Once hi is infinite, the usual error formulas compute infinity minus infinity, a NaN. lo
    // must be a plain zero instead, and as NaN equals nothing, this check would catch one.
    EXPECT_EQ(r.lo, 0.0);
}

constexpr double inf = std::numeric_limits<double>::infinity();

// Each case leaves the double range by its own route. DBL_MAX + 2^971, for example, is exactly
// 2^1024, the first power of two out of range, and 2^1000 / 2^-100 would be 2^1100.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overflow,
    ::testing::Values(
        OverflowCase{"dd_plus_dd", [] { return DDouble(DBL_MAX) + DDouble(DBL_MAX); }, inf},
        OverflowCase{"dd_minus_dd", [] { return -DDouble(DBL_MAX) - DDouble(0x1p1000); }, -inf},
        OverflowCase{"dd_plus_double", [] { return DDouble(DBL_MAX) + 0x1p971; }, inf},
        OverflowCase{"dd_times_dd", [] { return DDouble(0x1p600) * DDouble(-0x1p600); }, -inf},
        OverflowCase{"dd_times_double", [] { return pair(DBL_MAX, 0x1p969) * 2.0; }, inf},
        OverflowCase{"dd_over_double", [] { return DDouble(0x1p1000) / 0x1p-100; }, inf},
        OverflowCase{"dd_over_dd", [] { return DDouble(-0x1p1000) / DDouble(0x1p-100); }, -inf}),
    [](const ::testing::TestParamInfo<OverflowCase>& i) { return i.param.name; });

// The largest values that do not overflow stay finite and exact.
TEST(Overflow, NearTheTopStaysFinite)
{
    // Half a unit in the last place of DBL_MAX is 2^970, so 2^900 cannot change hi and must appear
    // whole in lo.
    const DDouble r = DDouble(DBL_MAX) - 0x1p900;
    EXPECT_EQ(r.hi, DBL_MAX);
    EXPECT_EQ(r.lo, -0x1p900);
    // The factors multiply to (2 - 2^-52) * 2^1023, which is exactly DBL_MAX, so there is no error
    // for lo to hold.
    const DDouble p = DDouble(0x1p512) * DDouble(0x1.fffffffffffffp511);
    EXPECT_EQ(p.hi, DBL_MAX);
    EXPECT_EQ(p.lo, 0.0);
}

} // namespace
