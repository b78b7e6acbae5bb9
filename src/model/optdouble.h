#pragma once

// A double-precision value that may never have been written.
//
// Positions, load magnitudes, the beam length and the drawing scales start
// out empty. An empty value takes part in arithmetic and comparisons as 0,
// yet the load file must still tell it apart from a written 0 (a drawing
// scale never set is written as an empty field). So the value carries one
// flag beside it; every write through assignment sets the flag, and only
// clear() empties it again.
class OptDouble {
public:
    constexpr OptDouble() noexcept = default;
    constexpr OptDouble(double v) noexcept : value_(v), set_(true) {}

    constexpr OptDouble& operator=(double v) noexcept
    {
        value_ = v;
        set_ = true;
        return *this;
    }

    constexpr operator double() const noexcept { return value_; }
    constexpr double value() const noexcept { return value_; }
    constexpr bool is_empty() const noexcept { return !set_; }
    constexpr void clear() noexcept
    {
        value_ = 0.0;
        set_ = false;
    }

    // Compound forms keep the value written (an empty value becomes a
    // written 0 times the factor, as a stored product would).
    constexpr OptDouble& operator*=(double f) noexcept { return *this = value_ * f; }
    constexpr OptDouble& operator/=(double f) noexcept { return *this = value_ / f; }
    constexpr OptDouble& operator+=(double f) noexcept { return *this = value_ + f; }
    constexpr OptDouble& operator-=(double f) noexcept { return *this = value_ - f; }

private:
    double value_ = 0.0;
    bool set_ = false;
};
