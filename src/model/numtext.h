#pragma once

#include <string>
#include <string_view>

// The text form of numbers in the system's text files and on screen.
//
// A number is written as the shortest text that gives back the value at
// its precision: 15 significant digits for a double, 7 for a single. A
// leading "-" for negatives, "0" before the point below 1, "." always
// (whatever the locale), no trailing zeros and no bare point. The exponent
// form (mantissa, "E", sign, at least two digits: 2.9E+07, 1.23E-05) is
// used when the decimal exponent, after rounding to the digits, is below -4
// or at least the number of digits. Zero, negative zero included, is "0".

inline constexpr int double_digits = 15;
inline constexpr int single_digits = 7;

// Writes v rounded to `digits` significant digits (1 to 17).
std::string number_text(double v, int digits);
inline std::string number_text(double v) { return number_text(v, double_digits); }
inline std::string number_text(float v) { return number_text(static_cast<double>(v), single_digits); }

// Reads a number in either form. Leading and trailing blanks are skipped;
// the rest must be one number, with an optional sign, digits with an
// optional ".", and an optional exponent (E or e, optional sign, digits).
// Returns false, leaving out unchanged, for anything else (empty text,
// "inf", "nan", hex, trailing characters, a value out of double's range).
bool parse_number(std::string_view text, double& out) noexcept;

// The value a double has once it has been through a file: the number its
// 15-digit text reads back as. Two values that differ only past the 15th
// digit have one file value, so every check that a file must pass again
// (a strict order, two places apart) compares file values: the model keeps
// the value at full precision, the check sees what the next save keeps.
// Rounding is monotonic, so a <= b gives file_value(a) <= file_value(b);
// file_value(file_value(v)) == file_value(v). NaN, the infinities and the
// few largest doubles, whose text reads back as no number, come back as
// they are.
double file_value(double v) noexcept;

// Whether v's 15-digit text reads back as a number: false for NaN, the
// infinities and the few largest doubles, which round up past the largest
// double, so a file holding one could not be read.
bool reads_back(double v) noexcept;
