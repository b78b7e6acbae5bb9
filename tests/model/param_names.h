#pragma once

// Names for the cases of value-parameterized tests, made from the values
// themselves: they read as the case, stay the same from build to build, and
// use only what GoogleTest allows in a name (letters, digits and '_').

#include <charconv>
#include <string>
#include <string_view>

// A double in its shortest form that reads back exactly:
// 1.5 -> "1p5", -2.5e-07 -> "minus2p5eminus07".
inline std::string number_name(double v)
{
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    std::string out;
    for (const char* p = buf; p != end; ++p) {
        if (*p == '-')
            out += "minus";
        else if (*p == '.')
            out += 'p';
        else if (*p != '+')
            out += *p;
    }
    return out;
}

inline std::string count_name(int n)
{
    std::string out = n < 0 ? "minus" : "";
    out += std::to_string(n < 0 ? -static_cast<long>(n) : n);
    return out;
}

// A text as typed: signs and points spelled out, blanks and other marks as
// words of their own: "\t-2.5 " -> "tab_minus2dot5_space", "" -> "empty".
inline std::string text_name(std::string_view text)
{
    if (text.empty()) return "empty";
    std::string out;
    bool in_word = false;
    for (const char c : text) {
        const char* mark = c == ' ' ? "space" : c == '\t' ? "tab" : c == '\n' ? "newline" : c == ',' ? "comma" : nullptr;
        if (mark || !in_word) {
            if (!out.empty()) out += '_';
            in_word = !mark;
        }
        if (mark)
            out += mark;
        else if (c == '-')
            out += "minus";
        else if (c == '+')
            out += "plus";
        else if (c == '.')
            out += "dot";
        else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            out += c;
        else {
            out += 'x';
            out += std::to_string(static_cast<unsigned char>(c));
        }
    }
    return out;
}
