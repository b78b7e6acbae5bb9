/*
 * Rounds between twips and whole pixels, a half going to the even neighbour: 37.5 twips are 2.5
 * pixels and give 2.
 */
#include "platform/twips.h"

#include <cmath>

int px_int(double twips) noexcept { return static_cast<int>(std::nearbyint(px(twips))); }

int twips_from_px(double pixels) noexcept { return static_cast<int>(std::nearbyint(pixels * twips_per_pixel)); }

QRect twips_rect(double left, double top, double width, double height) noexcept
{
    // Each value is rounded by itself, so the right edge can differ by a pixel from left plus
    // width rounded together.
    return QRect(px_int(left), px_int(top), px_int(width), px_int(height));
}
