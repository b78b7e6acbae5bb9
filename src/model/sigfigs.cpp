#include "model/sigfigs.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>
#include <system_error>

#include "model/model.h"
#include "model/numtext.h"

double round_decimals(double x, int d) noexcept {
    if (!std::isfinite(x) || x == 0.0) return x;
    if (d < 0) d = 0;

    // A double's exact value has at most 53 - e fractional binary digits
    // (1074 for the smallest), and as many fractional decimal digits. With at
    // least that many places there is nothing to round. This also bounds the
    // text below: a value that still needs rounding is below 2^53, so it has
    // at most 16 integer digits.
    int e = 0;
    std::frexp(x, &e);
    int frac_digits = 53 - e;
    if (frac_digits > 1074) frac_digits = 1074;
    if (d >= frac_digits) return x;

    // Fixed form with d places is the correctly rounded decimal of the exact
    // binary value, ties to even; reading it back gives the nearest double.
    char buf[1 + 16 + 1 + 1074 + 8];
    const auto w = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, d);
    if (w.ec != std::errc{}) return x;
    double out = 0.0;
    const auto r = std::from_chars(buf, w.ptr, out, std::chars_format::fixed);
    // Reading back can only fail below the subnormal range, where the
    // rounded value is x itself at double's precision.
    if (r.ec != std::errc{}) return x;
    return out;
}

namespace {

double read_number(std::string_view s) noexcept {
    double v = 0.0;
    parse_number(s, v);
    return v;
}

// The exponent branch's result from its decimal, for the two ends of the
// range where the product with a power of ten goes wrong. Below the normal
// range the power of ten is itself subnormal, short of bits, and the
// product misses the nearest double (3 x 10^-313 gave 3.00000000003986E-313):
// the decimal read as a number is the correctly rounded value. Beyond the
// largest double the rounding carried past it (the largest double to one
// figure is 2E+308): there the figures are rounded toward zero instead,
// which is one unit less in the last figure kept, as the rounded figures lie
// within one unit of the value.
//
// `figures` is the rounded mantissa, below 10 in magnitude, and `count` the
// figures kept (1 to 15).
double from_decimal(double figures, int count, int p) noexcept {
    // "d.ddd" with count - 1 places, then the exponent.
    char buf[64];
    auto w = std::to_chars(buf, buf + 32, figures, std::chars_format::fixed, count - 1);
    if (w.ec != std::errc{}) return figures * std::pow(10.0, p);
    char* const digits_end = w.ptr;
    auto with_exponent = [&]() noexcept {
        char* e = digits_end;
        *e++ = 'E';
        const auto r = std::to_chars(e, buf + sizeof buf, p);
        return r.ptr;
    };
    const char* end = with_exponent();
    double out = 0.0;
    auto got = std::from_chars(buf, end, out, std::chars_format::scientific);
    if (got.ec == std::errc{}) return out;
    if (p < 0) return 0.0;  // below the smallest subnormal: nothing is left

    // Overflow: one unit off the last figure, borrowing as needed.
    for (char* c = digits_end - 1; c >= buf; --c) {
        if (*c == '.') continue;
        if (*c != '0') {
            --*c;
            break;
        }
        *c = '9';
    }
    end = with_exponent();
    got = std::from_chars(buf, end, out, std::chars_format::scientific);
    if (got.ec == std::errc{}) return out;
    return std::numeric_limits<double>::max();  // cannot happen: the figures lie within one unit
}

// Rounds the written form of a value, so that what is shown agrees with the
// digits the text files hold rather than with the binary value's tail.
double round_text(std::string_view s, int count) noexcept {
    if (count < 1) count = 1;

    double sign = 1.0;
    if (!s.empty() && s.front() == '-') {
        sign = -1.0;
        s.remove_prefix(1);
    }
    const std::size_t e_at = s.find('E');

    if (!s.empty() && s.front() == '0') {
        // Fixed form below 1: the zeros after "0." do not count as figures.
        int zeros = 0;
        for (std::size_t i = 2; i < s.size() && s[i] == '0'; ++i) ++zeros;
        return sign * round_decimals(read_number(s), count + zeros);
    }

    if (e_at != std::string_view::npos) {
        std::string_view exp_text = s.substr(e_at + 1);
        bool exp_negative = false;
        if (!exp_text.empty() && (exp_text.front() == '-' || exp_text.front() == '+')) {
            exp_negative = exp_text.front() == '-';
            exp_text.remove_prefix(1);
        }
        int p = 0;
        std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), p);
        if (exp_negative) p = -p;
        const double m = read_number(s.substr(0, e_at));
        const double figures = round_decimals(m, count - 1);
        const double out = (sign * figures) * std::pow(10.0, p);
        // The product, as everywhere in the normal range, unless a power of
        // ten or the result is subnormal or the result overflowed.
        if (std::isfinite(out) && std::fabs(out) >= std::numeric_limits<double>::min() &&
            p >= std::numeric_limits<double>::min_exponent10)
            return out;
        // The text holds at most 15 figures; more round as 15.
        return sign * from_decimal(figures, count < double_digits ? count : double_digits, p);
    }

    const std::size_t point = s.find('.');
    const int d = static_cast<int>(point == std::string_view::npos ? s.size() : point);
    const double scale = std::pow(10.0, d);
    return (sign * round_decimals(read_number(s) / scale, count)) * scale;
}

}  // namespace

double round_sig_figs(double value, int count) noexcept {
    if (!std::isfinite(value)) return value;
    try {
        return round_text(number_text(value), count);
    } catch (...) {
        return value;  // the text is a few dozen characters; only bad_alloc could get here
    }
}

double round_sig_figs(float value, int count) noexcept {
    if (!std::isfinite(value)) return value;
    try {
        return round_text(number_text(value), count);
    } catch (...) {
        return value;
    }
}

double sig_figs(const Model& m, const double& value) noexcept {
    return round_sig_figs(value, m.display_sig_figs);
}

double sig_figs(const Model& m, const float& value) noexcept {
    return round_sig_figs(value, m.display_sig_figs);
}

namespace {

// The text of a rounded value. Below the normal range a double holds fewer
// than 15 digits, so its 15-digit text shows the binary value's tail (the
// double nearest 3E-313 is 2.99999999999046E-313 to 15 digits); there the
// shortest text that reads back as the value is written. For a normal double
// that is its 15-digit text, as everywhere else.
std::string rounded_text(double v) {
    if (v == 0.0 || !(std::fabs(v) < std::numeric_limits<double>::min())) return number_text(v);
    for (int digits = 1; digits < double_digits; ++digits) {
        std::string text = number_text(v, digits);
        double back = 0.0;
        if (parse_number(text, back) && back == v) return text;
    }
    return number_text(v);
}

}  // namespace

std::string display_text(const Model& m, double value) { return rounded_text(sig_figs(m, value)); }

std::string display_text(const Model& m, float value) { return rounded_text(sig_figs(m, value)); }
