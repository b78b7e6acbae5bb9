#include "model/numtext.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace {

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }
bool is_blank(char c) noexcept { return c == ' ' || c == '\t'; }

}  // namespace

std::string number_text(double v, int digits) {
    if (digits < 1) digits = 1;
    if (digits > 17) digits = 17;

    if (v == 0.0) return "0";  // negative zero too: no sign on zero
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";

    // Scientific form rounds correctly from the binary value and tells us the
    // exponent after rounding, which decides between the two written forms.
    // Longest case: "-d." + 16 digits + "e-308".
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific,
                                   digits - 1);
    if (res.ec != std::errc{}) return "nan";  // cannot happen with this buffer
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));

    const bool negative = sci.front() == '-';
    const std::size_t e_pos = sci.find('e');
    std::string mant;  // significant digits only, no point
    for (std::size_t i = negative ? 1 : 0; i < e_pos; ++i)
        if (is_digit(sci[i])) mant.push_back(sci[i]);
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();

    int exp10 = 0;
    {
        std::size_t i = e_pos + 1;
        const bool exp_negative = sci[i] == '-';
        if (sci[i] == '-' || sci[i] == '+') ++i;
        std::from_chars(sci.data() + i, sci.data() + sci.size(), exp10);
        if (exp_negative) exp10 = -exp10;
    }

    std::string out;
    if (negative) out.push_back('-');
    const int n = static_cast<int>(mant.size());

    if (exp10 < -4 || exp10 >= digits) {
        out.push_back(mant[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(mant, 1, std::string::npos);
        }
        out.push_back('E');
        out.push_back(exp10 < 0 ? '-' : '+');
        const int mag = exp10 < 0 ? -exp10 : exp10;
        if (mag < 10) out.push_back('0');
        char ebuf[8];
        const auto er = std::to_chars(ebuf, ebuf + sizeof ebuf, mag);
        out.append(ebuf, er.ptr);
    } else if (exp10 < 0) {
        out.append("0.");
        out.append(static_cast<std::size_t>(-exp10 - 1), '0');
        out.append(mant);
    } else {
        const int int_digits = exp10 + 1;
        if (n <= int_digits) {
            out.append(mant);
            out.append(static_cast<std::size_t>(int_digits - n), '0');
        } else {
            out.append(mant, 0, static_cast<std::size_t>(int_digits));
            out.push_back('.');
            out.append(mant, static_cast<std::size_t>(int_digits), std::string::npos);
        }
    }
    return out;
}

bool parse_number(std::string_view text, double& out) noexcept {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);

    // from_chars alone would take "inf", "nan" and a trailing junk it stops
    // short of, and refuses a leading "+": check the shape ourselves first.
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t body = i;
    std::size_t mant_digits = 0;
    while (i < n && is_digit(text[i])) ++i, ++mant_digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) ++i, ++mant_digits;
    }
    if (mant_digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < n && is_digit(text[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    if (i != n) return false;

    double value = 0.0;
    const char* first = text.data() + body;
    const char* last = text.data() + n;
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    if (res.ec != std::errc{} || res.ptr != last) return false;
    out = negative ? -value : value;
    return true;
}

namespace {

// The value v's 15-digit text reads back as; false when it reads back as no
// number (NaN, the infinities, the few largest doubles).
bool read_back(double v, double& back) noexcept {
    if (v == 0.0) {  // written "0", negative zero too
        back = 0.0;
        return true;
    }
    if (!std::isfinite(v)) return false;
    // The scientific text number_text starts from: the same digits, so the
    // same value read back, without the allocation.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, double_digits - 1);
    if (res.ec != std::errc{}) return false;
    const auto got = std::from_chars(buf, res.ptr, back, std::chars_format::scientific);
    return got.ec == std::errc{} && got.ptr == res.ptr;
}

}  // namespace

double file_value(double v) noexcept {
    double back = 0.0;
    return read_back(v, back) ? back : v;
}

bool reads_back(double v) noexcept {
    double back = 0.0;
    return read_back(v, back);
}
