#pragma once

#include <cmath>

// Double-double numbers: a value held as the unevaluated sum hi + lo of
// two doubles with |lo| <= ulp(hi) / 2, about 106 significant bits.
//
// Why: the reaction equations take every cubic and quartic term from one
// origin, so with two supports a few millionths of the length apart their
// rows and columns differ only in the last digits of a double, and the
// rounding of assembly alone moves the reactions by far more than the
// answer can bear. Assembled and checked in double-double, the same
// equations keep those digits.
//
// Built on the error-free transformations TwoSum and TwoProduct (with
// std::fma), so a result is the same on every platform, unlike long
// double. Additions are the accurate kind that survives cancellation,
// which is the point here. A result that overflows carries its plain
// double value (an infinity) with lo = 0, as double arithmetic would.

struct DDouble {
    double hi = 0.0;
    double lo = 0.0;

    DDouble() = default;
    DDouble(double v) noexcept : hi(v) {} // every double is one, exactly

    double value() const noexcept { return hi; } // hi is the nearest double
};

namespace ddouble_detail {

// s + e = a + b exactly (Knuth).
inline DDouble two_sum(double a, double b) noexcept
{
    const double s = a + b;
    const double bb = s - a;
    DDouble r;
    r.hi = s;
    r.lo = (a - (s - bb)) + (b - bb);
    return r;
}

// s + e = a + b exactly, given |a| >= |b| or a = 0.
inline DDouble fast_two_sum(double a, double b) noexcept
{
    const double s = a + b;
    DDouble r;
    r.hi = s;
    r.lo = b - (s - a);
    return r;
}

// p + e = a * b exactly (barring underflow and overflow).
inline DDouble two_product(double a, double b) noexcept
{
    const double p = a * b;
    DDouble r;
    r.hi = p;
    r.lo = std::fma(a, b, -p);
    return r;
}

// The result, or when it overflowed (the error terms then hold NaN) the
// plain double result.
inline DDouble finite_or(const DDouble& r, double plain) noexcept
{
    return std::isfinite(r.hi) ? r : DDouble(plain);
}

} // namespace ddouble_detail

inline DDouble operator-(const DDouble& a) noexcept
{
    DDouble r;
    r.hi = -a.hi;
    r.lo = -a.lo;
    return r;
}

inline DDouble operator+(const DDouble& a, const DDouble& b) noexcept
{
    using namespace ddouble_detail;
    DDouble s = two_sum(a.hi, b.hi);
    const DDouble t = two_sum(a.lo, b.lo);
    s = fast_two_sum(s.hi, s.lo + t.hi);
    return finite_or(fast_two_sum(s.hi, s.lo + t.lo), a.hi + b.hi);
}

inline DDouble operator-(const DDouble& a, const DDouble& b) noexcept { return a + (-b); }

// With one operand a plain double, fewer operations do.
inline DDouble operator+(const DDouble& a, double b) noexcept
{
    using namespace ddouble_detail;
    const DDouble s = two_sum(a.hi, b);
    return finite_or(fast_two_sum(s.hi, s.lo + a.lo), a.hi + b);
}
inline DDouble operator+(double a, const DDouble& b) noexcept { return b + a; }
inline DDouble operator-(const DDouble& a, double b) noexcept { return a + (-b); }
inline DDouble operator-(double a, const DDouble& b) noexcept { return (-b) + a; }

inline DDouble operator*(const DDouble& a, double b) noexcept
{
    using namespace ddouble_detail;
    const DDouble p = two_product(a.hi, b);
    return finite_or(fast_two_sum(p.hi, p.lo + a.lo * b), p.hi);
}
inline DDouble operator*(double a, const DDouble& b) noexcept { return b * a; }

inline DDouble operator/(const DDouble& a, double b) noexcept
{
    using namespace ddouble_detail;
    const double q1 = a.hi / b;
    const DDouble p = two_product(q1, b);
    // a.hi and p.hi are within a few units of each other: their
    // difference is exact.
    const double r = ((a.hi - p.hi) - p.lo) + a.lo;
    return finite_or(fast_two_sum(q1, r / b), q1);
}

inline DDouble operator*(const DDouble& a, const DDouble& b) noexcept
{
    using namespace ddouble_detail;
    const DDouble p = two_product(a.hi, b.hi);
    return finite_or(fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi)), p.hi);
}

inline DDouble operator/(const DDouble& a, const DDouble& b) noexcept
{
    using namespace ddouble_detail;
    const double q1 = a.hi / b.hi;
    DDouble r = a - b * DDouble(q1);
    const double q2 = r.hi / b.hi;
    r = r - b * DDouble(q2);
    const double q3 = r.hi / b.hi;
    return finite_or(fast_two_sum(q1, q2) + DDouble(q3), q1);
}

inline DDouble& operator+=(DDouble& a, const DDouble& b) noexcept { return a = a + b; }
inline DDouble& operator-=(DDouble& a, const DDouble& b) noexcept { return a = a - b; }
