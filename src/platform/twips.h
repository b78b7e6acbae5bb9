#pragma once

#include <QPointF>
#include <QRect>

// Positions and sizes in the windows are given in twips (1/1440 inch). At
// 96 dpi a pixel is 15 twips; this is the one place that converts.
inline constexpr double twips_per_pixel = 15.0;

inline double px(double twips) noexcept { return twips / twips_per_pixel; }
inline QPointF px(QPointF twips) noexcept { return twips / twips_per_pixel; }
int px_int(double twips) noexcept;          // nearest whole pixel, halves to even
int twips_from_px(double pixels) noexcept;  // nearest whole twip, halves to even

// A widget rectangle from twips: left, top, width, height.
QRect twips_rect(double left, double top, double width, double height) noexcept;
