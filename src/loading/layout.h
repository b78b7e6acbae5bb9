#pragma once

#include <cmath>

#include <QFont>
#include <QString>

#include "platform/twips.h"

// Names a control and sets its place in twips (left, top, width, height),
// relative to its parent.
template <typename W>
W* place(W* w, const char* name, double left, double top, double width, double height)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(twips_rect(left, top, width, height));
    return w;
}

// The dialogs' font: 8-point Arial (Liberation Sans where Arial is not
// installed, which has its widths), narrow enough that every caption fits
// the places its dialog gives it.
inline QFont dialog_font()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    return f;
}

// A drawn length in proportion to a value beside the largest of its kind:
// length * value / largest, or, where that product overflows for a value
// near the largest double, the same ratio taken first.
inline double scaled_length(double length, double value, double largest)
{
    const double s = length * value / largest;
    return std::isfinite(s) ? s : length * (value / largest);
}

// Where a place p along a beam of the given length is drawn between the
// beam's left and right ends (twips), and the middle of a stretch from a to
// b; near the largest double the ratio is taken first, as above.
inline double beam_x(double left, double right, double p, double length)
{
    return left + scaled_length(right - left, p, length);
}

inline double beam_x_middle(double left, double right, double a, double b, double length)
{
    const double s = (right - left) * (a + b) / 2.0 / length;
    return left + (std::isfinite(s) ? s : (right - left) * ((a / 2.0 + b / 2.0) / length));
}

